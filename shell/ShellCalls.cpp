// The table through which the button bar's commands reach upward.
#include "shell/Application.h"

#include "audio/MusicThread.h"
#include "ui/ShellCalls.h"

#include "platform/Window.h"

namespace shell {

namespace {

void MinimizeGameWindow() {
    if (platform::WindowHandle window = platform::GetMainWindow()) {
        platform::ShowWindow(window, platform::ShowCommand::Minimize);
    }
}

} // namespace

void InstallShellCalls() {
    ui::ShellCalls calls;
    calls.closeProgram = RunCloseSequence;
    calls.minimizeWindow = MinimizeGameWindow;
    calls.setMusicPlaying = audio::SetMusicPlaying;
    ui::InstallShellCalls(calls);
}

} // namespace shell
