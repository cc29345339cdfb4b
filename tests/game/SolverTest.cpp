/*
 * Measures the board solver against exhaustive search and against the game itself. ReadSolverBoard
 * copies a settled Same board into a SolverBoard, Solve searches it under a SolverScoring of level
 * and colour count with optional time and cancel limits, and each returned line is replayed both
 * on the picture and through real clicks to confirm its gain. The second fixture drives the
 * gamecli program through text commands and clicks each printed solution back in a fresh run.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "GameCliRun.h"
#include "GameFixture.h"
#include "PlainSolver.h"
#include "game/Solver.h"

namespace {

using namespace plainsolver;

class Solver : public GameFixture {
protected:
    // A board the solver refuses is reported without stopping the test.
    game::SolverBoard Read() {
        game::SolverBoard board;
        EXPECT_TRUE(game::ReadSolverBoard(*game, board));
        return board;
    }

    // Plays the line through the game's own clicks; returns the score.
    int PlayInGame(const std::vector<game::SolverSlot>& line) {
        for (const game::SolverSlot& slot : line) {
            Click(slot.x, slot.y);
        }
        return game->score;
    }
};

TEST_F(Solver, ProvesTheBestTotalOfSmallBoardsAndItsLinePlaysToIt) {
    struct Case {
        Picture board;
        int level;
        int colours;
    };
    std::vector<Case> cases = {
        // Taking the big group at once earns less than joining the ones first.
        {{"0110", "0220", "1001"}, 1, 3},
        {{"010", "101", "010"}, 3, 3}, // no group at all
        {{"00", "00"}, 1, 3},
        {{"...", "0..", "01.", "012"}, 2, 3}, // already partly played
        {{"0", "0", "1", "0"}, 3, 2},
        // Two kinds at Easy score nothing, one kind scores below zero: the best
        // is to take nothing.
        {{"0101", "1010"}, 1, 2},
        {{"000", "000"}, 1, 1},
    };
    // Six sizes at three levels add eighteen random boards; the fixed seed deals the same ones
    // each run.
    std::mt19937 random(28);
    const int sizes[][3] = {{4, 4, 3}, {5, 4, 3}, {5, 5, 3}, {6, 4, 4}, {6, 5, 3}, {4, 4, 5}};
    for (const auto& size : sizes) {
        for (int level = 1; level <= 3; ++level) {
            cases.push_back({RandomPicture(size[0], size[1], size[2], random), level, size[2]});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.board) + " level " + std::to_string(c.level));
        // scoringLevel and the colour count given to SetBoard match the SolverScoring, so the game
        // scores the clicks by the same rules the search used.
        game::scoringLevel = c.level;
        SetBoard(c.board, c.colours);
        const game::SolverScoring scoring{c.level, c.colours};
        const game::SolverResult result = game::Solve(Read(), scoring, {});
        // A small board must be proved exact, reach the exhaustive best, and its line must score
        // that gain both on the picture and in the game.
        EXPECT_TRUE(result.exact);
        EXPECT_EQ(result.gain, BestByTryingEverything(c.board, scoring));
        EXPECT_EQ(Replay(c.board, result.line, scoring), result.gain);
        EXPECT_EQ(PlayInGame(result.line), result.gain);
    }
}

TEST_F(Solver, TellsWhetherASmallBoardCanBeCleared) {
    const struct {
        Picture board;
        game::Clearable clearable;
    } cases[] = {
        {{"0110", "0220", "1001"}, game::Clearable::Yes},
        {{"00", "01"}, game::Clearable::No},           // a lone tile of its kind
        {{"01", "10"}, game::Clearable::No},           // no group at all
        {{"0110", "1001"}, game::Clearable::Yes},      // only if the lower pair goes first
        {{"120", "010", "211"}, game::Clearable::No},  // every order strands a tile
        {{"...", "...", "..."}, game::Clearable::Yes}, // nothing left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.board));
        SetBoard(c.board);
        EXPECT_EQ(game::Solve(Read(), {1, 3}, {}).clearable, c.clearable);
    }
}

TEST_F(Solver, FullBoardLinesPlayToTheirScoreAndBeatTheLargestGroupLine) {
    std::mt19937 random(7);
    // At 200 ms the search need not be exact, so the checks are that it gains at least as much as
    // GreedyLine and that both lines replay to their gains.
    for (int level = 1; level <= 3; ++level) {
        // Colours grow with the level: 3, 4 and 5 kinds.
        const int colours = level + 2;
        game::scoringLevel = level;
        const Picture board = RandomPicture(16, 15, colours, random);
        SetBoard(board, colours);
        game::SolverLimits limits;
        limits.milliseconds = 200;
        const game::SolverResult result = game::Solve(Read(), {level, colours}, limits);
        const game::SolverResult greedy = game::GreedyLine(Read(), {level, colours});
        EXPECT_GE(result.gain, greedy.gain);
        EXPECT_EQ(Replay(board, greedy.line, {level, colours}), greedy.gain);
        EXPECT_EQ(PlayInGame(result.line), result.gain);
        if (result.clearable == game::Clearable::Yes) {
            // PlayInGame has played the board out, so it is dealt again before the tile count is
            // taken.
            SetBoard(board, colours);
            EXPECT_EQ(game->CountTiles(), 16 * 15);
        }
    }
}

TEST_F(Solver, StopsWhenCancelledWithAPlayableLine) {
    std::mt19937 random(3);
    const Picture board = RandomPicture(20, 18, 3, random);
    SetBoard(board);
    // The flag is already set when Solve starts, so the search must stop on its own check of it,
    // and the line it still returns has to replay to its stated gain.
    std::atomic<bool> cancel{true};
    game::SolverLimits limits;
    limits.milliseconds = 600000; // only the cancel ends it
    limits.cancel = &cancel;
    const game::SolverResult result = game::Solve(Read(), {1, 3}, limits);
    EXPECT_FALSE(result.exact);
    EXPECT_EQ(Replay(board, result.line, {1, 3}), result.gain);
}

TEST_F(Solver, ReadsOnlySettledSameBoards) {
    game::SolverBoard board;
    // "." marks an empty slot, and the first string is row 0.
    SetBoard({"01", ".1"});
    EXPECT_FALSE(game::ReadSolverBoard(*game, board)) << "a tile over a hole";
    SetBoard({".0", ".1"});
    EXPECT_FALSE(game::ReadSolverBoard(*game, board)) << "an empty column left of a full one";
    SetBoard({"..", "01"});
    EXPECT_TRUE(game::ReadSolverBoard(*game, board));
    // Kind takes column then row, so (1,1) is the 1 in the lower row.
    EXPECT_EQ(board.Kind(1, 1), 1);
    EXPECT_EQ(board.Kind(0, 0), game::EMPTY);
    // The same settled board is refused once endless mode is on.
    game->endlessMode = 1;
    EXPECT_FALSE(game::ReadSolverBoard(*game, board));
}

// gamecli's solve: small dealt boards are proved and match the search above;
// every line, proved or not, clicks through to exactly the score it names.
class SolverCli : public ::testing::Test {
protected:
    std::vector<std::string> Run(const std::string& input) {
        return testsupport::RunGameCli(folder, input);
    }

    struct Solution {
        std::int64_t score = -1;
        std::string kind;
        std::string clicks; // "click x y" lines
    };

    // A solve line reads "solve <score> <exact or estimate> x,y ..."; each x,y pair becomes a
    // click command so the line can be replayed in a fresh run.
    static Solution Parse(const std::string& line) {
        std::istringstream in(line);
        std::string word;
        Solution s;
        in >> word >> s.score >> s.kind;
        EXPECT_EQ(word, "solve") << line;
        for (std::string slot; in >> slot;) {
            const auto comma = slot.find(',');
            EXPECT_NE(comma, std::string::npos) << slot;
            s.clicks += "click " + slot.substr(0, comma) + " " + slot.substr(comma + 1) + "\n";
        }
        return s;
    }

    testsupport::ScratchFolder scratch{testsupport::ScratchFolder::kStay};
    std::string folder = scratch.Path().string();
};

TEST_F(SolverCli, SolveLinesClickThroughToTheirScore) {
    const struct {
        int columns, rows, colours, level, seed;
        bool small;
    } deals[] = {
        {5, 4, 3, 1, 1, true},    {6, 4, 3, 1, 2, true}, {5, 5, 4, 2, 3, true},
        {6, 5, 3, 3, 4, true},    {4, 4, 5, 3, 5, true}, {16, 15, 3, 1, 6, false},
        {20, 18, 4, 2, 7, false},
    };
    for (const auto& d : deals) {
        SCOPED_TRACE(testing::Message() << d.columns << "x" << d.rows << " seed " << d.seed);
        std::ostringstream deal;
        deal << "seed " << d.seed << "\nsize " << d.columns << ' ' << d.rows << "\ncolours "
             << d.colours << "\nlevel " << d.level << "\nnew\n";
        const auto lines = Run(deal.str() + "print\nsolve 300\n");
        // The print gives a score line and one line per row, and the solve line follows, hence
        // rows + 2 lines; the board is everything between the first and the last.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(d.rows + 2));
        const Picture board(lines.begin() + 1, lines.end() - 1);
        const Solution s = Parse(lines.back());
        // Small deals must be proved and equal exhaustive search; large ones may come back as an
        // estimate.
        if (d.small) {
            EXPECT_EQ(s.kind, "exact");
            EXPECT_EQ(s.score, BestByTryingEverything(board, {d.level, d.colours}));
        } else {
            EXPECT_TRUE(s.kind == "estimate" || s.kind == "exact") << s.kind;
        }
        // The same seed and settings deal the same board again, so clicking the solution and
        // printing must show exactly the score it named.
        const auto played = Run(deal.str() + s.clicks + "print\n");
        ASSERT_EQ(played.size(), static_cast<std::size_t>(d.rows + 1));
        EXPECT_EQ(played[0].rfind("score " + std::to_string(s.score) + " ", 0), 0u) << played[0];
    }
}

TEST_F(SolverCli, RefusesWhatItCannotSolve) {
    // Solve is refused in endless mode, and in Same mode without a count, with a negative one or
    // with a word; "new" prints nothing, so only the four errors appear.
    const auto lines = Run("size 4 3\nmode endless\nnew\nsolve 10\nmode same\nnew\n"
                           "solve\nsolve -1\nsolve ten\n");
    const std::vector<std::string> expected = {"error: solve 10", "error: solve", "error: solve -1",
                                               "error: solve ten"};
    EXPECT_EQ(lines, expected);
}

} // namespace
