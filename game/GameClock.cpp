/*
 * Routes the game's two millisecond clocks and its date through replaceable function pointers.
 * Each pointer is held in an atomic, so a source can be swapped while other threads read it. A
 * null source puts back the steady_clock or std::time default.
 */
#include "game/GameClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace game {
namespace {

std::uint32_t SteadyMilliseconds() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps only the low 32 bits of the millisecond count, so the reading wraps to zero
    // about every 49.7 days.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::int64_t StandardDate() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::atomic<ClockSource> multimediaSource{&SteadyMilliseconds};
std::atomic<ClockSource> tickSource{&SteadyMilliseconds};
std::atomic<DateSource> dateSource{&StandardDate};

} // namespace

std::uint32_t MultimediaTime() {
    return multimediaSource.load()();
}
std::uint32_t TickCount() {
    return tickSource.load()();
}

void SetClockSources(ClockSource multimedia, ClockSource tick) {
    multimediaSource = multimedia ? multimedia : &SteadyMilliseconds;
    tickSource = tick ? tick : &SteadyMilliseconds;
}

std::int64_t SecondsSince1970() {
    return dateSource.load()();
}

void SetDateSource(DateSource source) {
    dateSource = source ? source : &StandardDate;
}

} // namespace game
