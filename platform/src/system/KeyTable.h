#pragma once
// Virtual keys and the SDL keys they stand for.
#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace platform::detail {

struct KeyEntry {
    const char* name; // as the input script spells it
    std::uint32_t virtualKey;
    SDL_Keycode sym;
    SDL_Scancode scancode;
};

// 0 for keys the game has no virtual key for.
std::uint32_t VirtualKeyFromSdl(SDL_Keycode sym);
// Case-insensitive; nullptr for an unknown name.
const KeyEntry* FindKeyByName(std::string_view name);
const KeyEntry* FindKeyByVirtualKey(std::uint32_t virtualKey);

} // namespace platform::detail
