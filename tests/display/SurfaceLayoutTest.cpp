#include "display/SurfaceLayout.h"

#include "tests/support/PngFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

display::SurfaceLayout Parse(const std::string& text) {
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    display::SurfaceLayout layout;
    layout[3].preferVideoMemory = 9; // reading starts from a clear table
    layout.Read(file);
    std::fclose(file);
    return layout;
}

TEST(SurfaceLayout, ReadsRecordsByExactKey) {
    struct Case {
        const char* text;
        int index;
        int expected;
    };
    const Case cases[] = {
        {"Back 1\n", 1, 1},
        {"Back 1\nback 0\n", 1, 1},                 // keys are case-sensitive
        {"Primary abc\n", 0, -1},                   // no number before any: -1
        {"Font 7\nScaled xyz\n", 6, 7},             // no number: the previous value
        {"Font 7\nFont 0\n", 18, 0},                // a later record wins
        {"Tiles -3x\r\n", 2, -3},                   // the number at the token's start
        {"  Scaled\t+2  BackgroundScaled 1", 6, 2}, // any blanks between tokens
        {"Font1 1\nFont2 1\nScaled 1", 6, 1},       // last record without a line end
        {"Unknown 5\nOne 4\n", 5, 4},
        {"Back 99999999999999999999\n", 1, 2147483647}, // held within 32 bits
        {"Back\n", 1, 0},                               // a key without a value is dropped
    };
    for (const Case& c : cases) {
        const display::SurfaceLayout layout = Parse(c.text);
        EXPECT_EQ(layout[c.index].preferVideoMemory, c.expected) << c.text;
        EXPECT_EQ(layout[3].preferVideoMemory, 0) << c.text;
    }
}

TEST(SurfaceLayout, LongRunsReadAsSeveralTokens) {
    // Forty characters make a token; the rest of the run starts the next.
    const std::string text = std::string(40, 'x') + "Back 5 Font 1\n";
    const display::SurfaceLayout layout = Parse(text);
    EXPECT_EQ(layout[1].preferVideoMemory, 0);  // "Back" was read as a value
    EXPECT_EQ(layout[18].preferVideoMemory, 0); // "Font" likewise

    // A file of one endless token is read to its end without harm.
    const display::SurfaceLayout endless = Parse(std::string(1 << 20, 'k'));
    for (const assets::SurfacePlacement& entry : endless.entries) {
        EXPECT_EQ(entry.preferVideoMemory, 0);
    }
}

TEST(SurfaceLayout, ReportShowsWantedAndPlacedPerEntry) {
    display::SurfaceLayout layout = Parse("Primary abc\nFont1 1\nTiles 1\n");
    layout[1].inVideoMemory = 1; // landed in video memory without asking
    const std::string report = layout.Report();
    EXPECT_EQ(report, "HARD/soft...Primary+-1\n"
                      "soft/HARD...Back+0\n"
                      "soft/soft...BackgroundScaled+0\n"
                      "soft/soft...Scaled+0\n"
                      "soft/soft...Scaled1+0\n"
                      "soft/soft...Scaled2+0\n"
                      "soft/soft...Scaled3+0\n"
                      "soft/soft...MiscScaled+0\n"
                      "soft/soft...ObjectsScaled+0\n"
                      "soft/soft...Skin+0\n"
                      "soft/soft...SkinHigh+0\n"
                      "soft/soft...MenuSkin+0\n"
                      "soft/soft...MenuSkinHigh+0\n"
                      "soft/soft...Font+0\n"
                      "HARD/soft...Font1+1\n"
                      "soft/soft...Font2+0\n");
}

TEST(SurfaceLayout, MissingFileIsReportedAndEmptyFileIsNot) {
    testsupport::ScratchFolder dir;
    testing::internal::CaptureStderr();
    display::LoadSurfaceLayout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "message box: ERROR: hard.cfg not found\n");
    ASSERT_TRUE(display::theSurfaceLayout);
    for (const assets::SurfacePlacement& entry : display::theSurfaceLayout->entries) {
        EXPECT_EQ(entry.preferVideoMemory, 0);
    }

    WriteBytes("hard.cfg", {});
    testing::internal::CaptureStderr();
    display::LoadSurfaceLayout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::ofstream("hard.cfg") << "Primary 1\nBack 1\n";
    display::LoadSurfaceLayout();
    EXPECT_EQ((*display::theSurfaceLayout)[display::kEntryPrimary].preferVideoMemory, 1);
    EXPECT_EQ((*display::theSurfaceLayout)[display::kEntryBack].preferVideoMemory, 1);
    display::theSurfaceLayout.reset();
}

} // namespace
