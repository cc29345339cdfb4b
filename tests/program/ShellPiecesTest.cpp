// The shell's small pure pieces: the frame-rate figure and name typing.
#include "shell/FrameRateMeter.h"
#include "shell/NameTyping.h"

#include <gtest/gtest.h>

#include <string>

TEST(FrameRateMeter, AveragesOnlyTheFramesMeasuredSoFar) {
    shell::FrameRateMeter meter;
    EXPECT_EQ(meter.Record(30), 33);
    EXPECT_EQ(meter.Record(10), 50); // mean of 30 and 10, not of 100 slots
    EXPECT_EQ(meter.Record(0), 75);  // mean 13.33 ms
}

TEST(FrameRateMeter, KeepsTheLastHundredFrames) {
    shell::FrameRateMeter meter;
    for (int i = 0; i < 100; ++i) {
        meter.Record(100);
    }
    for (int i = 0; i < 99; ++i) {
        meter.Record(20);
    }
    EXPECT_EQ(meter.Record(20), 50); // the hundred slow frames are all gone
    EXPECT_EQ(shell::FrameRateMeter().Record(0), 0);
}

namespace {

struct NameEntry {
    char buffer[shell::kMaxNameLength + 2] = {};
    int length = 0;

    shell::NameKey Type(const std::string& keys) {
        shell::NameKey last = shell::NameKey::Typed;
        for (unsigned char c : keys) {
            last = shell::TypeNameCharacter(buffer, length, c);
        }
        return last;
    }
};

} // namespace

TEST(NameTyping, TypesWithMarkAndBackspaces) {
    NameEntry e;
    e.Type("Ann");
    EXPECT_STREQ(e.buffer, "Ann_");
    e.Type("\b");
    EXPECT_STREQ(e.buffer, "An_");
    e.Type("\b\b\b\b");
    EXPECT_STREQ(e.buffer, "_");
    EXPECT_EQ(e.length, 0);
    e.Type("a b");
    EXPECT_STREQ(e.buffer, "a b_");
    EXPECT_EQ(e.Type("\r"), shell::NameKey::Enter);
    EXPECT_STREQ(e.buffer, "a b");
}

TEST(NameTyping, TakesOnlyWhatTheBitmapFontsDraw) {
    // Accented letters (Latin-1 bytes), tabs and marks without a glyph of
    // their own would show as blanks or "?": they are not taken.
    NameEntry e;
    e.Type("Jos\xE9 M\xFCller\t#@'");
    EXPECT_STREQ(e.buffer, "Jos Mller_");
    e.buffer[0] = 0;
    e.Type("0-9/:_!?.()*,;=+ Az\x01\xC8");
    EXPECT_STREQ(e.buffer, "0-9/:_!?.()*,;=+ Az_");
}

TEST(NameTyping, KeepsOnlyTwentyCharacters) {
    NameEntry e;
    e.Type("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(e.length, 20);
    EXPECT_STREQ(e.buffer, "abcdefghijklmnopqrst_");
    e.Type("\r");
    EXPECT_STREQ(e.buffer, "abcdefghijklmnopqrst");
}

TEST(NameTyping, AnEmptiedBufferStartsAgain) {
    NameEntry e;
    e.Type("Bob");
    e.buffer[0] = 0; // the stored entry empties the buffer
    e.Type("Z");
    EXPECT_STREQ(e.buffer, "Z_");
}
