#pragma once

#include <cstdint>

// How long the current game has been played. The reading is always whole
// milliseconds, never below zero and never wrapped: pauses do not count,
// and the clock stands still once the game has ended and while a dealt game
// waits for the player, and while the player is away from the board (see
// HoldPlayClock). The time shown, saved and entered in the hall of fame all
// come from here.
namespace game {

// The clock reading play time is measured against: the multimedia clock,
// or while paused the moment the pause began.
std::uint32_t PlayClockNow();
// Milliseconds played in the current game.
std::uint32_t PlayedMilliseconds();

// A new deal: counting starts from zero now.
void RestartPlayClock();
// Sets the time played (a restored game). A stopped clock takes the value
// and stays stopped.
void SetPlayedMilliseconds(std::uint32_t played);
// The time stays as it is until StartPlayClock.
void StopPlayClock();
// Counts on from where the clock stopped; nothing when it runs.
void StartPlayClock();

// The Pause key, the pause command and the message box's ok button: the
// paused span is left out of the play time.
void PausePlayClock();
void ResumePlayClock();

// Why the clock stands while the game itself is not over: the player is not
// at the board. Each reason is set and cleared on its own; the clock counts
// on, from where it stood, once none is left (and it is neither stopped nor
// paused). A new deal or a loaded game while held sets the time it counts
// on from.
enum PlayClockHold : std::uint8_t {
    kHoldCovered = 1, // a screen covers the board (options, hall of fame)
    kHoldAway = 2,    // the window is minimised or not focused
};
void HoldPlayClock(PlayClockHold reason, bool held);
bool PlayClockHeld(PlayClockHold reason);

} // namespace game
