#include "platform/FileChooser.h"

#include <gtest/gtest.h>

// Tests run without a display: there is nothing to show a chooser on, and
// the caller is told so instead of waiting for an answer that never comes.
TEST(FileChooser, IsNotShownWithoutADisplay) {
    platform::FileChooserOptions options;
    options.title = "Open";
    options.filters = {{"Saved Games(*.sav)", "*.sav"}, {"All Files(*.*)", "*.*"}};
    EXPECT_EQ(platform::FileChooser::Show(options), nullptr);
}
