#pragma once
// One reference to SDL's audio subsystem, held for as long as a device of
// ours is open. SDL counts these, so the window code and the sound code can
// each start and stop their own subsystems in any order.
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

} // namespace platform::sound
