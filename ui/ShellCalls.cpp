#include "ui/ShellCalls.h"

#include <atomic>

namespace ui {

namespace {

// Each entry on its own: a test may swap the table while a worker reads it.
std::atomic<void (*)()> closeProgramCall{nullptr};
std::atomic<void (*)()> minimizeWindowCall{nullptr};
std::atomic<void (*)(bool)> setMusicPlayingCall{nullptr};

} // namespace

void InstallShellCalls(const ShellCalls& calls) {
    closeProgramCall = calls.closeProgram;
    minimizeWindowCall = calls.minimizeWindow;
    setMusicPlayingCall = calls.setMusicPlaying;
}

void CloseProgram() {
    if (auto call = closeProgramCall.load()) {
        call();
    }
}

void MinimizeWindow() {
    if (auto call = minimizeWindowCall.load()) {
        call();
    }
}

void SetMusicPlaying(bool on) {
    if (auto call = setMusicPlayingCall.load()) {
        call(on);
    }
}

} // namespace ui
