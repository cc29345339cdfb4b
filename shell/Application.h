#pragma once
// The program's shell: start-up, the worker threads, the window procedure,
// input routing and the close sequence. Everything here runs on the
// user-interface thread unless it says otherwise.
#include "platform/Cursor.h"
#include "platform/Window.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace platform {
class ScriptConditions;
}

namespace shell {

// The cursor from "cursor.cur" (none: the system arrow). The game window is
// the platform's main window (platform::GetMainWindow), the one value every
// layer reads.
extern std::unique_ptr<platform::Cursor> customCursor;

// Start-up in its fixed order; false ends the program. `framed`: in an
// ordinary window (the command line's --window) whatever "window.ini" says.
bool InitApplication(platform::ShowCommand show, bool framed = false);
// Writes "same.ini", asks the workers to stop and waits for them (at most
// 20 s), stops the music. Safe to call more than once.
void ShutdownApplication();
// The close message, Escape and F9: shutdown, then the display, the game and
// the window go, in that order.
void RunCloseSequence();

// Lets the commands of the button bar reach the close sequence, the window
// and the music.
void InstallShellCalls();

// A player's file the game could not write (a saved game, the settings, a
// hall of fame) is said in a message box naming the file and why.
void InstallWriteFailureReports();
// The close sequence: what fails meanwhile is said in one box at its end.
void HoldWriteFailures();
void ShowHeldWriteFailures();

// The worker threads of the running game: the render thread, the resize
// worker and the mouse tracker. The one set is theWorkers, started after
// start-up and released by the close sequence.
class WorkerThreads {
public:
    // Starts the three in that order.
    void Start();
    // Whether any was started and not released since.
    bool AnyStarted() const;
    // Joins the workers that stopped; leaves behind any that did not.
    void Release();

private:
    std::thread render_;
    std::thread resize_;
    std::thread tracker_;
};
extern WorkerThreads theWorkers;

void RenderLoop(); // render thread
// The render loop, composing every pass when skipUnchangedFrames is false
// (what the frame-skipping test compares against).
void RunRenderLoop(bool skipUnchangedFrames);
void ResizeWorker(); // resize worker
void MouseTracker(); // mouse tracker

std::intptr_t WindowProcedure(platform::WindowHandle window, platform::MessageId id,
                              std::uintptr_t wParam, std::intptr_t lParam);

// The game's answers to the input script's waits (the one instance).
platform::ScriptConditions& GameScriptConditions();

// Input routing.
void OnLeftButtonDown(std::intptr_t position);
void OnLeftButtonUp(std::intptr_t position);
void OnCursorMove(); // mouse tracker thread
// keyFlags: the platform's KeyFlags (the modifiers held).
void OnKeyDown(std::uint32_t virtualKey, std::intptr_t keyFlags = 0);
void OnCharacter(std::uint32_t character);
// Whether the player is at the board (user-interface thread). The window
// procedure reports minimising and the focus; presses and keys bring the
// player back too. SyncPlayClockHolds, after each message and tick, holds
// the play clock while the player is away or a screen covers the board.
void OnWindowMinimised(bool minimised);
void OnWindowFocus(bool focused);
void OnPlayerInput();
bool PlayerAway();
bool ScreenCoversBoard(); // the options or hall-of-fame screen
void SyncPlayClockHolds();
// What one game tick did.
struct TickOutcome {
    bool shown = false;   // it changed something a frame shows
    bool settled = false; // further ticks have nothing to do until the player acts
};
TickOutcome OnTimer();
// The game timer stops while its ticks have nothing to do, and starts again
// with anything the window procedure handles (or a file chooser closing).
void RestGameTimer(platform::WindowHandle window);
void WakeGameTimer(platform::WindowHandle window);
// Posted by the resize worker as a rebuild begins: the loading box it shows
// turns with the game timer, which must not rest meanwhile.
inline constexpr platform::MessageId kRebuildStartingMessage = platform::MessageId::User;

} // namespace shell
