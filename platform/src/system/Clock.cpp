#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
std::uint32_t MillisecondsSinceBoot() {
    // steady_clock counts from boot on Linux: both clocks then behave like
    // system-wide clocks, not like per-process counters starting at zero.
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
} // namespace

std::uint32_t MultimediaTime() {
    return MillisecondsSinceBoot();
}

std::uint32_t TickCount() {
    return MillisecondsSinceBoot();
}

std::uint64_t WallClockNanoseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

void Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform
