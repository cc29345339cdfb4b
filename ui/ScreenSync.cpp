#include "ui/ScreenSync.h"

#include "game/Game.h"
#include "game/Globals.h"

#include <mutex>

namespace ui {

int CurrentModeTable() {
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
        return 0;
    }
    const game::Game& g = *game::theGame;
    if (g.endlessMode) {
        return 1;
    }
    if (!g.fallingMode && !g.relapseMode) {
        return 0;
    }
    return g.fallingMode ? 2 : 3;
}

// SyncOptionsRadios and SyncHallOfFameRadio select widgets of the screens:
// they live with the screens in ScreenBuilder.cpp.

} // namespace ui
