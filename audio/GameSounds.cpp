/*
 * Plays one effect file, resolving its name against the working folder.
 */
#include "audio/GameSounds.h"

#include "platform/Files.h"
#include "platform/SoundEffects.h"

namespace audio {

void PlayEffect(const char* fileName) {
    platform::PlaySoundFile(platform::InWorkingFolder(fileName).c_str());
}

} // namespace audio
