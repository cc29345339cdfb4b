// Any bytes as an effect file: the player plays it or refuses it, and never
// reads outside the file nor reserves memory the file only claims to need.
#include "fuzz/assets/InputFile.h"
#include "platform/SoundEffects.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A real device is not needed: the dummy one plays the converted sound.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::EffectPlayer player;
    player.Play(InputFile(data, size).c_str());
    return 0;
}
