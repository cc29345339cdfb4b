// Shutdown and the close sequence.
#include "shell/Application.h"

#include "display/DisplayDevice.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/Settings.h"
#include "game/SolverService.h"
#include "shell/Music.h"
#include "shell/WindowMode.h"
#include "ui/Commands.h"
#include "ui/FileDialog.h"
#include "ui/Toolkit.h"

#include "platform/Clock.h"
#include "platform/Window.h"

namespace shell {

namespace {

bool WorkersStopped() {
    return game::renderStopped && game::resizeStopped && game::trackerStopped &&
           (!MusicStarted() || game::musicStopped);
}

} // namespace

void ShutdownApplication() {
    // Written once: a second call (the window's end, the end of the loop)
    // finds nothing changed since.
    if (!game::quitRequested) {
        game::WriteSettings("same.ini");
    }
    WriteWindowChoice();
    game::quitRequested = 1;
    game::renderWake.Raise();
    game::resizeWake.Raise();
    platform::WakePointerWaiters();
    WakeMusic();
    // Only wait for workers that were started, at most 20 s; they stop within
    // a pass, so look often.
    const bool started = theWorkers.AnyStarted();
    for (int turn = 0; started && turn < 4000 && !WorkersStopped(); ++turn) {
        platform::Sleep(5);
    }
    EndMusic();
}

void RunCloseSequence() {
    if (game::closeSequenceStarted.exchange(1)) {
        return;
    }
    // Every way out (keys, the window's close, a signal) stores the name
    // being typed first, as Enter would: a finished game's entry is never
    // lost by quitting.
    ui::FinishNameEntry();
    // A chooser still open goes unanswered: nothing is loaded or saved.
    ui::DiscardFileDialog();
    HoldWriteFailures();
    ShutdownApplication();
    theWorkers.Release();
    if (display::theDisplay) {
        display::ReleaseDisplay(*display::theDisplay);
        display::theDisplay.reset();
    }
    game::displayReady = 0;
    game::firstLoadDone = 0;
    ui::DestroyToolkit();
    // Stops a search still running; the thread may wait for gameLock, so
    // not under it.
    game::theSolverService.reset();
    {
        std::lock_guard lock(game::gameLock);
        game::theGame.reset(); // writes the four hall-of-fame files
    }
    // Said while the window is still there to own the box.
    ShowHeldWriteFailures();
    if (platform::WindowHandle window = platform::GetMainWindow()) {
        platform::DestroyWindow(window);
    }
}

} // namespace shell
