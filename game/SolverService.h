#pragma once

// The solver at play, on a thread of its own so the game never waits for it.
// Every Same board dealt is solved for its par: the best total the solver
// finds for it, shown beside the player's score once the game is over. A
// second press of Hint asks for the best move: the first removal of the best
// line from the board in play, highlighted as the hint is. Lines already
// found are followed as long as the player keeps to them, so such a hint
// comes at once; otherwise the position is solved and the hint appears when
// the answer is there.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "game/Solver.h"

namespace game {

class Game;

// What the status panel shows of the solver's work; a copy taken under the
// service's lock.
struct SolverNews {
    // The game that ended last: its score and what its dealt board allows.
    bool ended = false;
    bool endedCleared = false; // the player emptied the board
    int endedScore = 0;
    bool parKnown = false;
    std::int64_t par = 0;
    bool parExact = false;
    Clearable clearable = Clearable::Unknown;
    // The board in play is the ended game's own (still on show, or taken
    // back by undo), not one dealt after it.
    bool endedInPlay = false;

    enum class Move { None, Thinking, Shown };
    Move move = Move::None;
    std::int64_t bestTotal = 0; // the total the best move's line reaches
    bool bestExact = false;
};

class SolverService {
public:
    SolverService(int parMilliseconds, int moveMilliseconds);
    ~SolverService(); // stops the search and joins the thread
    SolverService(const SolverService&) = delete;
    SolverService& operator=(const SolverService&) = delete;

    // Called by the game under gameLock: a board was dealt; a game ended
    // (1 cleared, 2 stuck); the board in play does not come from the last
    // deal any more (a loaded game).
    void Dealt(const Game& game);
    void Ended(const Game& game, int result);
    void Forget();

    // The second press of Hint, under gameLock: shows the best move now if a
    // line found before leads through this board, else starts solving it and
    // shows the move, under gameLock, once found. The game must outlive the
    // service. False when the solver cannot take the board (another mode).
    bool AskBestMove(Game& game);
    // A first press of Hint: the largest group is shown, not a best move.
    void HintRestarted();

    SolverNews News() const;

private:
    struct Job {
        bool par = false; // else a best move
        std::uint64_t serial = 0;
        SolverBoard board;
        SolverScoring scoring;
        int startScore = 0;
        Game* game = nullptr; // the game that asked for a best move
    };
    struct Line {
        SolverBoard start;
        SolverScoring scoring;
        SolverResult result;
    };

    void Run();
    void Finish(const Job& job, const SolverResult& result);
    void ShowMove(const Job& job, const SolverResult& result);
    // The next move of a known line through `board`, and the points the rest
    // of that line earns from there. Under `mutex`.
    bool FollowLine(const SolverBoard& board, SolverScoring scoring, SolverSlot& slot,
                    std::int64_t& rest, bool& exact) const;

    const int parMilliseconds;
    const int moveMilliseconds;

    mutable std::mutex mutex; // guards everything below; never held while waiting for gameLock
    std::condition_variable wake;
    std::deque<Job> jobs; // best moves go first
    bool running = false;
    bool runningPar = false;
    std::uint64_t runningSerial = 0;
    std::atomic<bool> cancel{false};
    std::atomic<bool> quit{false};

    std::uint64_t dealSerial = 0;  // the board in play was dealt as this one (0: unknown)
    std::uint64_t endedSerial = 0; // the deal of the game that ended last
    std::uint64_t moveSerial = 0;  // the latest best-move request
    SolverNews news;
    Line line; // the latest line found, from its start board
    bool haveLine = false;
    SolverResult currentPar; // of the board dealt last, once known
    bool currentParKnown = false;

    std::thread worker; // started with the first job
};

// The one service of the program; made at start-up, gone before the game.
extern std::unique_ptr<SolverService> theSolverService;

} // namespace game
