#include "game/PlayClock.h"

#include "game/GameClock.h"
#include "game/Globals.h"

namespace game {
namespace {

// Stopping and starting, pausing and resuming: the change is made only when
// the flag is not at `to` already, then the flag is set.
template <typename Change> void SetOnce(AtomicFlag& flag, std::uint8_t to, Change change) {
    if (flag != to) {
        change();
        flag = to;
    }
}

} // namespace

std::uint32_t PlayClockNow() {
    return paused ? static_cast<std::uint32_t>(pauseStart) : MultimediaTime();
}

std::uint32_t PlayedMilliseconds() {
    if (playClockStopped || playClockHolds) {
        return playedAtStop;
    }
    // A difference of wrapping clock readings, read as signed: a start in
    // the future (a clock set back) shows zero, not 1193 hours.
    const auto played = static_cast<std::int32_t>(PlayClockNow() - pausedTotal - gameStartTime);
    return played > 0 ? static_cast<std::uint32_t>(played) : 0u;
}

void RestartPlayClock() {
    playClockStopped = 0;
    SetPlayedMilliseconds(0);
}

void SetPlayedMilliseconds(std::uint32_t played) {
    // Measured against the paused moment while paused, so that resuming
    // leaves out the pause once, as for any other game.
    pausedTotal = 0;
    gameStartTime = PlayClockNow() - played;
    playedAtStop = played;
}

// Stopped and held both keep the time in playedAtStop: it is taken when the
// first of them begins and counted on from when the last ends.
void StopPlayClock() {
    SetOnce(playClockStopped, 1, [] {
        if (!playClockHolds) {
            playedAtStop = PlayedMilliseconds();
        }
    });
}

void StartPlayClock() {
    SetOnce(playClockStopped, 0, [] {
        if (!playClockHolds) {
            SetPlayedMilliseconds(playedAtStop);
        }
    });
}

void HoldPlayClock(PlayClockHold reason, bool held) {
    const std::uint8_t before = playClockHolds;
    const auto after = static_cast<std::uint8_t>(held ? before | reason : before & ~reason);
    if (after == before) {
        return;
    }
    if (!playClockStopped && before == 0) {
        playedAtStop = PlayedMilliseconds();
    }
    playClockHolds = after;
    if (!playClockStopped && after == 0) {
        SetPlayedMilliseconds(playedAtStop);
    }
}

bool PlayClockHeld(PlayClockHold reason) {
    return (playClockHolds & reason) != 0;
}

void PausePlayClock() {
    SetOnce(paused, 1, [] { pauseStart = TickCount(); });
}

void ResumePlayClock() {
    SetOnce(paused, 0, [] { gameStartTime = gameStartTime + (TickCount() - pauseStart); });
}

} // namespace game
