// Frames are skipped only when they would show what is already on the
// screen, and a frame drawn only where it changed equals the whole frame. A
// scripted session (idle, hovering, a click with its fragments and slides, a
// group removed under the pointer, the clock, pause, a widget pressed, the
// screens, texts, the frame-rate figure, an erase, a rebuild, a request) is
// composed at every pass, as without skipping; at every pass the render loop
// would have skipped, the frame that recomposition shows must equal the one
// already shown. The same session drawn whole at every pass must show the
// same frames, pixel for pixel.
#include "display/AssetPipeline.h"
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "display/FrameComposer.h"
#include "display/FrameRecord.h"
#include "display/FrameRequest.h"
#include "display/PanelHost.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/Random.h"
#include "tests/support/ProgramDisplay.h"
#include "tests/support/ScratchFolder.h"

#include "platform/DeviceContext.h"
#include "platform/VideoDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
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
    if (display::theDisplay->primary->Lock(nullptr, px) == platform::kOk) {
        pixels.resize(static_cast<std::size_t>(px.width) * px.height);
        for (int y = 0; y < px.height; ++y) {
            std::copy_n(px.pixels + y * px.pitch, px.width, pixels.begin() + y * px.width);
        }
        display::theDisplay->primary->Unlock();
    }
}

// A button bar of one button, under the clock and the first board tiles, so
// that parts drawn again there need it drawn again too (clipped to them).
class OneButtonBar final : public display::PanelHost {
public:
    void DrawGroup(int group, platform::DeviceContext& dc) override {
        if (group != display::kButtonBar) {
            return;
        }
        dc.FillRect({40, 20, 300, 700},
                    pressed ? platform::Rgb(200, 40, 0) : platform::Rgb(0, 40, 200));
        dc.FillRect({50, 630, 290, 650}, platform::Rgb(10, 200, 10));
        drawnPressed = pressed.load();
    }
    bool OfferMouse(int, int, int, bool) override { return false; }
    bool Changed(int group) const override {
        return group == display::kButtonBar && pressed != drawnPressed;
    }
    std::atomic<bool> pressed{false};
    std::atomic<bool> drawnPressed{false};
};

class FrameSkipping : public ::testing::Test {
protected:
    void SetUp() override {
        now = 100000;
        testsupport::InstallDisplay(kWidth, kHeight);
        testsupport::InstallBlockFonts();
        display::DisplayDevice& d = *display::theDisplay;
        d.backgroundScaled = MakePatterned(kWidth, kHeight, 7);
        d.smallFont = MakePatterned(d.smallFontSize.width, d.smallFontSize.height, 11);
        d.mediumFont = MakePatterned(d.mediumFontSize.width, d.mediumFontSize.height, 13);
        game::SetClockSources(Now, Now);
        game::theGame = std::make_unique<game::Game>();
        game::theGame->NewGame();
        const int t = game::tileWidth;
        d.scaled = MakePatterned(31 * t, 8 * t, 17);
        d.debrisSheet = MakePatterned(32 * 16, 7 * 16, 19);
        game::displayReady = 1;
        game::firstLoadDone = 1;
        game::resizeRequested = 0; // the deal asks for a rescale these frames do without
        display::ForgetComposedFrame();
        game::SetClockSources(Now, Now);
        game::gameStartTime = now.load();
        display::SetPanelHost(&buttonBar);
    }
    void TearDown() override {
        display::SetPanelHost(nullptr);
        game::SetClockSources(nullptr, nullptr);
        game::theGame.reset();
        display::theDisplay.reset();
    }

