/*
 * Drives display::ResizeAssets against the fixture display and checks what a rebuild leaves
 * behind: the game flags, the scaled tile strip, the stretched background and the debris sheet.
 * Further tests cover debris cell sizes per column and area-averaged shrinking of small tiles.
 * They also cover a resize requested mid-run surviving for another run, a failed tile reload that
 * reports two message boxes and leaves rebuilding set, a background rescale with no fresh picture,
 * and a run with no display. Every fixture test needs Init to return platform::kOk first.
 */
#include "display/AssetPipeline.h"
#include "assets/BoxFilter.h"
#include "display/Blit.h"
#include "tests/display/DisplayFixture.h"

#include <filesystem>
#include <thread>

namespace {

using testsupport::MessageBoxes;
using testsupport::PixelOf;
using testsupport::TileColour;

// SetUp asserts Init succeeds, so a failed Init stops the test before its body runs.
class AssetPipelineTest : public testsupport::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ASSERT_EQ(Init(), platform::kOk);
    }
};

TEST_F(AssetPipelineTest, FirstRebuildScalesEverythingAndDropsTheStartUpPicture) {
    display::ResizeAssets(kNoPause);
    display::DisplayDevice& d = *display::theDisplay;
    EXPECT_EQ(game::firstRun, 0);
    EXPECT_EQ(game::firstLoadDone, 1);
    EXPECT_EQ(game::assetsReady, 1);
    EXPECT_EQ(game::rebuilding, 0);
    EXPECT_EQ(game::rescaleAll, 0);
    EXPECT_FALSE(d.startupImage);
    EXPECT_FALSE(d.background); // stretched, then let go

    // At 48 pixels the tiles are copied at their own size.
    for (int kind : {0, 3, 7}) {
        // At 48 pixels, (48 * frame + 1, 48 * kind + 46) lies inside the tile, e.g. kind 3 frame
        // 15 reads (721, 190), and must match the source colour.
        for (int frame : {0, 15, 30}) {
            EXPECT_EQ(PixelOf(*d.scaled, 48 * frame + 1, 48 * kind + 46), TileColour(kind, frame));
        }
    }
    // The frame picture (a left-to-right ramp, 64 wide) fills the screen.
    EXPECT_EQ(d.backgroundScaled->Width(), kWidth);
    // The left end of the ramp must stay darker than the right after stretching.
    EXPECT_LT(PixelOf(*d.backgroundScaled, 2, 100), PixelOf(*d.backgroundScaled, kWidth - 3, 100));

    // The fragment sheet: column 8 holds a 12 x 12 copy of frame 8 at (2, 2)
    // inside its 16 x 16 cell, black around it.
    const int left = 16 * 8;
    // Row 3 holds kind 3, so column 8's cell starts at (128, 48). The 12×12 copy covers offsets
    // 2..13, leaving offsets 1 and 14 black.
    const int top = 16 * 3;
    EXPECT_EQ(PixelOf(*d.debrisSheet, left + 2, top + 2), TileColour(3, 8));
    EXPECT_EQ(PixelOf(*d.debrisSheet, left + 13, top + 13), TileColour(3, 8));
    EXPECT_EQ(PixelOf(*d.debrisSheet, left + 1, top + 2), 0u);
    EXPECT_EQ(PixelOf(*d.debrisSheet, left + 14, top + 13), 0u);
    EXPECT_EQ(PixelOf(*d.debrisSheet, left + 2, top + 14), 0u);
}

TEST(DebrisCellSize, ShrinksWithTheFrame) {
    // Sizes fall in steps every four columns, and column 8 gives the 12 checked in the sheet test
    // above.
    const int expected[32] = {14, 14, 14, 14, 14, 14, 14, 14, 12, 12, 12, 12, 8, 8, 8, 8,
                              6,  6,  6,  6,  4,  4,  4,  4,  3,  3,  3,  3,  2, 2, 2, 2};
    for (int column = 0; column < 32; ++column) {
        EXPECT_EQ(display::DebrisCellSize(column), expected[column]) << column;
    }
}

