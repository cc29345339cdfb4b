// Input routing on the user-interface thread against a frame being composed
// on the render thread.
#include "game/Game.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "platform/Files.h"
#include "shell/Application.h"
#include "tests/support/FreshGame.h"
#include "tests/support/ScratchFolder.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

TEST(PauseKey, WaitsForTheFrameAndLeavesThePausedSpanOutOfThePlayTime) {
    game::ResetSharedState();
    game::gameStartTime = 1000;
    std::thread key;
    {
        // While a frame is drawn the clock it shows must not change half-way.
        std::lock_guard lock(game::gameLock);
        key = std::thread([] { shell::OnKeyDown(platform::VirtualKey::Pause); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(game::paused, 0);
    }
    key.join();
    EXPECT_EQ(game::paused, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shell::OnKeyDown(platform::VirtualKey::Pause);
    EXPECT_EQ(game::paused, 0);
    const std::uint32_t shift = game::gameStartTime - 1000u;
    EXPECT_GE(shift, 50u);
    EXPECT_LT(shift, 1000u);
}

namespace {

// A 2 x 2 board of two groups, "00" on top of "11", ready for presses.
void DealTwoGroups(const testsupport::ScratchFolder& folder) {
    testsupport::DealFreshGame(folder, 2, 2);
    const char* picture[] = {"00", "11"};
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            game::theGame->TileAt(x, y).kind = picture[y][x] - '0';
            game::theGame->TileAt(x, y).appearing = 0; // settled: hovering marks
        }
    }
    game::displayReady = game::firstLoadDone = 1;
}

int CentreX(int column) {
    return game::theGame->originX + column * game::tileWidth + game::tileWidth / 2;
}
int CentreY(int row) {
    return game::theGame->originY + row * game::tileHeight + game::tileHeight / 2;
}

// The bottom group went and the top one fell into its place.
void ExpectBottomGroupRemoved() {
    EXPECT_EQ(game::theGame->TileAt(0, 0).kind, game::EMPTY);
    EXPECT_EQ(game::theGame->TileAt(1, 0).kind, game::EMPTY);
    EXPECT_EQ(game::theGame->TileAt(0, 1).kind, 0);
    EXPECT_EQ(game::theGame->TileAt(1, 1).kind, 0);
    EXPECT_EQ(game::theGame->moves, 1);
}

} // namespace

// A press acts where it happened, even when the mouse tracker has not yet
// seen the pointer arrive there (a quick move and click).
TEST(BoardPress, RemovesTheGroupUnderThePressNotUnderTheLastTrackedPointer) {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    DealTwoGroups(folder);
    // The tracker last saw the pointer on the top row; the press is on the
    // bottom one.
    game::cursorX = CentreX(0);
    game::cursorY = CentreY(0);
    shell::OnLeftButtonDown(platform::PackPoint(CentreX(0), CentreY(1)));
    ExpectBottomGroupRemoved();
    game::theGame.reset();
    platform::SetWorkingFolder("");
}

// The pointer moves on while the press waits for the frame being drawn: the
// tracker then writes the cursor and hovers the other group, and the press
// must still act where it was made.
TEST(BoardPress, ActsWhereItWasMadeWhenThePointerMovesOnMeanwhile) {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    DealTwoGroups(folder);
    game::cursorX = CentreX(0);
    game::cursorY = CentreY(0);
    const int pressY = CentreY(1);
    std::thread press;
    {
        std::lock_guard frame(game::gameLock);
        press = std::thread(
            [pressY] { shell::OnLeftButtonDown(platform::PackPoint(CentreX(0), pressY)); });
        // The press has taken its position; from here on it can only be
        // before or inside its wait for the frame.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (game::cursorY != pressY && std::chrono::steady_clock::now() < limit) {
            std::this_thread::yield();
        }
        EXPECT_EQ(game::cursorY, pressY);
        // What the mouse tracker does when the pointer reaches the top row.
        game::cursorX = CentreX(0);
        game::cursorY = CentreY(0);
        shell::OnCursorMove();
    }
    press.join();
    ExpectBottomGroupRemoved();
    game::theGame.reset();
    platform::SetWorkingFolder("");
}

