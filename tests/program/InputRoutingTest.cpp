// Input routing on the user-interface thread against a frame being composed
// on the render thread.
#include "game/Game.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "shell/Application.h"
#include "tests/support/ScratchFolder.h"

#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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

// A press acts where it happened, even when the mouse tracker has not yet
// seen the pointer arrive there (a quick move and click).
TEST(BoardPress, RemovesTheGroupUnderThePressNotUnderTheLastTrackedPointer) {
    testsupport::ScratchFolder folder{testsupport::ScratchFolder::kStay};
    platform::SetWorkingFolder(folder.Path().string());
    game::ResetSharedState();
    game::theGame = std::make_unique<game::Game>();
    game::theGame->columns = 2;
    game::theGame->rows = 2;
    game::theGame->NewGame();
    const char* picture[] = {"00", "11"};
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            game::theGame->TileAt(x, y).kind = picture[y][x] - '0';
        }
    }
    game::displayReady = game::firstLoadDone = 1;
    // The tracker last saw the pointer on the top row; the press is on the
    // bottom one.
    game::cursorX = game::theGame->originX + game::tileWidth / 2;
    game::cursorY = game::theGame->originY + game::tileHeight / 2;
    shell::OnLeftButtonDown(
        platform::PackPoint(game::theGame->originX + game::tileWidth / 2,
                            game::theGame->originY + game::tileHeight + game::tileHeight / 2));
    // The bottom group went and the top one fell into its place.
    EXPECT_EQ(game::theGame->TileAt(0, 0).kind, game::EMPTY);
    EXPECT_EQ(game::theGame->TileAt(0, 1).kind, 0);
    EXPECT_EQ(game::theGame->moves, 1);
    game::theGame.reset();
    platform::SetWorkingFolder("");
}
