/*
 * Checks that MessageBox with no window writes one stderr line, "message box: caption: text", and
 * returns at once, answering Ok for the default buttons and Yes for YesNo.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MessageBox, HeadlessWritesOneLineAndAnswersAtOnce) {
    testing::internal::CaptureStderr();
    int answer = MessageBox(nullptr, "Invalid window handle!!", "Error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "message box: Error: Invalid window handle!!\n");
    EXPECT_EQ(answer, MessageBoxAnswer::Ok);

    testing::internal::CaptureStderr();
    // Newlines inside the text are written as a backslash and n, so the report stays on one line.
    answer = MessageBox(nullptr, "HARD/soft...Primary+1\nsoft/soft...Back+0\n", "Hard/soft",
                        MessageBoxButtons::YesNo);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "message box: Hard/soft: HARD/soft...Primary+1\\nsoft/soft...Back+0\\n\n")
        << "a text of several lines still makes exactly one line";
    EXPECT_EQ(answer, MessageBoxAnswer::Yes);
}

} // namespace
} // namespace platform
