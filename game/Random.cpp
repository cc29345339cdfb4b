/*
 * Draws come from one of two copies of the same step and bit selection: the shared randomState,
 * stepped atomically so any thread may draw, or a DealGenerator's own state, stepped with plain
 * arithmetic.
 */
#include "game/Random.h"

#include "game/GameClock.h"
#include "game/Globals.h"

namespace game {

int NextRandom() {
    // If another thread changed randomState between the load and the swap, the swap reloads old
    // and the step is retried, so no two draws use the same step.
    std::uint32_t old = randomState.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        next = old * 214013u + 2531011u;
    } while (!randomState.compare_exchange_weak(old, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

int RawDraw(int n) {
    return NextRandom() % n;
}

int MixedDraw(int n) {
    // The unsigned sum wraps instead of overflowing: a result of 5 plus a tick count of 1000, with
    // n of 7, gives 1005 % 7 = 4.
    std::uint32_t sum = static_cast<std::uint32_t>(NextRandom()) + TickCount();
    return static_cast<int>(sum % static_cast<std::uint32_t>(n));
}

void SeedRandom(std::uint32_t state) {
    randomState = state;
}

int DealGenerator::Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int DealGenerator::MixedDraw(int n) {
    std::uint32_t sum = static_cast<std::uint32_t>(Next()) + TickCount();
    return static_cast<int>(sum % static_cast<std::uint32_t>(n));
}

} // namespace game
