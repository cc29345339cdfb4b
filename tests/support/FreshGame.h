#pragma once
// The program's state at start-up with a game dealt, for the tests that
// drive the game without a display.
#include "game/Game.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "tests/support/ScratchFolder.h"

#include <memory>

namespace testsupport {

// Works in `folder` from the shared values' start, with theGame dealt a new
// board of columns x rows (the game's own size when 0).
inline game::Game& DealFreshGame(const ScratchFolder& folder, int columns = 0, int rows = 0) {
    platform::SetWorkingFolder(folder.Path().string());
    game::ResetSharedState();
    game::theGame = std::make_unique<game::Game>();
    if (columns > 0) {
        game::theGame->columns = columns;
        game::theGame->rows = rows;
    }
    game::theGame->NewGame();
    return *game::theGame;
}

} // namespace testsupport
