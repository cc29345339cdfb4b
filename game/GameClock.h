#pragma once

#include <cstdint>

// The game's two millisecond clocks: the multimedia clock (game start, play
// time) and the tick count (added into mixed random draws, pauses). Both are
// unsigned 32-bit readings that wrap like the system counters they stand for.
// By default both read std::chrono::steady_clock; the program may install the
// platform clock, and tests and tools install fixed values.
namespace game {

using ClockSource = std::uint32_t (*)();

std::uint32_t MultimediaTime();
std::uint32_t TickCount();

// nullptr puts the default back.
void SetClockSources(ClockSource multimedia, ClockSource tick);

// The date for the hall of fame: seconds since 1970 (UTC). By default
// std::time; the program installs the platform's wall clock.
using DateSource = std::int64_t (*)();

std::int64_t SecondsSince1970();

// nullptr puts the default back.
void SetDateSource(DateSource source);

} // namespace game
