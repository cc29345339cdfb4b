/*
 * Holds process-wide state shared by all surfaces: a loss generation counter, a video-memory
 * budget with its running total, and a count of simulated busy-blitter spells. The budget is read
 * from an environment variable on first use unless SetVideoMemoryBudget has already set it. The
 * budget fields are only touched under budgetMutex, while the counters are atomic.
 */
#include "SurfaceState.h"

#include "platform/VideoDevice.h"
#include "platform/testing/BusyBlitter.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {
namespace {

constexpr std::int64_t kDefaultBudget = 64ll * 1024 * 1024;

std::atomic<std::uint64_t> lossGeneration{0};
std::atomic<int> busySpells{0};
std::mutex budgetMutex;
// budgetRead, budget and inUse are guarded by budgetMutex.
bool budgetRead = false;
std::int64_t budget = kDefaultBudget;
std::int64_t inUse = 0;

// "123", "64K", "96M", "1G"; anything else: the default.
std::int64_t ParseBudget(const char* text) {
    // Example: "96m" gives 96 digits-value with suffix M, so 96<<20 = 100663296. "1.5G" has a
    // three-character suffix and falls back to the default.
    if (text == nullptr || *text == '\0') {
        return kDefaultBudget;
    }
    std::string s(text);
    std::size_t digits = 0;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) {
        ++digits;
    }
    // At most 12 digits keeps the value within range for stoll.
    if (digits == 0 || digits > 12) {
        return kDefaultBudget;
    }
    std::int64_t value = std::stoll(s.substr(0, digits));
    const std::string suffix = s.substr(digits);
    if (suffix.empty()) {
        return value;
    }
    if (suffix.size() != 1) {
        return kDefaultBudget;
    }
    switch (std::toupper(static_cast<unsigned char>(suffix[0]))) {
    case 'K':
        return value << 10;
    case 'M':
        return value << 20;
    case 'G':
        return value << 30;
    default:
        return kDefaultBudget;
    }
}

// Callers must already hold budgetMutex.
void ReadBudgetOnce() {
    if (!budgetRead) {
        budgetRead = true;
        budget = ParseBudget(std::getenv("PUZZLE_VIDEO_MEMORY"));
    }
}

} // namespace

namespace surface_state {

std::uint64_t LossGeneration() {
    return lossGeneration.load();
}

std::int64_t Budget() {
    std::lock_guard lock(budgetMutex);
    ReadBudgetOnce();
    return budget;
}

bool Reserve(std::int64_t bytes) {
    std::lock_guard lock(budgetMutex);
    ReadBudgetOnce();
    // A request that exactly uses up the remaining budget succeeds.
    if (bytes < 0 || inUse + bytes > budget) {
        return false;
    }
    inUse += bytes;
    return true;
}

void GiveBack(std::int64_t bytes) {
    std::lock_guard lock(budgetMutex);
    inUse -= bytes;
}

// Each call that returns true uses up one spell; racing callers cannot use up the same spell
// twice.
bool BlitterBusy() {
    int left = busySpells.load();
    while (left > 0) {
        if (busySpells.compare_exchange_weak(left, left - 1)) {
            return true;
        }
    }
    return false;
}

} // namespace surface_state

// Marking the budget as read means the environment is never consulted afterward. Existing
// reservations stay, even above the new budget.
void SetVideoMemoryBudget(std::int64_t bytes) {
    std::lock_guard lock(budgetMutex);
    budgetRead = true;
    budget = bytes < 0 ? 0 : bytes;
}

std::int64_t VideoMemoryInUse() {
    std::lock_guard lock(budgetMutex);
    return inUse;
}

void MarkAllSurfacesLost() {
    lossGeneration.fetch_add(1);
}

void SimulateBusyBlitter(int times) {
    busySpells.store(times < 0 ? 0 : times);
}

} // namespace platform
