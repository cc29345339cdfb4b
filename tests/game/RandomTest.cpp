#include <gtest/gtest.h>

#include "game/GameClock.h"
#include "game/Random.h"

namespace {

std::uint32_t FixedTick() {
    return 7;
}

TEST(Random, FollowsTheLinearCongruentialSequenceFromOne) {
    game::SeedRandom(1);
    // state 1 -> 2745024 -> ...; results are bits 16 to 30 of each new state.
    std::uint32_t state = 1;
    for (int i = 0; i < 5; ++i) {
        state = state * 214013u + 2531011u;
        EXPECT_EQ(game::NextRandom(), static_cast<int>((state >> 16) & 0x7FFF));
    }
    game::SeedRandom(1);
    EXPECT_EQ(game::NextRandom(), 41); // the classic first value of this generator
    EXPECT_EQ(game::NextRandom(), 18467);
}

TEST(Random, MixedDrawAddsTheTickCountBeforeTheModulo) {
    game::SetClockSources(&FixedTick, &FixedTick);
    game::SeedRandom(1);
    EXPECT_EQ(game::MixedDraw(31), (41 + 7) % 31);
    EXPECT_EQ(game::RawDraw(7), 18467 % 7);
    game::SetClockSources(nullptr, nullptr);
}

} // namespace
