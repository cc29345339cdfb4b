// Whether the player is at the board. Time played counts only then: the
// clock stands while the options or hall-of-fame screen covers the board,
// while the window is minimised and while it has lost the focus; meanwhile
// the game ticks stand too, so nothing new happens on the board until the
// player is back.
#include "shell/Application.h"

#include "game/Globals.h"
#include "game/PlayClock.h"

#include <mutex>

namespace shell {

namespace {

// User-interface thread only.
bool minimised = false;
bool unfocused = false;

// The frame reads the clock under gameLock; the lock is taken only when a
// hold changes.
void Hold(game::PlayClockHold reason, bool held) {
    if (game::PlayClockHeld(reason) != held) {
        std::lock_guard lock(game::gameLock);
        game::HoldPlayClock(reason, held);
    }
}

} // namespace

void OnWindowMinimised(bool isMinimised) {
    minimised = isMinimised;
}

void OnWindowFocus(bool focused) {
    unfocused = !focused;
}

void OnPlayerInput() {
    // A press or a key reaches the game window: the player is at it, even
    // where no window manager handed it the focus back.
    unfocused = false;
}

bool PlayerAway() {
    return minimised || unfocused;
}

bool ScreenCoversBoard() {
    return game::optionsShown || game::hallOfFameShown;
}

void SyncPlayClockHolds() {
    Hold(game::kHoldCovered, ScreenCoversBoard());
    Hold(game::kHoldAway, PlayerAway());
}

} // namespace shell
