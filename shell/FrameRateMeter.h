#pragma once
// The frame-rate figure of the render loop: the mean of the last 100 frame
// durations, over fewer while fewer have been measured.
#include <array>
#include <cstdint>

namespace shell {

class FrameRateMeter {
public:
    FrameRateMeter() { durations.fill(emptyMark); }

    // Records the duration of one pass (milliseconds) and returns the new
    // figure: truncate(1000 / mean), or 0 while the mean is 0 ms.
    int Record(std::uint32_t milliseconds) {
        slot = (slot + 1) % kSlots;
        durations[slot] = milliseconds;
        double sum = 0;
        int count = 0;
        for (std::uint32_t d : durations) {
            if (d == emptyMark) {
                continue;
            }
            sum += d;
            ++count;
        }
        if (count == 0 || sum <= 0) {
            return 0;
        }
        return static_cast<int>(1000.0 / (sum / count));
    }

private:
    static constexpr int kSlots = 100;
    static constexpr std::uint32_t emptyMark = 0xFFFFFFFFu;
    std::array<std::uint32_t, kSlots> durations;
    int slot = 0;
};

} // namespace shell
