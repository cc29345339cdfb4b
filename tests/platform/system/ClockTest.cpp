#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Clock, BothClocksAdvanceAcrossASleep) {
    std::uint32_t media = MultimediaTime();
    std::uint32_t tick = TickCount();
    Sleep(30);
    // Unsigned differences: correct across the 32-bit wrap too.
    EXPECT_GE(MultimediaTime() - media, 30u);
    EXPECT_GE(TickCount() - tick, 30u);
    EXPECT_LT(MultimediaTime() - media, 5000u);
}

} // namespace
} // namespace platform
