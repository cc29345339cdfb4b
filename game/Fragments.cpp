// A removed tile bursts into eight fragments that fly out over the whole
// circle, up to 480 pixels across and 320 up or down; the animation then
// bends their paths downward.
#include <cmath>

#include "game/Game.h"

void Game::SpawnFragments(int x, int y, int kind) {
    const Tile& tile = TileAt(x, y);
    for (int j = 0; j < kFragmentsPerSlot; ++j) {
        const double angle = j * 0.7853125;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        Particle& fragment = FragmentAt(x, y, j);
        fragment.kind = kind;
        fragment.frame = 0;
        fragment.startX = fragment.posX = tile.posX + static_cast<int>(c);
        fragment.startY = fragment.posY = tile.posY + static_cast<int>(s);
        fragment.homeX = tile.posX + static_cast<int>(480 * c);
        fragment.homeY = tile.posY + static_cast<int>(320 * s);
        fragment.step = 0;
        fragment.steps = 100;
    }
}
