#include "FuzzFile.h"
#include "game/Game.h"
#include "game/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!game::theGame) {
        FuzzFolder();
        game::theGame = std::make_unique<game::Game>();
    }
    WriteInput("same.ini", data, size);
    game::ReadSettings("same.ini");
    // The values read must be safe to deal a board with.
    game::theGame->NewGame();
    game::WriteSettings("out.ini");
    return 0;
}
