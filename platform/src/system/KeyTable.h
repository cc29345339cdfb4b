#pragma once
// Virtual keys and the SDL keys they stand for.
#include <SDL.h>

#include <cstddef>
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
// A key with its modifiers as the input script spells it: "ctrl+shift+z",
// "alt+Return", "Left" (prefixes ctrl or control, shift, alt; any case).
// `modifiers` gets KeyFlags::ControlDown, ShiftDown and AltDown. False, with
// the outputs alone, for an unknown key or prefix.
bool ParseKeyChord(std::string_view text, const KeyEntry*& key, std::intptr_t& modifiers);

} // namespace platform::detail
