#include "shell/Music.h"

#include "audio/GameSounds.h"
#include "audio/MusicThread.h"
#include "game/EffectPlayer.h"
#include "game/Globals.h"

namespace shell {
namespace {

// The game's effects sound only while sound is switched on.
void PlayGameEffect(const char* fileName) {
    if (game::soundEnabled) {
        audio::PlayEffect(fileName);
    }
}

} // namespace

void InstallEffectPlayer() {
    game::SetEffectPlayer(&PlayGameEffect);
}

void StartMusic() {
    audio::StartMusicPlayer(
        {game::audioAvailable, game::musicEnabled, game::quitRequested, game::musicStopped});
}

bool MusicStarted() {
    return audio::MusicThreadStarted();
}

void WakeMusic() {
    audio::WakeMusicThread();
}

void EndMusic() {
    // The game is closing: nothing waits for the sound device to finish its
    // block.
    audio::ShutdownMusicPlayer(audio::DeviceClosing::InPassing);
}

} // namespace shell
