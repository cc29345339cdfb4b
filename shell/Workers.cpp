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
#include "game/PlayClock.h"
#include "shell/FrameRateMeter.h"
#include "shell/Music.h"
#include "shell/WindowMode.h"

#include "platform/Window.h"

#include "platform/Clock.h"
#include "platform/ThreadName.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

namespace shell {

namespace {

// A worker that did not stop in time is left behind; the program goes on
// closing without it.
void JoinOrLeave(std::thread& worker, bool stopped) {
    if (!worker.joinable()) {
        return;
    }
    if (stopped) {
        worker.join();
    } else {
        worker.detach();
    }
}

// The first pass with a display: music, then the first board.
void FirstFrameWork() {
    StartMusic();
    {
        std::lock_guard lock(game::gameLock);
        if (game::theGame) {
            game::theGame->NewGame();
        }
    }
    game::firstFrame = 0;
}

} // namespace

WorkerThreads theWorkers;

void WorkerThreads::Start() {
    render_ = std::thread(RenderLoop);
    resize_ = std::thread(ResizeWorker);
    tracker_ = std::thread(MouseTracker);
}

bool WorkerThreads::AnyStarted() const {
    return render_.joinable() || resize_.joinable() || tracker_.joinable();
}

void WorkerThreads::Release() {
    JoinOrLeave(render_, game::renderStopped);
    JoinOrLeave(resize_, game::resizeStopped);
    JoinOrLeave(tracker_, game::trackerStopped);
}

void RenderLoop() {
    platform::NameThisThread("render");
    RunRenderLoop(true);
}

void RunRenderLoop(bool skipUnchangedFrames) {
    FrameRateMeter meter;
    std::uint32_t previousStart = platform::MultimediaTime();
    bool measured = false;
    // The start-up picture does not change while it shows: it is drawn and
    // presented once (and again after a surface was lost); the window
    // shows it again from the presented frame when it is uncovered.
    bool startupPictureShown = false;
    // The client area (place and size) the last frame was stretched over
    // while the window waits to be laid out for its new size.
    platform::Rect stretchedOver{};
    while (!game::quitRequested) {
        // Read before anything is looked at: whatever changes after this
        // point and raises the signal cuts the sleep below short.
        const std::uint64_t wakes = game::renderWake.Count();
        // A frame lasts from one pass's start to the next, pacing included,
        // so the figure is the rate at which frames really appear.
        const std::uint32_t passStart = platform::MultimediaTime();
        if (measured) {
            game::framesPerSecond = meter.Record(passStart - previousStart);
        }
        previousStart = passStart;
        measured = true;
        bool nothingDue = false;
        if (display::theDisplay && game::displayReady && game::firstLoadDone &&
            ScreenSizePending()) {
            // The window has another size than the game is laid out for:
            // it shows the last frame stretched over it until the resize
            // worker has laid the game out anew.
            // Its place too: a window manager may move it after it resized.
            platform::Rect client;
            const game::ScreenPoint origin = game::clientOrigin.load();
            if (platform::GetClientRect(platform::GetMainWindow(), client)) {
                const platform::Rect area{origin.x, origin.y, origin.x + client.Width(),
                                          origin.y + client.Height()};
                if (area != stretchedOver) {
                    stretchedOver = area;
                    display::PresentStretched(*display::theDisplay, client.Width(),
                                              client.Height());
                }
            }
            display::ForgetComposedFrame();
            platform::Sleep(10);
            continue;
        }
        stretchedOver = {};
        if (display::theDisplay) {
            if (game::displayReady && !game::firstLoadDone) {
                if (!startupPictureShown || game::surfaceLostPending) {
                    startupPictureShown = display::DrawStartupImage();
                }
                display::ForgetComposedFrame();
            }
            if (game::displayReady) {
                if (game::firstFrame) {
                    FirstFrameWork();
                } else if (game::assetsReady && !game::rebuilding) {
                    // A frame identical to the one on the screen is neither
                    // composed nor sent (FrameRequest.h tells what counts).
                    if (!skipUnchangedFrames || display::FrameWanted()) {
                        display::ComposeFrame();
                    } else {
                        nothingDue = true;
                    }
                } else {
                    display::ForgetComposedFrame();
                    if (game::firstLoadDone && !game::surfaceLostPending) {
                        // The box sits in the board area, which a deal on
                        // the user-interface thread rewrites under gameLock.
                        std::lock_guard lock(game::gameLock);
                        display::DrawLoadingAnimation();
                        display::NoteLoadingBoxShown();
                    }
                }
            }
        }

        if (nothingDue) {
            // Nothing to show until something changes, or the play clock's
            // second turns: sleep until then rather than look every pass.
            game::renderWake.WaitPast(
                wakes, std::chrono::milliseconds(1001 - game::PlayedMilliseconds() % 1000));
            continue;
        }
        // About 30 ms between passes, in one nap rather than six.
        const std::uint32_t deadline = platform::TickCount() + 30;
        if (const auto left = static_cast<std::int32_t>(deadline - platform::TickCount());
            left > 0) {
            platform::Sleep(static_cast<std::uint32_t>(left));
        }
    }
    game::renderStopped = 1;
}

void ResizeWorker() {
    platform::NameThisThread("resize");
    while (!game::quitRequested) {
        const std::uint64_t wakes = game::resizeWake.Count();
        platform::Size size;
        if (display::theDisplay && game::firstLoadDone && game::assetsReady &&
            TakeDueScreenSize(size)) {
            ApplyScreenSize(size);
        }
        if (display::theDisplay && game::resizeRequested && game::assetsReady) {
            game::assetsReady = 0;
            if (platform::WindowHandle window = platform::GetMainWindow()) {
                platform::PostMessage(window, kRebuildStartingMessage);
            }
            display::ResizeAssets();
            game::renderWake.Raise();
        }
        if (game::resizeRequested || ScreenSizePending()) {
            // Asked, but the display or the running frame is not ready yet,
            // or a new window size has not stood still long enough.
            platform::Sleep(30);
        } else {
            // Until someone asks (the long limit only guards the end).
            game::resizeWake.WaitPast(wakes, std::chrono::seconds(1));
        }
    }
    game::resizeStopped = 1;
}

void MouseTracker() {
    platform::NameThisThread("tracker");
    // The tracker wakes when the pointer (or the window) moves, and reacts
    // at once. Until start-up is done it also looks every 100 ms for its
    // flags; after that only now and then (the end wakes it).
    std::uint64_t motionSeen = 0;
    while (!game::quitRequested) {
        platform::WindowHandle window = platform::GetMainWindow();
        const bool running =
            display::theDisplay && game::firstLoadDone && game::displayReady && window;
        if (running) {
            platform::Point point;
            if (platform::GetCursorPos(point) && platform::ScreenToClient(window, point) &&
                (point.x != game::cursorX || point.y != game::cursorY)) {
                game::cursorX = point.x;
                game::cursorY = point.y;
                OnCursorMove();
                game::renderWake.Raise();
            }
        }
        platform::WaitForPointerMotion(motionSeen, running ? 1000 : 100);
    }
    game::trackerStopped = 1;
}

} // namespace shell
