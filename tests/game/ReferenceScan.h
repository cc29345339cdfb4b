#pragma once

#include "game/Game.h"

// The largest-group search written the plain way: one flood fill per
// occupied slot, each fill repeating whole-board passes until nothing new is
// marked. Tests compare the game's one-pass search with it; the benchmark
// measures against it.
namespace reference {

inline int FloodFill(game::Game& g, int seedX, int seedY) {
    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y < g.rows; ++y) {
            g.TileAt(x, y).marked = 0;
        }
    }
    const int kind = g.TileAt(seedX, seedY).kind;
    if (kind == game::EMPTY) {
        return 0;
    }
    g.TileAt(seedX, seedY).marked = 1;
    bool grew = false;
    bool marked;
    do {
        marked = false;
        for (int x = 0; x < g.columns; ++x) {
            for (int y = 0; y < g.rows; ++y) {
                if (!g.TileAt(x, y).marked) {
                    continue;
                }
                const int next[4][2] = {{x, y + 1}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
                for (const auto& n : next) {
                    if (g.IsSameUnmarked(n[0], n[1], kind)) {
                        g.TileAt(n[0], n[1]).marked = 1;
                        marked = grew = true;
                    }
                }
            }
        }
    } while (marked);
    if (!grew) {
        g.TileAt(seedX, seedY).marked = 0;
        return 0;
    }
    int count = 0;
    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y < g.rows; ++y) {
            count += g.TileAt(x, y).marked;
        }
    }
    return count;
}

inline bool FindBestGroup(game::Game& g) {
    int best = 0, bestX = 0, bestY = 0;
    for (int x = 0; x < g.columns; ++x) {
        for (int y = 0; y < g.rows; ++y) {
            if (g.TileAt(x, y).kind == game::EMPTY) {
                continue;
            }
            int count = FloodFill(g, x, y);
            if (count > best) {
                best = count;
                bestX = x;
                bestY = y;
            }
        }
    }
    if (best < 2) {
        return false;
    }
    g.hintColumn = bestX;
    g.hintRow = bestY;
    g.hintActive = 1;
    FloodFill(g, bestX, bestY); // the hint group, even while it grows in
    g.UpdateHover(0, 0);
    return true;
}

} // namespace reference
