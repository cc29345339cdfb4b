#include "platform/Gtk.h"

#include <clocale>
#include <cstring>

#include <gtest/gtest.h>

// Tests run without a display (see TestMain.cpp): GTK cannot start, and
// asking again must not try again or start half-way.
TEST(EnsureGtk, AnswersFalseWithoutADisplayEveryTime) {
    EXPECT_FALSE(platform::EnsureGtk());
    EXPECT_FALSE(platform::EnsureGtk());
    // Starting GTK leaves the process in the C locale.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
