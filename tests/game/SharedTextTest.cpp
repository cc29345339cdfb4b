#include <gtest/gtest.h>

#include <cstring>

#include "game/SharedText.h"

namespace {

TEST(SharedText, NeverHoldsMoreThanItsCapacity) {
    game::SharedText<6> text{"abc"};
    EXPECT_EQ(text.Get(), "abc");
    text.Set("abcdefgh");
    EXPECT_EQ(text.Get(), "abcde");
    // An edit that fills every byte still leaves a terminated text.
    text.Modify([](char* buffer, std::size_t size) { std::memset(buffer, 'x', size); });
    EXPECT_EQ(text.Get(), "xxxxx");
    EXPECT_EQ(text.Modify([](char* buffer, std::size_t) { return buffer[0]; }), 'x');
}

} // namespace
