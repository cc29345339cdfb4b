// The three worker threads: the render loop, the resize worker and the mouse
// tracker. They cooperate with the user-interface thread through the shared
// flags only, and each sets its stopped flag as its last act.
#include "shell/Application.h"

#include "display/AssetPipeline.h"
#include "display/DisplayDevice.h"
#include "display/FrameComposer.h"
#include "display/Screens.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "shell/FrameRateMeter.h"
#include "shell/Music.h"

#include "platform/Clock.h"

#include <cstdint>
#include <mutex>

namespace {

// True once the tick count has passed `deadline` (wrap-safe).
bool Passed(std::uint32_t deadline) {
    return static_cast<std::int32_t>(platform::TickCount() - deadline) > 0;
}

// The first pass with a display: music, then the first board.
void FirstFrameWork() {
    StartMusic();
    {
        std::lock_guard lock(gameLock);
        if (theGame)
            theGame->NewGame();
    }
    firstFrame = 0;
}

} // namespace

void RenderLoop() {
    FrameRateMeter meter;
    std::uint32_t previousStart = platform::MultimediaTime();
    bool measured = false;
    while (!quitRequested) {
        // A frame lasts from one pass's start to the next, pacing included,
        // so the figure is the rate at which frames really appear.
        const std::uint32_t passStart = platform::MultimediaTime();
        if (measured)
            framesPerSecond = meter.Record(passStart - previousStart);
        previousStart = passStart;
        measured = true;
        if (theDisplay) {
            if (displayReady && !firstLoadDone)
                DrawStartupImage();
            if (displayReady) {
                if (firstFrame)
                    FirstFrameWork();
                else if (assetsReady && !rebuilding)
                    ComposeFrame();
                else if (firstLoadDone && !surfaceLostPending) {
                    // The box sits in the board area, which a deal on the
                    // user-interface thread rewrites under gameLock.
                    std::lock_guard lock(gameLock);
                    DrawLoadingAnimation();
                }
            }
        }

        // About 30 ms between passes, but never more than eight naps.
        const std::uint32_t deadline = platform::TickCount() + 30;
        for (int nap = 0; nap < 8 && !Passed(deadline); ++nap)
            platform::Sleep(5);
    }
    renderStopped = 1;
}

void ResizeWorker() {
    while (!quitRequested) {
        if (theDisplay && resizeRequested && assetsReady) {
            assetsReady = 0;
            ResizeAssets();
        }
        const std::uint32_t deadline = platform::TickCount() + 30;
        while (!Passed(deadline) && !quitRequested)
            platform::Sleep(5);
    }
    resizeStopped = 1;
}

void MouseTracker() {
    while (!quitRequested) {
        platform::WindowHandle window = platform::GetMainWindow();
        if (theDisplay && firstLoadDone && displayReady && window) {
            platform::Point point;
            if (platform::GetCursorPos(point) && platform::ScreenToClient(window, point) &&
                (point.x != cursorX || point.y != cursorY)) {
                cursorX = point.x;
                cursorY = point.y;
                OnCursorMove();
            }
        }
        platform::Sleep(5);
    }
    trackerStopped = 1;
}
