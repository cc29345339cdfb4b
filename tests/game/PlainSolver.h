#pragma once
// The rules of a Same board played plainly on a picture, and the best total
// found by trying every line: what the solver's tests hold it to.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/Solver.h"

namespace plainsolver {

using Picture = std::vector<std::string>; // row by row from the top; '.' empty

// The rules played plainly on a picture: the group at (x, y) goes, the tiles
// above fall, empty columns close up to the left. Returns the group's size
// (0 when the slot holds no group; the picture is then unchanged).
inline int TakeGroup(Picture& p, int x, int y) {
    const int columns = static_cast<int>(p[0].size()), rows = static_cast<int>(p.size());
    const char kind = p[y][x];
    if (kind == '.') {
        return 0;
    }
    Picture marks(rows, std::string(columns, ' '));
    std::function<int(int, int)> fill = [&](int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= columns || cy >= rows || marks[cy][cx] == '#' ||
            p[cy][cx] != kind) {
            return 0;
        }
        marks[cy][cx] = '#';
        return 1 + fill(cx + 1, cy) + fill(cx - 1, cy) + fill(cx, cy + 1) + fill(cx, cy - 1);
    };
    const int size = fill(x, y);
    if (size < 2) {
        return 0;
    }
    std::vector<std::string> kept; // columns from the bottom up
    for (int cx = 0; cx < columns; ++cx) {
        std::string column;
        for (int cy = rows - 1; cy >= 0; --cy) {
            if (p[cy][cx] != '.' && marks[cy][cx] != '#') {
                column += p[cy][cx];
            }
        }
        if (!column.empty()) {
            kept.push_back(column);
        }
    }
    for (int cx = 0; cx < columns; ++cx) {
        for (int h = 0; h < rows; ++h) {
            const bool filled =
                cx < static_cast<int>(kept.size()) && h < static_cast<int>(kept[cx].size());
            p[rows - 1 - h][cx] = filled ? kept[cx][h] : '.';
        }
    }
    return size;
}

// Every line tried, positions met before remembered.
inline std::int64_t BestByTryingEverything(const Picture& p, game::SolverScoring scoring,
                                           std::map<Picture, std::int64_t>& known) {
    if (auto it = known.find(p); it != known.end()) {
        return it->second;
    }
    std::int64_t best = 0;
    for (int y = 0; y < static_cast<int>(p.size()); ++y) {
        for (int x = 0; x < static_cast<int>(p[0].size()); ++x) {
            Picture next = p;
            if (int size = TakeGroup(next, x, y); size > 0) {
                best = std::max(best, game::RemovalPoints(size, scoring) +
                                          BestByTryingEverything(next, scoring, known));
            }
        }
    }
    known[p] = best;
    return best;
}

inline std::int64_t BestByTryingEverything(const Picture& p, game::SolverScoring scoring) {
    std::map<Picture, std::int64_t> known;
    return BestByTryingEverything(p, scoring, known);
}

// Plays a line on the picture; -1 when a slot of it holds no group.
inline std::int64_t Replay(Picture p, const std::vector<game::SolverSlot>& line,
                           game::SolverScoring scoring) {
    std::int64_t total = 0;
    for (const game::SolverSlot& slot : line) {
        if (slot.x < 0 || slot.y < 0 || slot.y >= static_cast<int>(p.size()) ||
            slot.x >= static_cast<int>(p[0].size())) {
            return -1;
        }
        const int size = TakeGroup(p, slot.x, slot.y);
        if (size == 0) {
            return -1;
        }
        total += game::RemovalPoints(size, scoring);
    }
    return total;
}

inline Picture RandomPicture(int columns, int rows, int kinds, std::mt19937& random) {
    Picture p(rows, std::string(columns, '0'));
    for (std::string& row : p) {
        for (char& c : row) {
            c = static_cast<char>('0' + random() % kinds);
        }
    }
    return p;
}

} // namespace plainsolver
