#include "game/SolverService.h"

#include <chrono>

#include "game/Game.h"
#include "game/Globals.h"

namespace game {

std::unique_ptr<SolverService> theSolverService;

SolverService::SolverService(int parMilliseconds, int moveMilliseconds)
    : parMilliseconds(parMilliseconds), moveMilliseconds(moveMilliseconds) {}

SolverService::~SolverService() {
    {
        std::lock_guard lock(mutex);
        quit = true;
        cancel = true;
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void SolverService::Dealt(const Game& game) {
    SolverBoard board;
    std::lock_guard lock(mutex);
    // The ended game's par stays on show over the board dealt right after
    // it; a board left unfinished takes it away.
    if (endedSerial != dealSerial) {
        news.ended = false;
    }
    ++dealSerial;
    currentParKnown = false;
    if (!ReadSolverBoard(game, board)) {
        dealSerial = 0; // not a board the solver takes: no par
        return;
    }
    // Par searches nobody waits for any more give way to this one.
    std::erase_if(jobs, [&](const Job& j) { return j.par && j.serial != endedSerial; });
    if (running && runningPar && runningSerial != endedSerial) {
        cancel = true;
    }
    jobs.push_back({true, dealSerial, board, {scoringLevel.load(), game.colourCount}, 0});
    if (!worker.joinable()) {
        worker = std::thread([this] { Run(); });
    }
    wake.notify_all();
}

void SolverService::Ended(const Game& game, int result) {
    if (result != 1 && result != 2) {
        return;
    }
    std::lock_guard lock(mutex);
    news.ended = dealSerial != 0;
    news.endedCleared = result == 1;
    news.endedScore = game.score;
    news.parKnown = currentParKnown;
    news.par = currentPar.gain;
    news.parExact = currentPar.exact;
    news.clearable = currentPar.clearable;
    news.move = SolverNews::Move::None;
    endedSerial = dealSerial;
}

void SolverService::Forget() {
    std::lock_guard lock(mutex);
    dealSerial = 0;
    currentParKnown = false;
    news.ended = false;
    news.move = SolverNews::Move::None;
}

bool SolverService::AskBestMove(Game& game) {
    SolverBoard board;
    if (game.running != 1 || !ReadSolverBoard(game, board)) {
        return false;
    }
    const SolverScoring scoring{scoringLevel.load(), game.colourCount};
    std::unique_lock lock(mutex);
    ++moveSerial;
    SolverSlot slot;
    std::int64_t rest = 0;
    bool exact = false;
    if (FollowLine(board, scoring, slot, rest, exact)) {
        news.move = SolverNews::Move::Shown;
        news.bestTotal = game.score + rest;
        news.bestExact = exact;
        lock.unlock();
        game.hintColumn = slot.x;
        game.hintRow = slot.y;
        game.hintActive = 1;
        game.UpdateHover(0, 0);
        redrawRequested = 1;
        return true;
    }
    news.move = SolverNews::Move::Thinking;
    std::erase_if(jobs, [](const Job& j) { return !j.par; });
    if (running) {
        cancel = true; // a par search is taken up again after this one
    }
    jobs.push_front({false, moveSerial, board, scoring, game.score, &game});
    if (!worker.joinable()) {
        worker = std::thread([this] { Run(); });
    }
    wake.notify_all();
    redrawRequested = 1;
    return true;
}

void SolverService::HintRestarted() {
    std::lock_guard lock(mutex);
    ++moveSerial; // a best move still being looked for is no longer wanted
    news.move = SolverNews::Move::None;
}

SolverNews SolverService::News() const {
    std::lock_guard lock(mutex);
    SolverNews copy = news;
    copy.endedInPlay = endedSerial == dealSerial;
    return copy;
}

bool SolverService::FollowLine(const SolverBoard& board, SolverScoring scoring, SolverSlot& slot,
                               std::int64_t& rest, bool& exact) const {
    if (!haveLine || line.scoring.level != scoring.level ||
        line.scoring.colourCount != scoring.colourCount) {
        return false;
    }
    SolverBoard at = line.start;
    std::int64_t earned = 0;
    for (const SolverSlot& move : line.result.line) {
        if (at == board) {
            slot = move;
            rest = line.result.gain - earned;
            exact = line.result.exact;
            return true;
        }
        const int size = TakeGroup(at, move);
        if (size == 0) {
            return false;
        }
        earned += RemovalPoints(size, scoring);
    }
    return false;
}

void SolverService::Run() {
    std::unique_lock lock(mutex);
    while (!quit) {
        if (jobs.empty()) {
            wake.wait(lock, [&] { return quit || !jobs.empty(); });
            continue;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        running = true;
        runningPar = job.par;
        runningSerial = job.serial;
        cancel = false;
        lock.unlock();

        SolverLimits limits;
        limits.milliseconds = job.par ? parMilliseconds : moveMilliseconds;
        limits.cancel = &cancel;
        const SolverResult result = Solve(job.board, job.scoring, limits);

        lock.lock();
        running = false;
        if (cancel && !quit) {
            // Cut short by a more urgent search: a par search starts again
            // once that one is done; a best move asked again is simply gone.
            if (job.par && (job.serial == dealSerial || job.serial == endedSerial)) {
                jobs.push_back(std::move(job));
            }
            continue;
        }
        if (quit) {
            break;
        }
        Finish(job, result);
        if (!job.par && job.serial == moveSerial && !result.line.empty()) {
            lock.unlock();
            ShowMove(job, result);
            lock.lock();
        }
    }
}

// Under `mutex`.
void SolverService::Finish(const Job& job, const SolverResult& result) {
    line = {job.board, job.scoring, result};
    haveLine = true;
    if (job.par) {
        if (job.serial == dealSerial) {
            currentPar = result;
            currentParKnown = true;
        }
        if (job.serial == endedSerial && news.ended) {
            news.parKnown = true;
            news.par = result.gain;
            news.parExact = result.exact;
            news.clearable = result.clearable;
        }
    } else if (job.serial == moveSerial && result.line.empty()) {
        news.move = SolverNews::Move::None; // no move earns anything: the hint stays
    }
    redrawRequested = 1;
    renderWake.Raise();
}

// Highlights the move on the board it was found for, if that board is still
// in play and nothing was asked since. Waits for gameLock without holding
// the service's own lock, and gives up when the service closes.
void SolverService::ShowMove(const Job& job, const SolverResult& result) {
    while (!gameLock.try_lock()) {
        if (quit) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::lock_guard held(gameLock, std::adopt_lock);
    Game* game = job.game;
    SolverBoard now;
    if (game == nullptr || game->running != 1 || !ReadSolverBoard(*game, now) ||
        !(now == job.board)) {
        std::lock_guard lock(mutex);
        if (job.serial == moveSerial) {
            news.move = SolverNews::Move::None; // the board moved on meanwhile
        }
        return;
    }
    std::lock_guard lock(mutex);
    if (job.serial != moveSerial) {
        return;
    }
    news.move = SolverNews::Move::Shown;
    news.bestTotal = job.startScore + result.gain;
    news.bestExact = result.exact;
    const SolverSlot slot = result.line.front();
    game->hintColumn = slot.x;
    game->hintRow = slot.y;
    game->hintActive = 1;
    game->UpdateHover(0, 0);
    redrawRequested = 1;
    renderWake.Raise();
}

} // namespace game
