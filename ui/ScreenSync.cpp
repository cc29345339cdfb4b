#include "ui/ScreenSync.h"

#include "game/Game.h"
#include "game/Globals.h"

#include <mutex>

namespace ui {

int CurrentModeTable() {
    std::lock_guard lock(gameLock);
    if (!theGame) {
        return 0;
    }
    const Game& g = *theGame;
    if (g.endlessMode) {
        return 1;
    }
    if (!g.fallingMode && !g.relapseMode) {
        return 0;
    }
    return g.fallingMode ? 2 : 3;
}

// Until the screens are built from widgets there are no radio buttons to
// select; the table shown still follows the mode.
void SyncOptionsRadios() {}

void SyncHallOfFameRadio() {
    hallOfFameTable = CurrentModeTable();
}

} // namespace ui
