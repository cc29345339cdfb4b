#pragma once

// How the game asks for a sound effect ("take.wav", "gameover.wav",
// "winsound.wav"). The game core only names the file; the audio layer installs
// the player that actually plays it (and that honours soundEnabled). Until one
// is installed nothing is played.
namespace game {

using EffectSink = void (*)(const char* fileName);

void PlayEffect(const char* fileName);

// nullptr silences effects again.
void SetEffectPlayer(EffectSink player);

} // namespace game
