/*
 * Keeps one sound-effect callback in an atomic, so any thread may install or call it; PlayEffect
 * forwards to it only when one is set.
 */
#include "game/EffectPlayer.h"

#include <atomic>

namespace game {
namespace {
std::atomic<EffectSink> effectPlayer{nullptr};
}

void PlayEffect(const char* fileName) {
    if (EffectSink player = effectPlayer.load()) {
        player(fileName);
    }
}

void SetEffectPlayer(EffectSink player) {
    effectPlayer = player;
}

} // namespace game
