// Shutdown and the close sequence.
#include "shell/Application.h"

#include "display/DisplayDevice.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/Settings.h"
#include "shell/Music.h"
#include "ui/FileDialog.h"
#include "ui/Toolkit.h"

#include "platform/Clock.h"
#include "platform/Window.h"

#include <thread>

namespace shell {

namespace {

std::thread renderThread;
std::thread resizeThread;
std::thread trackerThread;
bool closing = false;

bool WorkersStopped() {
    return game::renderStopped && game::resizeStopped && game::trackerStopped &&
           (!MusicStarted() || game::musicStopped);
}

void Release(std::thread& worker, bool stopped) {
    if (!worker.joinable()) {
        return;
    }
    // A worker that did not stop in time is left behind; the program goes on
    // closing without it.
    if (stopped) {
        worker.join();
    } else {
        worker.detach();
    }
}

} // namespace

void StartWorkers() {
    renderThread = std::thread(RenderLoop);
    resizeThread = std::thread(ResizeWorker);
    trackerThread = std::thread(MouseTracker);
}

void ReleaseWorkers() {
    Release(renderThread, game::renderStopped);
    Release(resizeThread, game::resizeStopped);
    Release(trackerThread, game::trackerStopped);
}

void ShutdownApplication() {
    game::WriteSettings("same.ini");
    game::quitRequested = 1;
    game::renderWake.Raise();
    game::resizeWake.Raise();
    platform::WakePointerWaiters();
    // Only wait for workers that were started.
    const bool started =
        renderThread.joinable() || resizeThread.joinable() || trackerThread.joinable();
    for (int turn = 0; started && turn < 100 && !WorkersStopped(); ++turn) {
        platform::Sleep(200);
    }
    EndMusic();
}

void RunCloseSequence() {
    if (closing) {
        return;
    }
    closing = true;
    // A chooser still open goes unanswered: nothing is loaded or saved.
    ui::DiscardFileDialog();
    ShutdownApplication();
    ReleaseWorkers();
    if (display::theDisplay) {
        display::ReleaseDisplay(*display::theDisplay);
        display::theDisplay.reset();
    }
    game::displayReady = 0;
    game::firstLoadDone = 0;
    ui::DestroyToolkit();
    {
        std::lock_guard lock(game::gameLock);
        game::theGame.reset(); // writes the four hall-of-fame files
    }
    if (platform::WindowHandle window = platform::GetMainWindow()) {
        platform::DestroyWindow(window);
    }
}

} // namespace shell
