// Frames are skipped only when they would show what is already on the
// screen. A scripted session (idle, hovering, a click with its fragments and
// slides, the clock, pause, the screens, texts, the frame-rate figure, an
// erase, a rebuild, a request) is composed at every pass, as without
// skipping; at every pass the render loop would have skipped, the frame that
// full recomposition shows must equal the one already shown.
#include "display/AssetPipeline.h"
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "display/FrameComposer.h"
#include "display/FrameRequest.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "tests/support/ProgramDisplay.h"
#include "tests/support/ScratchFolder.h"

#include "platform/VideoDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The session's clock: 30 ms a pass, as the render loop paces them, and
// standing still while a pass decides and composes.
std::atomic<std::uint32_t> now{100000};
std::uint32_t Now() {
    return now;
}

// A picture whose every pixel differs from its neighbours, so that a tile
// frame or a fragment drawn one step off shows.
std::unique_ptr<platform::Surface> MakePatterned(int w, int h, std::uint32_t seed) {
    auto s = testsupport::MakeSurface(w, h, 0);
    platform::LockedPixels px;
    if (s->Lock(nullptr, px) == platform::kOk) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                px.pixels[y * px.pitch + x] =
                    ((x * 2654435761u + y * 40503u + seed) | 1) & 0xFFFFFF;
            }
        }
        s->Unlock();
    }
    return s;
}

void Shown(std::vector<std::uint32_t>& pixels) {
    platform::LockedPixels px;
    if (theDisplay->primary->Lock(nullptr, px) == platform::kOk) {
        pixels.resize(static_cast<std::size_t>(px.width) * px.height);
        for (int y = 0; y < px.height; ++y) {
            std::copy_n(px.pixels + y * px.pitch, px.width, pixels.begin() + y * px.width);
        }
        theDisplay->primary->Unlock();
    }
}

class FrameSkipping : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::InstallDisplay(kWidth, kHeight);
        testsupport::InstallBlockFonts();
        DisplayDevice& d = *theDisplay;
        d.backgroundScaled = MakePatterned(kWidth, kHeight, 7);
        d.smallFont = MakePatterned(d.smallFontSize.width, d.smallFontSize.height, 11);
        d.mediumFont = MakePatterned(d.mediumFontSize.width, d.mediumFontSize.height, 13);
        game::SetClockSources(Now, Now);
        theGame = std::make_unique<Game>();
        theGame->NewGame();
        const int t = tileWidth;
        d.scaled = MakePatterned(31 * t, 8 * t, 17);
        d.debrisSheet = MakePatterned(32 * 16, 7 * 16, 19);
        displayReady = 1;
        firstLoadDone = 1;
        resizeRequested = 0; // the deal asks for a rescale these frames do without
        ForgetComposedFrame();
        game::SetClockSources(Now, Now);
        gameStartTime = now.load();
    }
    void TearDown() override {
        game::SetClockSources(nullptr, nullptr);
        theGame.reset();
        theDisplay.reset();
    }

    // One pass of the render loop, composing whatever it decides; counts the
    // passes it would skip.
    void Passes(const char* step, int count) {
        for (int i = 0; i < count; ++i) {
            const bool wanted = FrameWanted();
            Shown(before);
            ComposeFrame();
            if (!wanted) {
                ++skipped;
                Shown(after);
                int left = kWidth, top = kHeight, right = -1, bottom = -1;
                for (int p = 0; p < kWidth * kHeight; ++p) {
                    if (after[p] != before[p]) {
                        left = std::min(left, p % kWidth);
                        right = std::max(right, p % kWidth);
                        top = std::min(top, p / kWidth);
                        bottom = std::max(bottom, p / kWidth);
                    }
                }
                ASSERT_TRUE(after == before)
                    << "a skipped frame differs: " << step << " in " << left << "," << top << " - "
                    << right << "," << bottom;
            } else {
                ++composed;
            }
            now += 30;
        }
    }
    void Step(const char* step, const std::function<void()>& change, int passes) {
        change();
        Passes(step, passes);
    }

    // A tile with a neighbour of its kind, at the centre of its cell.
    bool FindGroup(int& cx, int& cy) {
        const Game& g = *theGame;
        for (int x = 0; x + 1 < g.columns; ++x) {
            for (int y = 0; y < g.rows; ++y) {
                if (g.TileAt(x, y).kind != EMPTY &&
                    g.TileAt(x, y).kind == g.TileAt(x + 1, y).kind) {
                    cx = g.TileAt(x, y).posX + tileWidth / 2;
                    cy = g.TileAt(x, y).posY + tileHeight / 2;
                    return true;
                }
            }
        }
        return false;
    }

    testsupport::ScratchFolder folder;
    std::vector<std::uint32_t> before, after; // reused: a frame is 3 MB
    int skipped = 0;
    int composed = 0;
};

