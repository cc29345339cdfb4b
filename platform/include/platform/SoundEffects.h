#pragma once
// Short sound effects from WAV files, played in the background.
//
// There is no mixing: a new effect cuts off the one still playing. The file is
// read at each call (8 or 16-bit PCM, any rate, any channel count) and
// converted to the effect device's format. A file that is missing or cannot be
// decoded plays nothing and leaves a playing effect alone.
#include <memory>

namespace platform {

class EffectPlayer {
public:
    EffectPlayer();
    ~EffectPlayer();
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    // Returns at once; false when nothing will play (no file, a file that is
    // not a playable WAV, no sound device). The device is opened on the first
    // call; when that fails the player stays silent for good, so a machine
    // without sound does not pay for a failed open on every effect.
    bool Play(const char* fileName);
    bool IsPlaying() const;

private:
    struct Device;
    std::unique_ptr<Device> device;
    bool deviceFailed = false;
};

// The process-wide player, created on first use.
bool PlaySoundFile(const char* fileName);

} // namespace platform
