// The program entry: options, the game's folder, start-up, the message loop.
#include "game/BoardCode.h"
#include "game/Globals.h"
#include "game/Settings.h"
#include "shell/Application.h"
#include "ui/FileDialog.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Window.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace shell {
namespace {

int RunMessageLoop() {
    const platform::AcceleratorTable* accelerators = platform::LoadAccelerators(109);
    platform::Message message;
    for (;;) {
        if (platform::PeekMessage(message, platform::PeekMode::Keep)) {
            if (!platform::GetMessage(message)) {
                return static_cast<int>(message.wParam);
            }
            if (!platform::TranslateAccelerator(platform::GetMainWindow(), accelerators, message)) {
                platform::TranslateMessage(message);
                platform::DispatchMessage(message);
            }
        } else if (!game::dialogOpen) {
            platform::WaitMessage();
        } else {
            // A file chooser is open: it is pumped on every pass, with a
            // short nap so that polling does not take a whole core.
            platform::Sleep(5);
        }
        if (game::dialogOpen) {
            // A chooser that closes loads or saves here, outside any message.
            ui::PumpFileDialog();
            if (!game::dialogOpen) {
                game::renderWake.Raise();
                WakeGameTimer(platform::GetMainWindow());
            }
        }
    }
}

} // namespace
} // namespace shell

int main(int argc, char** argv) {
    bool framed = false;
    for (int i = 1; i < argc; ++i) {
        int width = 0, height = 0;
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
            platform::ParseSizeOption(argv[i + 1], width, height)) {
            platform::SetDesktopSizeOverride(width, height);
            ++i;
        } else if (std::strcmp(argv[i], "--window") == 0) {
            framed = true;
        } else if (std::strcmp(argv[i], "--board") == 0 && i + 1 < argc) {
            // The first board is the one the code names; a code that names
            // none stops here rather than deal some other board.
            std::string why;
            const std::optional<game::BoardCode> code = game::ParseBoardCode(argv[i + 1], &why);
            if (!code) {
                std::fprintf(stderr, "puzzle: %s: %s\n", argv[i + 1], why.c_str());
                return 2;
            }
            game::RequestCodedDeal(*code);
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--size WIDTHxHEIGHT] [--window] [--board CODE]\n",
                         argv[0]);
            return 2;
        }
    }
    // The game reads its data from and writes its files to its own folder,
    // wherever it was started from.
    platform::EnterProgramFolder(argv[0]);

    std::string problem;
    if (!platform::OpenDisplay(problem)) {
        std::fprintf(stderr, "puzzle: no display to show the game on (%s)\n", problem.c_str());
        return 1;
    }

    if (!shell::InitApplication(platform::ShowCommand::Show, framed)) {
        return 0;
    }
    // A display that goes away ends the game; the settings read at start-up
    // are written first, as closing would.
    platform::SetDisplayLostHandler([] { game::WriteSettings("same.ini"); });
    shell::theWorkers.Start();
    const int exitCode = shell::RunMessageLoop();
    shell::ShutdownApplication();
    shell::theWorkers.Release();
    return exitCode;
}
