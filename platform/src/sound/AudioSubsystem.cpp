#include "AudioSubsystem.h"

#include <SDL.h>

#include <mutex>

namespace platform::sound {
namespace {
// SDL's subsystem counters are not safe to touch from two threads at once;
// the music thread and the effect player may both start devices.
std::mutex subsystemLock;
} // namespace

AudioSubsystem::AudioSubsystem() {
    std::lock_guard lock(subsystemLock);
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

AudioSubsystem::~AudioSubsystem() {
    std::lock_guard lock(subsystemLock);
    // After a program-wide SDL_Quit there is nothing left to release.
    if (started && SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

} // namespace platform::sound
