#include "shell/Music.h"

#include "audio/GameSounds.h"
#include "audio/MusicThread.h"

namespace shell {

void InstallEffectPlayer() {
    audio::InstallEffectPlayer();
}

void StartMusic() {
    audio::StartMusicPlayer();
}

bool MusicStarted() {
    return audio::MusicThreadStarted();
}

void EndMusic() {
    audio::ShutdownMusicPlayer();
}

} // namespace shell
