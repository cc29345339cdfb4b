#pragma once

#include <cstdint>

// The program's one random generator: a linear congruential generator,
// state = state * 214013 + 2531011 (mod 2^32), result = bits 16 to 30. It
// starts at 1 (its state is game::randomState, put back with the other
// shared values by ResetSharedState); the game seeds it once from the clock
// at start-up, so every run deals other boards, while tools and tests keep a
// known sequence.
namespace game {

int NextRandom(); // 0 to 32767

// Raw draw: result modulo n.
int RawDraw(int n);
// Mixed draw: (result + tick count) as an unsigned 32-bit sum, modulo n.
int MixedDraw(int n);

// Start-up, and tests and tools that need a known sequence.
void SeedRandom(std::uint32_t state);

// A generator of its own for one deal, with the program's rule and draw
// forms: a board dealt from the same seed is the same board, whatever other
// threads draw meanwhile.
class DealGenerator {
public:
    explicit DealGenerator(std::uint32_t seed) : state_(seed) {}
    int Next(); // 0 to 32767
    int RawDraw(int n) { return Next() % n; }
    int MixedDraw(int n);
    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_;
};

} // namespace game
