/*
 * Plays a named sound file from the working folder while sound is enabled, and hands that function
 * to the game as its effect player.
 */
#include "audio/SoundEffects.h"

#include "game/EffectPlayer.h"
#include "game/Globals.h"
#include "game/WorkingFolder.h"
#include "platform/SoundEffects.h"

namespace audio {

void PlayEffect(const char* fileName) {
    if (game::soundEnabled) {
        platform::PlaySoundFile(game::InWorkingFolder(fileName).c_str());
    }
}

void InstallEffectPlayer() {
    game::SetEffectPlayer(&PlayEffect);
}

} // namespace audio
