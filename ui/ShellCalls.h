#pragma once
// The calls a command makes upward into the program's shell: the close
// sequence, minimising the window, starting and stopping the music. The
// shell installs them at start-up, before any panel takes a click; ui/ never
// includes the shell. A call that is not installed does nothing.
namespace ui {

struct ShellCalls {
    void (*closeProgram)() = nullptr;           // the close sequence
    void (*minimizeWindow)() = nullptr;         // minimise the game window
    void (*setMusicPlaying)(bool on) = nullptr; // play (resuming) or stop the music
};

// Replaces the whole table; an empty table removes the calls again.
void InstallShellCalls(const ShellCalls& calls);

// The installed calls, each a no-op when missing.
void CloseProgram();
void MinimizeWindow();
void SetMusicPlaying(bool on);

} // namespace ui
