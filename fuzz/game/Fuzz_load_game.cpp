#include "FuzzFile.h"
#include "game/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static game::Game* game = [] {
        FuzzFolder();
        auto* made = new game::Game();
        made->NewGame();
        return made;
    }();
    WriteInput("input.sav", data, size);
    if (game->LoadGame("input.sav")) {
        // What the load command does next, and what a later save reads back.
        game->ComputeLayout();
        game->SaveGame("output.sav");
        game->CountTiles();
        game->CheckGameEnd();
    }
    return 0;
}
