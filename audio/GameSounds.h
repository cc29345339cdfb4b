#pragma once
// The game's sound effects ("take.wav", "gameover.wav", "winsound.wav").

namespace audio {

// Plays the WAV file (relative to the working folder) in the background
// when soundEnabled is set; otherwise does nothing. A new effect cuts off
// the one still playing; a missing file plays nothing.
void PlayEffect(const char* fileName);

// Makes PlayEffect the game's effect player (game::SetEffectPlayer).
void InstallEffectPlayer();

} // namespace audio
