// A removed tile bursts into eight fragments that fly out over the whole
// circle, up to 480 pixels across and 320 up or down; the animation then
// bends their paths downward.
#include <algorithm>
#include <climits>
#include <cmath>

#include "game/Game.h"

namespace game {

namespace {

// A position plus an offset. Positions come back from the undo file as they
// were written, so they may sit at either end of int: stop there, never wrap.
int Offset(int position, double offset) {
    const long long moved = static_cast<long long>(position) + static_cast<long long>(offset);
    return static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
}

} // namespace

void Game::SpawnFragments(int x, int y, int kind) {
    const Tile& tile = TileAt(x, y);
    for (int j = 0; j < kFragmentsPerSlot; ++j) {
        const double angle = j * 0.7853125;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        Particle& fragment = FragmentAt(x, y, j);
        fragment.kind = kind;
        fragment.frame = 0;
        fragment.startX = fragment.posX = Offset(tile.posX, c);
        fragment.startY = fragment.posY = Offset(tile.posY, s);
        fragment.homeX = Offset(tile.posX, 480 * c);
        fragment.homeY = Offset(tile.posY, 320 * s);
        fragment.step = 0;
        fragment.steps = 100;
    }
}

} // namespace game
