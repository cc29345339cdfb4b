// Input routing on the user-interface thread against a frame being composed
// on the render thread.
#include "game/Globals.h"
#include "shell/Application.h"

#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

TEST(PauseKey, WaitsForTheFrameAndLeavesThePausedSpanOutOfThePlayTime) {
    paused = 0;
    gameStartTime = 1000;
    std::thread key;
    {
        // While a frame is drawn the clock it shows must not change half-way.
        std::lock_guard lock(gameLock);
        key = std::thread([] { OnKeyDown(platform::VirtualKey::Pause); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(paused, 0);
    }
    key.join();
    EXPECT_EQ(paused, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    OnKeyDown(platform::VirtualKey::Pause);
    EXPECT_EQ(paused, 0);
    const std::uint32_t shift = gameStartTime - 1000u;
    EXPECT_GE(shift, 50u);
    EXPECT_LT(shift, 1000u);
}