TEST_F(FrameSkipping, SkippedFramesAreThoseFullRecompositionWouldShowUnchanged) {
    Passes("tiles growing in after the deal", 60);
    composed = skipped = 0;
    Passes("idle", 20);
    // 600 ms of a still board: at most the clock's next second.
    EXPECT_LE(composed, 1);

    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(cx, cy));
    Step(
        "hovering a group",
        [&] {
            cursorX = cx;
            cursorY = cy;
            theGame->UpdateHover(0, 0);
        },
        20);
    Step(
        "pointer off the board",
        [] {
            cursorX = 1;
            cursorY = 1;
            theGame->UpdateHover(0, 0);
        },
        20);
    // The group that was highlighted has wound back to rest: the board is
    // still again.
    composed = 0;
    Passes("idle after hovering", 20);
    EXPECT_LE(composed, 1);
    Step(
        "a click: removal, fragments, slides",
        [&] {
            cursorX = cx;
            cursorY = cy;
            theGame->UpdateHover(0, 0);
            theGame->ClickBoard(0, 0);
            cursorX = 1;
            cursorY = 1;
            theGame->UpdateHover(0, 0);
        },
        150);
    Step(
        "the clock's next second", [] { gameStartTime = gameStartTime - 1000; }, 5);
    Step(
        "pause",
        [] {
            paused = 1;
            pauseStart = game::MultimediaTime();
            gameStartTime = gameStartTime - 1000;
        },
        5);
    Step(
        "resume", [] { paused = 0; }, 5);
    Step(
        "points flash", [] { pointsFlash = 4; }, 8);
    Step(
        "options screen", [] { optionsShown = 1; }, 5);
    Step(
        "options closed", [] { optionsShown = 0; }, 5);
    Step(
        "frame rate shown", [] { showFps = 1; }, 5);
    Step(
        "frame rate hidden", [] { showFps = 0; }, 5);
    Step(
        "name entry",
        [] {
            nameBuffer.Set("AB_");
            nameEntryPending = 1;
        },
        5);
    Step(
        "a typed letter", [] { nameBuffer.Set("ABC_"); }, 5);
    Step(
        "name entry closed", [] { nameEntryPending = 0; }, 5);
    Step(
        "hall of fame",
        [] {
            hallOfFameTable = 1;
            hallOfFameShown = 1;
        },
        5);
    Step(
        "another table", [] { hallOfFameTable = 2; }, 5);
    Step(
        "hall of fame closed", [] { hallOfFameShown = 0; }, 5);
    Step(
        "a timed message",
        [] {
            messageText.Set("Game Over!   ");
            messageTimed = 1;
            messageShown = 1;
        },
        90);
    Step(
        "an erase request", [] { erasePending = 1; }, 5);
    Step(
        "rebuilt pictures",
        [] {
            theDisplay->scaled = MakePatterned(31 * tileWidth, 8 * tileWidth, 23);
            ++assetGeneration;
        },
        5);
    Step(
        "a change only a request tells",
        [] {
            theDisplay->backgroundScaled = MakePatterned(kWidth, kHeight, 29);
            redrawRequested = 1;
        },
        5);
    // Most passes of a still game compose nothing.
    EXPECT_GT(skipped, 60);
}

} // namespace
