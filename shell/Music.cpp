#include "shell/Music.h"

#include "audio/MusicThread.h"
#include "audio/SoundEffects.h"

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
