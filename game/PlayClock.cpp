#include "game/PlayClock.h"

#include "game/GameClock.h"
#include "game/Globals.h"

namespace game {

std::uint32_t PlayClockNow() {
    return paused ? static_cast<std::uint32_t>(pauseStart) : MultimediaTime();
}

std::uint32_t PlayedMilliseconds() {
    if (playClockStopped) {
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

void StopPlayClock() {
    if (!playClockStopped) {
        playedAtStop = PlayedMilliseconds();
        playClockStopped = 1;
    }
}

void StartPlayClock() {
    if (playClockStopped) {
        SetPlayedMilliseconds(playedAtStop);
        playClockStopped = 0;
    }
}

void PausePlayClock() {
    if (!paused) {
        pauseStart = TickCount();
        paused = 1;
    }
}

void ResumePlayClock() {
    if (paused) {
        gameStartTime = gameStartTime + (TickCount() - pauseStart);
        paused = 0;
    }
}

} // namespace game
