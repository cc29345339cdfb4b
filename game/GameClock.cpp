#include "game/GameClock.h"

#include <atomic>
#include <chrono>

namespace game {
namespace {

std::uint32_t SteadyMilliseconds() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::atomic<ClockSource> multimediaSource{&SteadyMilliseconds};
std::atomic<ClockSource> tickSource{&SteadyMilliseconds};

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

} // namespace game
