/*
 * Checks for a usable default audio output by opening it briefly, and frees SDL's per-thread
 * storage for a thread that used sound.
 */
#include "platform/SoundDevice.h"

#include "AudioSubsystem.h"

#include <SDL.h>

namespace platform {

bool ProbeSoundDevice() {
    sound::AudioSubsystem audio;
    if (!audio.Started()) {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (id == 0) {
        return false;
    }
    SDL_CloseAudioDevice(id);
    return true;
}

void ReleaseSoundThreadState() {
    SDL_TLSCleanup();
}

} // namespace platform
