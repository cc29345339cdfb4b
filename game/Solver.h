#pragma once

// The solver: the highest total a Same board can still earn under the game's
// own scoring, and a line of removals that earns it. Small boards are solved
// outright (a depth-first search that keeps what it learnt of every position
// in a table and cuts a branch once even the best imaginable finish would not
// beat what is known); larger ones are searched by a beam of the most
// promising positions, widened while time remains. Pure rules: it reads a
// copy of the board and may run on any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class Game;

// A board as the solver sees it: kinds by slot as the game addresses them
// (column x from the left, row y from the top), EMPTY for an empty slot.
// Tiles rest on the bottom row and columns close up to the left, as they do
// after every removal in Same.
struct SolverBoard {
    int columns = 0;
    int rows = 0;
    std::vector<int> kinds; // [x * rows + y]

    int Kind(int x, int y) const { return kinds[static_cast<std::size_t>(x * rows + y)]; }
    bool operator==(const SolverBoard&) const = default;
};

// How removals score: the difficulty (1 Easy, 2 Medium, 3 Hard) and the
// number of kinds in play, as RemoveGroupAt scores them.
struct SolverScoring {
    int level = 1;
    int colourCount = 3;
};

// Points for one removal of n tiles.
std::int64_t RemovalPoints(int n, SolverScoring scoring);

enum class Clearable { Unknown, Yes, No };

struct SolverSlot {
    int x = 0;
    int y = 0;
};

struct SolverResult {
    std::int64_t gain = 0;                    // points the line earns from the position
    bool exact = false;                       // proved: no line earns more
    std::vector<SolverSlot> line;             // each slot taken on the board as it is then
    Clearable clearable = Clearable::Unknown; // whether any line empties the board
    std::uint64_t positions = 0;              // positions looked at, for measurements
};

struct SolverLimits {
    int milliseconds = 1000;
    // Raised by another thread to stop the search early; the best line found
    // so far is still reported.
    const std::atomic<bool>* cancel = nullptr;
    // Room for the table of solved positions.
    std::size_t tableBytes = std::size_t{32} << 20;
    // Boards of up to this many tiles are solved outright when time allows.
    int exactTiles = 64;
};

// Reads a Same game's board. False when it is not one the solver can take:
// another mode, a size outside the grid, or tiles not yet settled (a tile over
// an empty slot, or an empty column left of a full one).
bool ReadSolverBoard(const Game& game, SolverBoard& board);

// Takes the group at the slot as a click does: the tiles above fall and empty
// columns close up. Returns the group's size, 0 (board unchanged) when the
// slot holds no group.
int TakeGroup(SolverBoard& board, SolverSlot slot);

SolverResult Solve(const SolverBoard& board, SolverScoring scoring, const SolverLimits& limits);

// The plain line that always takes the largest group (the first met column by
// column, top to bottom, as the hint finds it); for comparisons.
SolverResult GreedyLine(const SolverBoard& board, SolverScoring scoring);

} // namespace game