TEST_F(AssetPipelineTest, SmallTilesShrinkByAreaAverageWithoutHalftone) {
    // A strip of 744 × 192 against a 1488 × 384 tileset halves each axis, so every scaled pixel
    // should be the mean of a 2×2 block.
    game::tileWidth = game::tileHeight = 24;
    game::scaledStripWidth = 31 * 24;
    game::scaledStripHeight = 8 * 24;
    // A tileset whose pixels all differ from their neighbours.
    std::vector<std::uint32_t> pixels(1488 * 384);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint32_t>((i * 2654435761u) & 0xFFFFFF);
    }
    ASSERT_TRUE(testsupport::WriteRgbPng("fruits1.tls", 1488, 384, pixels));
    display::ResizeAssets({0, false}); // device contexts that cannot average
    ASSERT_EQ(display::theDisplay->scaled->Width(), 744);
    for (int y : {0, 50, 191}) {
        for (int x : {0, 333, 743}) {
            std::uint32_t mean = 0;
            // Averages each byte of 0xRRGGBB separately and truncates, e.g. 10, 11, 12 and 13 give
            // 46 / 4 = 11.
            for (int shift : {16, 8, 0}) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        sum += (pixels[(2 * y + dy) * 1488 + 2 * x + dx] >> shift) & 0xFF;
                    }
                }
                mean |= std::uint32_t(sum / 4) << shift;
            }
            EXPECT_EQ(PixelOf(*display::theDisplay->scaled, x, y), mean) << x << "," << y;
        }
    }
}

TEST_F(AssetPipelineTest, ARequestDuringARunLeadsToOneMore) {
    display::ResizeAssets(kNoPause);
    // The request must land while the run is under way; a loaded machine may
    // need a longer run for that.
    for (int pause : {300, 1000, 3000}) {
        // Each pass retries with a longer pause until a request can land inside a run.
        game::resizeRequested = 1;
        std::thread worker([pause] { display::ResizeAssets({pause, true}); });
        // Waits until the run has set rebuilding and consumed the first request.
        while (!game::rebuilding || game::resizeRequested) {
            std::this_thread::yield(); // the run takes the first request as it starts
        }
        game::resizeRequested = 1; // a change while it runs
        // If rebuilding is already clear here, the second request came after the run and the pass
        // is retried.
        const bool duringTheRun = game::rebuilding != 0;
        worker.join();
        if (duringTheRun) {
            // The request made during the run is left pending for one more run, while rebuilding
            // returns to 0.
            EXPECT_EQ(game::resizeRequested, 1);
            EXPECT_EQ(game::rebuilding, 0);
            return;
        }
    }
    GTEST_SKIP() << "no request could be placed inside a run";
}

TEST_F(AssetPipelineTest, AFailedReloadKeepsTheRenderLoopAway) {
    display::ResizeAssets(kNoPause);
    // With the tile file gone, the next run that reloads tiles must fail to load them.
    std::filesystem::remove("fruits1.tls");
    game::reloadTiles = 1;
    game::resizeRequested = 1;
    const auto boxes = MessageBoxes([] { display::ResizeAssets(kNoPause); });
    // Exact text and order of the two message boxes the failed run shows.
    EXPECT_EQ(boxes, (std::vector<std::string>{"error: Error in LoadPNG function: fruits1.tls",
                                               "This Error Happened:: Loading graphics FAILED"}));
    EXPECT_EQ(game::assetsReady, 1);
    // rebuilding stays 1 after the failure while the pending request is consumed.
    EXPECT_EQ(game::rebuilding, 1);
    EXPECT_EQ(game::resizeRequested, 0);
    // The lock was left: another run can start (and finds no device).
    std::thread other([] { display::ResizeAssets(kNoPause); });
    // The join returning shows a later run is not blocked by the failed one.
    other.join();
}

TEST_F(AssetPipelineTest, RescalingWithoutAFreshPictureKeepsTheStretchedOne) {
    display::ResizeAssets(kNoPause);
    // x = kWidth - 3 lies on the bright end of the ramp, so it reads non-zero.
    const std::uint32_t before = PixelOf(*display::theDisplay->backgroundScaled, kWidth - 3, 100);
    ASSERT_NE(before, 0u);
    game::rescaleBackground = 1;
    display::ResizeAssets(kNoPause);
    // With no fresh picture the stretched background is kept unchanged, and the rescale flag is
    // still cleared.
    EXPECT_EQ(PixelOf(*display::theDisplay->backgroundScaled, kWidth - 3, 100), before);
    EXPECT_EQ(game::rescaleBackground, 0);
}

TEST_F(AssetPipelineTest, WithoutADisplayARunOnlyClearsItsFlags) {
    // With no display a run clears its flags, and firstRun stays 1 because nothing was rebuilt.
    display::theDisplay.reset();
    game::resizeRequested = 1;
    display::ResizeAssets(kNoPause);
    EXPECT_EQ(game::resizeRequested, 0);
    EXPECT_EQ(game::rebuilding, 0);
    EXPECT_EQ(game::firstRun, 1);
}

} // namespace