    // One pass of the render loop, composing whatever it decides; counts the
    // passes it would skip and keeps a digest of every frame shown.
    void Passes(const char* step, int count) {
        for (int i = 0; i < count; ++i) {
            const bool wanted = display::FrameWanted();
            Shown(before);
            compose();
            Shown(after);
            std::uint64_t digest = 0xCBF29CE484222325ull;
            for (std::uint32_t p : after) {
                digest = (digest ^ p) * 0x100000001B3ull;
            }
            frames.push_back(digest);
            steps.push_back(step);
            if (wanted && !display::LastShowing().whole) {
                ++inParts[step];
                mostParts[step] = std::max(mostParts[step], display::LastShowing().parts.size());
            }
            if (!wanted) {
                ++skipped;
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

    // The pointer moved to (x, y) and the board told of it; (1, 1) is off
    // the board.
    static void MovePointer(int x, int y) {
        game::cursorX = x;
        game::cursorY = y;
        game::theGame->UpdateHover(0, 0);
    }

    // The one button pressed or let go, and a redraw asked for.
    void PressButton(bool pressed) {
        buttonBar.pressed = pressed;
        game::redrawRequested = 1;
    }

    // A tile with a neighbour of its kind, at the centre of its cell.
    bool FindGroup(int& cx, int& cy) {
        const game::Game& g = *game::theGame;
        for (int x = 0; x + 1 < g.columns; ++x) {
            for (int y = 0; y < g.rows; ++y) {
                if (g.TileAt(x, y).kind != game::EMPTY &&
                    g.TileAt(x, y).kind == g.TileAt(x + 1, y).kind) {
                    cx = g.TileAt(x, y).posX + game::tileWidth / 2;
                    cy = g.TileAt(x, y).posY + game::tileHeight / 2;
                    return true;
                }
            }
        }
        return false;
    }

    void Session();

    testsupport::ScratchFolder folder;
    OneButtonBar buttonBar;
    void (*compose)() = display::ComposeFrame;
    std::vector<std::uint32_t> before, after;     // reused: a frame is 3 MB
    std::vector<std::uint64_t> frames;            // a digest of each frame shown
    std::vector<std::string> steps;               // and the step it belongs to
    std::map<std::string, int> inParts;           // frames of a step drawn in parts
    std::map<std::string, std::size_t> mostParts; // the most parts of one such frame
    int skipped = 0;
    int composed = 0;
};

void FrameSkipping::Session() {
    Passes("tiles growing in after the deal", 60);
    composed = skipped = 0;
    Passes("idle", 20);
    // 600 ms of a still board: at most the clock's next second.
    EXPECT_LE(composed, 1);

    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(cx, cy));
    Step(
        "hovering a group", [&] { MovePointer(cx, cy); }, 20);
    Step(
        "pointer off the board", [] { MovePointer(1, 1); }, 20);
    // The group that was highlighted has wound back to rest: the board is
    // still again.
    composed = 0;
    Passes("idle after hovering", 20);
    EXPECT_LE(composed, 1);
    Step(
        "a click: removal, fragments, slides",
        [&] {
            MovePointer(cx, cy);
            game::theGame->ClickBoard(cx, cy);
            MovePointer(1, 1);
        },
        150);
    Step(
        "a group removed while hovering",
        [&] {
            ASSERT_TRUE(FindGroup(cx, cy));
            MovePointer(cx, cy);
        },
        12);
    Step(
        "the click under the pointer",
        [] {
            game::theGame->ClickBoard(game::cursorX, game::cursorY);
            game::theGame->UpdateHover(0, 0);
        },
        150);
    Step(
        "pointer off the board again", [] { MovePointer(1, 1); }, 20);
    Step(
        "the clock's next second", [] { game::gameStartTime = game::gameStartTime - 1000; }, 5);
    Step(
        "the second after", [] { game::gameStartTime = game::gameStartTime - 1000; }, 40);
    Step(
        "a button pressed", [this] { PressButton(true); }, 5);
    Step(
        "and let go", [this] { PressButton(false); }, 5);
    Step(
        "pause",
        [] {
            game::paused = 1;
            game::pauseStart = game::MultimediaTime();
            game::gameStartTime = game::gameStartTime - 1000;
        },
        5);
    Step(
        "resume", [] { game::paused = 0; }, 5);
    Step(
        "points flash", [] { game::pointsFlash = 4; }, 8);
    Step(
        "options screen", [] { game::optionsShown = 1; }, 5);
    Step(
        "options closed", [] { game::optionsShown = 0; }, 5);
    Step(
        "frame rate shown", [] { game::showFps = 1; }, 5);
    Step(
        "frame rate hidden", [] { game::showFps = 0; }, 5);
    Step(
        "name entry",
        [] {
            game::nameBuffer.Set("AB_");
            game::nameEntryPending = 1;
        },
        5);
    Step(
        "a typed letter", [] { game::nameBuffer.Set("ABC_"); }, 5);
    Step(
        "name entry closed", [] { game::nameEntryPending = 0; }, 5);
    Step(
        "hall of fame",
        [] {
            game::hallOfFameTable = 1;
            game::hallOfFameShown = 1;
        },
        5);
    Step(
        "another table", [] { game::hallOfFameTable = 2; }, 5);
    Step(
        "hall of fame closed", [] { game::hallOfFameShown = 0; }, 5);
    Step(
        "a timed message",
        [] {
            game::messageText.Set("Game Over!   ");
            game::messageTimed = 1;
            game::messageShown = 1;
        },
        90);
    Step(
        "an erase request", [] { game::erasePending = 1; }, 5);
    Step(
        "rebuilt pictures",
        [] {
            display::theDisplay->scaled =
                MakePatterned(31 * game::tileWidth, 8 * game::tileWidth, 23);
            ++game::assetGeneration;
        },
        5);
    Step(
        "a change only a request tells",
        [] {
            display::theDisplay->backgroundScaled = MakePatterned(kWidth, kHeight, 29);
            game::redrawRequested = 1;
        },
        5);
}

TEST_F(FrameSkipping, SkippedFramesAreThoseFullRecompositionWouldShowUnchanged) {
    Session();
    // Most passes of a still game compose nothing.
    EXPECT_GT(skipped, 60);
}

TEST_F(FrameSkipping, FramesDrawnWhereTheyChangedEqualWholeFrames) {
    Session();
    const std::vector<std::uint64_t> partial = frames;
    const std::map<std::string, int> drawnInParts = inParts;
    inParts.clear();
    TearDown();
    SetUp();
    frames.clear();
    steps.clear();
    compose = display::ComposeWholeFrame;
    Session();
    // The frames that change little were drawn in parts.
    // Every tile of the deal growing from its own size: a part for each,
    // not bands of rows with the gaps between the tiles.
    EXPECT_GE(drawnInParts.at("tiles growing in after the deal"), 20);
    EXPECT_GT(mostParts.at("tiles growing in after the deal"), 48u);
    EXPECT_GE(drawnInParts.at("hovering a group"), 15);
    EXPECT_GE(drawnInParts.at("a group removed while hovering"), 8);
    EXPECT_GE(drawnInParts.at("the second after"), 1);
    EXPECT_EQ(drawnInParts.count("a button pressed"), 0u);
    EXPECT_TRUE(inParts.empty()) << "whole frames are whole";
    ASSERT_EQ(frames.size(), partial.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(partial[i], frames[i]) << "pass " << i << " differs: " << steps[i];
    }
}

} // namespace
