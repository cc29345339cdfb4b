#include "FuzzFile.h"
#include "game/Game.h"
#include "game/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!theGame) {
        FuzzFolder();
        theGame = std::make_unique<Game>();
    }
    WriteInput("same.ini", data, size);
    ReadSettings("same.ini");
    // The values read must be safe to deal a board with.
    theGame->NewGame();
    WriteSettings("out.ini");
    return 0;
}
