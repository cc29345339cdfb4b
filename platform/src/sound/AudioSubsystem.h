#pragma once
// One reference to SDL's audio subsystem, held for as long as a device of
// ours is open. SDL counts these, so the window code and the sound code can
// each start and stop their own subsystems in any order.
#include <SDL.h>

namespace platform::sound {

class AudioSubsystem {
public:
    AudioSubsystem();
    ~AudioSubsystem();
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;

    bool Started() const { return started; }

private:
    bool started = false;
};

// An output device of ours that SDL feeds from a callback on its audio
// thread. It holds its own reference to the audio subsystem; closing it
// waits for a callback under way, so what the callback reads must outlive
// the device.
class CallbackDevice {
public:
    CallbackDevice() = default;
    ~CallbackDevice();
    CallbackDevice(const CallbackDevice&) = delete;
    CallbackDevice& operator=(const CallbackDevice&) = delete;

    // Opens the default device in exactly this format (no changes allowed:
    // SDL converts to whatever the hardware wants) with blocks of `samples`
    // frames, and starts it: feed runs from now on. False when the audio
    // subsystem or the device could not be started.
    bool Open(int rate, SDL_AudioFormat format, int channels, Uint16 samples,
              SDL_AudioCallback feed, void* user);

    SDL_AudioDeviceID Id() const { return id; }

private:
    AudioSubsystem audio;
    SDL_AudioDeviceID id = 0;
};

} // namespace platform::sound