namespace {

int theTicks = 0;

// The game's window procedure for ticks and one harmless message; nothing
// else reaches it (its Destroy would shut the program down).
std::intptr_t TickCountingProcedure(platform::WindowHandle window, platform::MessageId id,
                                    std::uintptr_t wParam, std::intptr_t lParam) {
    if (id == platform::MessageId::Timer) {
        ++theTicks;
    }
    if (id == platform::MessageId::Timer || id == platform::MessageId::SetFocus ||
        id == platform::MessageId::KillFocus || id == platform::MessageId::Size ||
        id == shell::kRebuildStartingMessage) {
        return shell::WindowProcedure(window, id, wParam, lParam);
    }
    return platform::DefWindowProc(window, id, wParam, lParam);
}

// Runs the message loop until `ticks` game ticks came or `milliseconds` passed.
void RunUntilTicks(int ticks, std::uint32_t milliseconds) {
    const std::uint32_t start = platform::TickCount();
    while (theTicks < ticks && platform::TickCount() - start < milliseconds) {
        platform::Message message;
        if (platform::PeekMessage(message, platform::PeekMode::Remove)) {
            platform::DispatchMessage(message);
        } else {
            platform::Sleep(1);
        }
    }
}

} // namespace

// A playable board that never gets stuck, and a window whose game timer
// ticks every 100 ms through the game's own window procedure.
class GameTimer : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::DealFreshGame(folder);
        for (int x = 0; x < game::theGame->columns; ++x) {
            for (int y = 0; y < game::theGame->rows; ++y) {
                game::theGame->TileAt(x, y).kind = 0; // one big group: never stuck
            }
        }
        ASSERT_TRUE(platform::RegisterWindowClass({"TickTest", TickCountingProcedure}));
        window = platform::CreateMainWindow("TickTest", "Ticks", 0, 0, 64, 48);
        ASSERT_NE(window, nullptr);
        theTicks = 0;
        ASSERT_TRUE(platform::SetTimer(window, 1, 100));
    }

    void TearDown() override {
        if (window) {
            platform::KillTimer(window, 1);
            platform::DestroyWindow(window);
        }
        platform::UnregisterWindowClass("TickTest");
        game::theGame.reset();
        platform::SetWorkingFolder("");
    }

    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    platform::WindowHandle window = nullptr;
};

TEST_F(GameTimer, RestsWhileTicksHaveNothingToDoAndRunsAgainWithTheNextMessage) {

    // The first tick finds the board shown and still playable: no more ticks.
    RunUntilTicks(1, 5000);
    ASSERT_EQ(theTicks, 1);
    RunUntilTicks(2, 600);
    EXPECT_EQ(theTicks, 1);

    // Any message starts the timer again; a Falling game then keeps ticking.
    game::theGame->fallingMode = 1;
    for (int x = 0; x < game::theGame->columns; ++x) {
        game::theGame->TileAt(x, 0).kind = game::EMPTY; // room for the row to come
    }
    platform::PostMessage(window, platform::MessageId::SetFocus);
    RunUntilTicks(4, 5000);
    EXPECT_EQ(theTicks, 4);
    EXPECT_GT(game::theGame->nextRowCount, 0);
}

TEST_F(GameTimer, KeepsTickingWhileARebuildShowsTheLoadingBox) {
    RunUntilTicks(1, 5000);
    ASSERT_EQ(theTicks, 1); // resting

    // A rebuild begins on the resize worker, with no input from the player:
    // the box's cell steps with every tick until the assets are back.
    game::assetsReady = 0;
    platform::PostMessage(window, shell::kRebuildStartingMessage);
    const int cycleBefore = game::tickCycle;
    RunUntilTicks(4, 5000);
    EXPECT_EQ(theTicks, 4);
    EXPECT_NE(static_cast<int>(game::tickCycle), cycleBefore);

    // Rebuilt: the next tick has nothing to do again.
    game::assetsReady = 1;
    RunUntilTicks(5, 5000);
    ASSERT_EQ(theTicks, 5);
    RunUntilTicks(6, 600);
    EXPECT_EQ(theTicks, 5);
}

