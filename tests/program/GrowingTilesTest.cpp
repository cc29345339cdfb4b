// Tiles growing in are drawn from pictures stretched once: every pixel they
// set must be the one the keyed stretch of the tileset cell sets, wherever
// the tile lies (partly off the screen, clipped to a part of the frame), and
// the pictures follow a rebuilt tileset and survive lost surfaces.
#include "display/Blit.h"
#include "display/BoardSurfacePainter.h"
#include "display/DisplayDevice.h"
#include "game/Globals.h"
#include "tests/support/ProgramDisplay.h"

#include "platform/Clipper.h"
#include "platform/VideoDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 160, kHeight = 120, kTile = 24;

// Every pixel differs from its neighbours; about a third are the key.
void Pattern(platform::Surface& surface, std::uint32_t seed) {
    platform::LockedPixels px;
    ASSERT_EQ(surface.Lock(nullptr, px), platform::kOk);
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            const std::uint32_t v = (x * 2654435761u) ^ (y * 40503u + seed);
            px.pixels[y * px.pitch + x] = v % 3 == 0 ? 0 : (v | 1) & 0xFFFFFF;
        }
    }
    surface.Unlock();
}

std::vector<std::uint32_t> Pixels(platform::Surface& surface) {
    std::vector<std::uint32_t> out;
    platform::LockedPixels px;
    if (surface.Lock(nullptr, px) == platform::kOk) {
        for (int y = 0; y < px.height; ++y) {
            out.insert(out.end(), px.pixels + y * px.pitch, px.pixels + y * px.pitch + px.width);
        }
        surface.Unlock();
    }
    return out;
}

struct Growing {
    int frame, kind, x, y, width, height;
};

class GrowingTiles : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::InstallDisplay(kWidth, kHeight);
        game::tileWidth = kTile;
        game::tileHeight = kTile;
        display::theDisplay->scaled = testsupport::MakeSurface(31 * kTile, 8 * kTile, 0);
        Pattern(*display::theDisplay->scaled, 5);
    }
    void TearDown() override { display::theDisplay.reset(); }

    // The back buffer after drawing the tiles through the painter, and after
    // the keyed stretch of each cell; both start from the same pixels.
    void Compare(const std::vector<Growing>& tiles, const char* what) {
        platform::Surface& back = *display::theDisplay->back;
        Pattern(back, 9);
        display::BoardSurfacePainter painter;
        for (const Growing& t : tiles) {
            painter.DrawGrowingTile(t.frame, t.kind, t.x, t.y, t.width, t.height);
        }
        const std::vector<std::uint32_t> drawn = Pixels(back);
        Pattern(back, 9);
        for (const Growing& t : tiles) {
            const platform::Rect to{t.x, t.y, t.x + t.width, t.y + t.height};
            const platform::Rect cell{t.frame * kTile, t.kind * kTile, t.frame * kTile + kTile,
                                      t.kind * kTile + kTile};
            display::BlitSurface(&back, &to, display::theDisplay->scaled.get(), &cell,
                                 platform::kBlitSourceKey, nullptr);
        }
        EXPECT_EQ(drawn, Pixels(back)) << what;
    }
};

TEST_F(GrowingTiles, DrawExactlyWhatTheKeyedStretchOfTheirCellDraws) {
    std::vector<Growing> board;
    for (int frame = 0; frame < 31; ++frame) {
        const int size = (frame + 1) * kTile / 31;
        board.push_back({frame, frame % 7, (frame * 29) % (kWidth - kTile),
                         (frame * 17) % (kHeight - kTile), size, size});
    }
    Compare(board, "a board growing in");
    Compare(board, "the same again, from the pictures made the first time");
    Compare(
        {{3, 1, -7, 10, 13, 11}, {30, 6, kWidth - 9, kHeight - 5, 23, 23}, {12, 2, 5, -4, 9, 40}},
        "partly off the screen, stretched wider or taller than the cell");
    Compare({{31, 0, 10, 10, 20, 20}, {2, 8, 40, 40, 12, 12}, {-1, 0, 60, 60, 8, 8}},
            "cells reaching past the tileset");
    // Drawn into a part of the frame only, as a frame drawn where it changed.
    const auto clipper = platform::CreateClipper();
    clipper->SetClipRect({20, 15, 70, 50});
    display::theDisplay->back->SetClipper(clipper);
    Compare(board, "clipped to a part");
    display::theDisplay->back->SetClipper(nullptr);
}

TEST_F(GrowingTiles, PicturesFollowARebuiltTilesetAndComeBackAfterALoss) {
    const std::vector<Growing> tiles{{4, 2, 10, 10, 9, 9}, {20, 5, 50, 30, 18, 18}};
    Compare(tiles, "first pictures");
    EXPECT_EQ(display::theDisplay->growingTiles.Count(), 2u);
    // The rebuild draws the tileset anew and counts the generation up.
    Pattern(*display::theDisplay->scaled, 77);
    ++game::assetGeneration;
    Compare(tiles, "after a rebuild");
    // Every surface lost, the display's own restored (as the frame after a
    // loss does): the pictures are made again rather than lost for good.
    platform::MarkAllSurfacesLost();
    ASSERT_EQ(display::theDisplay->scaled->Restore(), platform::kOk);
    ASSERT_EQ(display::theDisplay->back->Restore(), platform::kOk);
    Pattern(*display::theDisplay->scaled, 78);
    ++game::assetGeneration;
    Compare(tiles, "after a loss and the rebuild it brings");
    game::surfaceLostPending = 0;
    platform::MarkAllSurfacesLost();
    ASSERT_EQ(display::theDisplay->scaled->Restore(), platform::kOk);
    ASSERT_EQ(display::theDisplay->back->Restore(), platform::kOk);
    Pattern(*display::theDisplay->scaled, 78);
    Compare(tiles, "after a loss alone");
    EXPECT_EQ(game::surfaceLostPending.load(), 0) << "a lost picture was drawn from";
}

} // namespace
