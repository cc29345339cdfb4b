#pragma once
// Millisecond clocks and sleeping.
//
// Both clocks count milliseconds from an arbitrary start in 32 bits and wrap
// around after about 49 days, so differences must be taken in unsigned
// arithmetic (now - then), never compared as absolute values.
#include <cstdint>

namespace platform {

// The multimedia clock: the game's time base (frame pacing, animation).
std::uint32_t MultimediaTime();

// The system tick count: the coarse clock used for play time and pauses.
std::uint32_t TickCount();

// The wall clock: nanoseconds since 1970 (UTC). It may jump when the system's
// time is set: the game seeds its random numbers from it and dates its hall
// of fame entries.
std::uint64_t WallClockNanoseconds();

// Suspends the calling thread for at least `milliseconds`.
void Sleep(std::uint32_t milliseconds);

} // namespace platform