// A stuck game's box stays until the player dismisses it with a click or a
// key; that press or key deals the next board and does nothing else (the
// click never reaches the new board). Keys that only shift others, and the
// keys that quit, leave it alone.
TEST(GameOverBox, AClickOrAKeyDismissesItAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void()> act;
        bool dismissed;
    };
    const Case cases[] = {
        {"press on the board",
         [] { shell::OnLeftButtonDown(platform::PackPoint(CentreX(0), CentreY(1))); }, true},
        {"press beside the board", [] { shell::OnLeftButtonDown(platform::PackPoint(5, 5)); },
         true},
        {"a letter", [] { shell::OnKeyDown('A'); }, true},
        {"Pause", [] { shell::OnKeyDown(platform::VirtualKey::Pause); }, true},
        {"F11", [] { shell::OnKeyDown(platform::VirtualKey::F11); }, true},
        {"Shift", [] { shell::OnKeyDown(platform::VirtualKey::Shift); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
        DealTwoGroups(folder);
        // Remove the top pair; the bottom one stays, stuck with a new kind.
        shell::OnLeftButtonDown(platform::PackPoint(CentreX(0), CentreY(0)));
        ASSERT_EQ(game::theGame->moves, 1);
        game::theGame->TileAt(1, 1).kind = 2;
        game::boardChanged = 0;
        shell::OnTimer();
        ASSERT_EQ(game::gameOverWaiting, 1);
        ASSERT_EQ(game::messageShown, 1);

        c.act();
        EXPECT_EQ(game::gameOverWaiting, c.dismissed ? 0 : 1);
        EXPECT_EQ(game::messageShown, c.dismissed ? 0 : 1);
        EXPECT_EQ(game::paused, 0);
        if (c.dismissed) {
            // A fresh 2 x 2 board that nothing has touched.
            EXPECT_EQ(game::theGame->running, 1);
            EXPECT_EQ(game::theGame->moves, 0);
            EXPECT_EQ(game::theGame->CountTiles(), 4);
        } else {
            EXPECT_EQ(game::theGame->moves, 1);
        }
        game::theGame.reset();
        platform::SetWorkingFolder("");
    }
}

// The options screen covers the board: the game tick stands while it is
// open, so a Falling game's row does not grow behind it, and goes on once
// the screen has closed.
TEST(OptionsScreen, TheGameTickStandsWhileItCoversTheBoard) {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    game::Game& g = testsupport::DealFreshGame(folder, 6, 4);
    g.fallingMode = 1;
    g.NewGame();
    game::boardChanged = 0;
    game::optionsShown = 1;
    for (int i = 0; i < 8; ++i) {
        shell::OnTimer();
    }
    EXPECT_EQ(g.nextRowCount, 0);
    EXPECT_EQ(g.running, 1);
    game::optionsShown = 0;
    for (int i = 0; i < 4; ++i) {
        shell::OnTimer();
    }
    EXPECT_GT(g.nextRowCount, 0);
    game::theGame.reset();
    platform::SetWorkingFolder("");
}

// Away from the window (the focus lost, or minimised) and with a screen over
// the board, the clock stands and nothing moves on in a Falling game; back,
// both go on.
TEST_F(GameTimer, StandsStillWhileThePlayerIsAwayOrTheBoardIsCovered) {
    game::Game& g = *game::theGame;
    g.fallingMode = 1;
    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y + 1 < g.rows; ++y) {
            g.TileAt(x, y).kind = game::EMPTY; // room for many rows to come
        }
    }
    using platform::MessageId;
    using platform::SizeKind::Minimized;
    using platform::SizeKind::Restored;
    struct Case {
        const char* name;
        std::function<void()> leave, comeBack;
    };
    const Case cases[] = {
        {"focus", [&] { platform::PostMessage(window, MessageId::KillFocus); },
         [&] { platform::PostMessage(window, MessageId::SetFocus); }},
        {"minimised", [&] { platform::PostMessage(window, MessageId::Size, Minimized); },
         [&] { platform::PostMessage(window, MessageId::Size, Restored); }},
        {"options",
         [&] {
             game::optionsShown = 1;
             platform::PostMessage(window, MessageId::SetFocus);
         },
         [&] {
             game::optionsShown = 0;
             platform::PostMessage(window, MessageId::SetFocus);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        RunUntilTicks(theTicks + 2, 5000);
        const std::uint32_t played = game::PlayedMilliseconds();
        const int preview = g.nextRowCount, entered = g.CountTiles();
        RunUntilTicks(theTicks + 5, 5000);
        EXPECT_EQ(g.nextRowCount, preview);
        EXPECT_EQ(g.CountTiles(), entered);
        EXPECT_EQ(game::PlayedMilliseconds(), played);

        c.comeBack();
        const std::uint32_t start = platform::TickCount();
        while ((g.nextRowCount == preview || game::PlayedMilliseconds() == played) &&
               platform::TickCount() - start < 5000) {
            RunUntilTicks(theTicks + 1, 500);
        }
        EXPECT_NE(g.nextRowCount, preview);
        EXPECT_GT(game::PlayedMilliseconds(), played);
    }
}
