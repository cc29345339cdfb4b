// The three worker threads: the render loop, the resize worker and the mouse
// tracker. They cooperate with the user-interface thread through the shared
// flags only, and each sets its stopped flag as its last act.
#include "shell/Application.h"

#include "display/AssetPipeline.h"
#include "display/DisplayDevice.h"
#include "display/FrameComposer.h"
#include "display/FrameRequest.h"
#include "display/SecondaryScreens.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "shell/FrameRateMeter.h"
#include "shell/Music.h"

#include "platform/Clock.h"

#include <cstdint>
#include <mutex>

namespace {

// The first pass with a display: music, then the first board.
void FirstFrameWork() {
    StartMusic();
    {
        std::lock_guard lock(gameLock);
        if (theGame) {
            theGame->NewGame();
        }
    }
    firstFrame = 0;
}

} // namespace

void RenderLoop() {
    RunRenderLoop(true);
}

void RunRenderLoop(bool skipUnchangedFrames) {
    FrameRateMeter meter;
    std::uint32_t previousStart = platform::MultimediaTime();
    bool measured = false;
    while (!quitRequested) {
        // A frame lasts from one pass's start to the next, pacing included,
        // so the figure is the rate at which frames really appear.
        const std::uint32_t passStart = platform::MultimediaTime();
        if (measured) {
            framesPerSecond = meter.Record(passStart - previousStart);
        }
        previousStart = passStart;
        measured = true;
        if (theDisplay) {
            if (displayReady && !firstLoadDone) {
                DrawStartupImage();
                ForgetComposedFrame();
            }
            if (displayReady) {
                if (firstFrame) {
                    FirstFrameWork();
                } else if (assetsReady && !rebuilding) {
                    // A frame identical to the one on the screen is neither
                    // composed nor sent (FrameRequest.h tells what counts).
                    if (!skipUnchangedFrames || FrameWanted()) {
                        ComposeFrame();
                    }
                } else {
                    ForgetComposedFrame();
                    if (firstLoadDone && !surfaceLostPending) {
                        // The box sits in the board area, which a deal on
                        // the user-interface thread rewrites under gameLock.
                        std::lock_guard lock(gameLock);
                        DrawLoadingAnimation();
                    }
                }
            }
        }

        // About 30 ms between passes, in one nap rather than six: an idle
        // game should wake as little as it can.
        const std::uint32_t deadline = platform::TickCount() + 30;
        if (const auto left = static_cast<std::int32_t>(deadline - platform::TickCount());
            left > 0) {
            platform::Sleep(static_cast<std::uint32_t>(left));
        }
    }
    renderStopped = 1;
}

void ResizeWorker() {
    while (!quitRequested) {
        if (theDisplay && resizeRequested && assetsReady) {
            assetsReady = 0;
            ResizeAssets();
        }
        // A request is picked up within 30 ms; one nap, not six.
        platform::Sleep(30);
    }
    resizeStopped = 1;
}

void MouseTracker() {
    // The tracker wakes when the pointer (or the window) moves, and reacts
    // at once; otherwise it looks every 100 ms, for the start-up flags and
    // the end.
    std::uint64_t motionSeen = 0;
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
        platform::WaitForPointerMotion(motionSeen, 100);
    }
    trackerStopped = 1;
}
