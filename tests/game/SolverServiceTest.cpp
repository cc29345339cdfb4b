// The solver's service on its thread: par for the dealt board once the game
// is over, and the best move on the second press of Hint.
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "GameFixture.h"
#include "PlainSolver.h"
#include "game/SolverService.h"

namespace {

using namespace plainsolver;

class SolverAtPlay : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::theSolverService = std::make_unique<game::SolverService>(5000, 5000);
    }
    void TearDown() override {
        game::theSolverService.reset();
        GameFixture::TearDown();
    }

    // Polls the news until `ready` holds; the service's thread may touch the
    // game meanwhile, so the game is read under gameLock only.
    game::SolverNews WaitFor(const std::function<bool(const game::SolverNews&)>& ready) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        game::SolverNews news = game::theSolverService->News();
        while (!ready(news) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            news = game::theSolverService->News();
        }
        EXPECT_TRUE(ready(news)) << "gave up waiting for the solver";
        return news;
    }

    // Clicks groups, largest first, until none is left.
    void PlayLargestGroups() {
        std::lock_guard lock(game::gameLock);
        while (game->running == 1 && game->FindBestGroup()) {
            Click(game->hintColumn, game->hintRow);
            game::boardChanged = 0;
        }
    }
};

TEST_F(SolverAtPlay, ParOfTheDealtBoardStaysWithTheGameThatEnded) {
    game::SeedRandom(5);
    Picture dealt;
    {
        std::lock_guard lock(game::gameLock);
        Deal(6, 4, 3);
        dealt = Kinds();
    }
    PlayLargestGroups();
    int score, result;
    {
        std::lock_guard lock(game::gameLock);
        score = game->score;
        result = game->ResolveGameEnd("Game Over!   "); // a stuck game deals the next board
    }
    ASSERT_NE(result, 0);
    const game::SolverNews news = WaitFor([](const auto& n) { return n.parKnown; });
    EXPECT_TRUE(news.ended);
    EXPECT_EQ(news.endedScore, score);
    EXPECT_TRUE(news.parExact);
    EXPECT_EQ(news.par, BestByTryingEverything(dealt, {1, 3}));
    EXPECT_GE(news.par, score);
}

TEST_F(SolverAtPlay, SecondHintShowsAMoveOfABestLine) {
    game::SeedRandom(9);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Picture before;
        {
            std::lock_guard lock(game::gameLock);
            if (round == 0) {
                Deal(6, 5, 3);
            } else {
                // Off the par line: the position is solved afresh.
                game->FindBestGroup();
                Click(game->hintColumn, game->hintRow);
                game::boardChanged = 0;
            }
            before = Kinds();
            game->ShowHint();
            game->ShowHint();
        }
        const game::SolverNews news =
            WaitFor([](const auto& n) { return n.move == game::SolverNews::Move::Shown; });
        std::lock_guard lock(game::gameLock);
        const std::int64_t best = BestByTryingEverything(before, {1, 3});
        EXPECT_EQ(news.bestTotal, game->score + best);
        EXPECT_TRUE(news.bestExact);
        ASSERT_TRUE(game->hintActive);
        Picture after = before;
        const int size = TakeGroup(after, game->hintColumn, game->hintRow);
        ASSERT_GT(size, 0);
        EXPECT_EQ(game::RemovalPoints(size, {1, 3}) + BestByTryingEverything(after, {1, 3}), best);
    }
}

} // namespace
