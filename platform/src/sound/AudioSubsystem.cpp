#include "AudioSubsystem.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <mutex>

namespace platform::sound {
namespace {
// SDL's subsystem counters are not safe to touch from two threads at once;
// the music thread and the effect player may both start devices.
std::mutex subsystemLock;

// ALSA writes every failed probe to standard error ("cannot find card '0'",
// "Unknown PCM default"); on a machine without a sound device the game just
// plays silently, so those lines say nothing the player needs.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
} // namespace

AudioSubsystem::AudioSubsystem() {
    std::lock_guard lock(subsystemLock);
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(QuietAlsa); });
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

AudioSubsystem::~AudioSubsystem() {
    std::lock_guard lock(subsystemLock);
    // After a program-wide SDL_Quit there is nothing left to release.
    if (started && SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

CallbackDevice::~CallbackDevice() {
    if (id != 0) {
        SDL_CloseAudioDevice(id);
    }
}

bool CallbackDevice::Open(int rate, SDL_AudioFormat format, int channels, Uint16 samples,
                          SDL_AudioCallback feed, void* user) {
    if (!audio.Started()) {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = format;
    want.channels = static_cast<Uint8>(channels);
    want.samples = samples;
    want.callback = feed;
    want.userdata = user;
    id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        return false;
    }
    SDL_PauseAudioDevice(id, 0);
    return true;
}

} // namespace platform::sound
