#pragma once

namespace shell {

// The shell's side of sound: installing the effect player for the game, and
// the music thread's start and end.

// Lets the game's effects ("take.wav", ...) reach the sound player while
// sound is switched on.
void InstallEffectPlayer();
// Render thread, first pass: creates the music stream and starts its thread
// when a sound device answered at start-up.
void StartMusic();
// True when the music thread was started (shutdown then waits for it).
bool MusicStarted();
// Close sequence, once quitRequested is set: the music thread stops resting.
void WakeMusic();
// After the music thread stopped: stop the music when it is on, join the
// thread and let the stream go; its sound device closes in passing.
void EndMusic();

} // namespace shell
