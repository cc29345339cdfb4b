#pragma once
// The game's sound effects ("take.wav", "gameover.wav", "winsound.wav").

namespace audio {

// Plays the WAV file (relative to the working folder) in the background. A
// new effect cuts off the one still playing; a missing file plays nothing.
// Whether sound is switched on is the caller's to check.
void PlayEffect(const char* fileName);

} // namespace audio
