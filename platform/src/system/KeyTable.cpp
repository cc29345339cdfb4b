/*
 * Maps between the game's virtual key numbers, SDL keycodes and scancodes, and the key names an
 * input script writes. It keeps two tables: a fixed table of named keys, and a table of 36 letters
 * and digits built on first use. Lookups by name or by virtual key scan the named table first and
 * return the first match, so that table wins wherever an entry appears twice. ParseKeyChord strips
 * modifier prefixes and then looks up the rest by name, while VirtualKeyFromSdl converts from an
 * SDL keycode with no table.
 */
#include "KeyTable.h"

#include "platform/Messages.h"

#include <array>
#include <cctype>

namespace platform::detail {

namespace {

// "Return" and "Enter" share VirtualKey::Return, so a lookup by virtual key always finds "Return",
// the earlier entry. The F keys count up from VirtualKey::F1, matching the range arithmetic in
// VirtualKeyFromSdl.
constexpr std::array kNamedKeys{
    KeyEntry{"Pause", VirtualKey::Pause, SDLK_PAUSE, SDL_SCANCODE_PAUSE},
    KeyEntry{"Escape", VirtualKey::Escape, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    KeyEntry{"Return", VirtualKey::Return, SDLK_RETURN, SDL_SCANCODE_RETURN},
    KeyEntry{"Enter", VirtualKey::Return, SDLK_RETURN, SDL_SCANCODE_RETURN},
    KeyEntry{"Backspace", VirtualKey::Back, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
    KeyEntry{"Tab", VirtualKey::Tab, SDLK_TAB, SDL_SCANCODE_TAB},
    KeyEntry{"Space", VirtualKey::Space, SDLK_SPACE, SDL_SCANCODE_SPACE},
    KeyEntry{"Left", VirtualKey::Left, SDLK_LEFT, SDL_SCANCODE_LEFT},
    KeyEntry{"Right", VirtualKey::Right, SDLK_RIGHT, SDL_SCANCODE_RIGHT},
    KeyEntry{"Up", VirtualKey::Up, SDLK_UP, SDL_SCANCODE_UP},
    KeyEntry{"Down", VirtualKey::Down, SDLK_DOWN, SDL_SCANCODE_DOWN},
    KeyEntry{"Home", VirtualKey::Home, SDLK_HOME, SDL_SCANCODE_HOME},
    KeyEntry{"End", VirtualKey::End, SDLK_END, SDL_SCANCODE_END},
    KeyEntry{"PageUp", VirtualKey::PageUp, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP},
    KeyEntry{"PageDown", VirtualKey::PageDown, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
    KeyEntry{"Insert", VirtualKey::Insert, SDLK_INSERT, SDL_SCANCODE_INSERT},
    KeyEntry{"Delete", VirtualKey::Delete, SDLK_DELETE, SDL_SCANCODE_DELETE},
    KeyEntry{"F1", VirtualKey::F1 + 0, SDLK_F1, SDL_SCANCODE_F1},
    KeyEntry{"F2", VirtualKey::F1 + 1, SDLK_F2, SDL_SCANCODE_F2},
    KeyEntry{"F3", VirtualKey::F1 + 2, SDLK_F3, SDL_SCANCODE_F3},
    KeyEntry{"F4", VirtualKey::F1 + 3, SDLK_F4, SDL_SCANCODE_F4},
    KeyEntry{"F5", VirtualKey::F1 + 4, SDLK_F5, SDL_SCANCODE_F5},
    KeyEntry{"F6", VirtualKey::F1 + 5, SDLK_F6, SDL_SCANCODE_F6},
    KeyEntry{"F7", VirtualKey::F1 + 6, SDLK_F7, SDL_SCANCODE_F7},
    KeyEntry{"F8", VirtualKey::F1 + 7, SDLK_F8, SDL_SCANCODE_F8},
    KeyEntry{"F9", VirtualKey::F1 + 8, SDLK_F9, SDL_SCANCODE_F9},
    KeyEntry{"F10", VirtualKey::F1 + 9, SDLK_F10, SDL_SCANCODE_F10},
    KeyEntry{"F11", VirtualKey::F1 + 10, SDLK_F11, SDL_SCANCODE_F11},
    KeyEntry{"F12", VirtualKey::F1 + 11, SDLK_F12, SDL_SCANCODE_F12},
};

// The letter and digit keys, named by their character ("A" or "a", "7").
struct CharacterKeys {
    // Each entry's name points into `names` of the same object, so a copy would still point into
    // the original. The single static instance from TheCharacterKeys keeps those pointers valid.
    std::array<KeyEntry, 36> entries{};
    std::array<std::array<char, 2>, 36> names{};

    CharacterKeys() {
        for (int i = 0; i < 36; ++i) {
            const bool letter = i < 26;
            const int n = letter ? i : i - 26;
            // Indices 0–25 are letters and 26–35 are digits; for example, i = 28 gives n = 2 and
            // the name "2".
            names[i] = {static_cast<char>(letter ? 'A' + n : '0' + n), '\0'};
            // The virtual key is the uppercase character code, so 'A' is 65. SDL numbers the digit
            // scancodes 1 through 9 and then 0, so n = 0 takes SDL_SCANCODE_0 and n = 3 takes
            // SDL_SCANCODE_1 + 2.
            entries[i] = KeyEntry{names[i].data(), static_cast<std::uint32_t>(names[i][0]),
                                  static_cast<SDL_Keycode>(letter ? SDLK_a + n : SDLK_0 + n),
                                  static_cast<SDL_Scancode>(
                                      letter ? SDL_SCANCODE_A + n
                                             : (n == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + n - 1))};
        }
    }
};

// A function-local static is built on the first call, and C++ makes that initialisation
// thread-safe.
const CharacterKeys& TheCharacterKeys() {
    static const CharacterKeys keys;
    return keys;
}

// Compares byte by byte, ignoring case; the cast to unsigned char keeps std::tolower defined for
// negative char values. Two empty names compare equal.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// Letters come back uppercase, so SDLK_c gives 'C'. Keypad Enter merges with Return, and the left
// and right variants of Shift, Control and Alt merge into one key each.
std::uint32_t VirtualKeyFromSdl(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<std::uint32_t>('A' + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<std::uint32_t>('0' + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return VirtualKey::F1 + static_cast<std::uint32_t>(sym - SDLK_F1);
    }
    switch (sym) {
    case SDLK_BACKSPACE:
        return VirtualKey::Back;
    case SDLK_TAB:
        return VirtualKey::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VirtualKey::Return;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VirtualKey::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VirtualKey::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return VirtualKey::Alt;
    case SDLK_PAUSE:
        return VirtualKey::Pause;
    case SDLK_ESCAPE:
        return VirtualKey::Escape;
    case SDLK_SPACE:
        return VirtualKey::Space;
    case SDLK_PAGEUP:
        return VirtualKey::PageUp;
    case SDLK_PAGEDOWN:
        return VirtualKey::PageDown;
    case SDLK_END:
        return VirtualKey::End;
    case SDLK_HOME:
        return VirtualKey::Home;
    case SDLK_LEFT:
        return VirtualKey::Left;
    case SDLK_UP:
        return VirtualKey::Up;
    case SDLK_RIGHT:
        return VirtualKey::Right;
    case SDLK_DOWN:
        return VirtualKey::Down;
    case SDLK_INSERT:
        return VirtualKey::Insert;
    case SDLK_DELETE:
        return VirtualKey::Delete;
    case SDLK_SLASH:
    case SDLK_QUESTION:
        return VirtualKey::Slash;
    default:
        return 0;
    }
}

// Matching ignores case, so "a" finds the "A" entry.
const KeyEntry* FindKeyByName(std::string_view name) {
    for (const KeyEntry& entry : kNamedKeys) {
        if (SameName(entry.name, name)) {
            return &entry;
        }
    }
    for (const KeyEntry& entry : TheCharacterKeys().entries) {
        if (SameName(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

// Returns the first match, so the "Enter" entry is never returned.
const KeyEntry* FindKeyByVirtualKey(std::uint32_t virtualKey) {
    for (const KeyEntry& entry : kNamedKeys) {
        if (entry.virtualKey == virtualKey) {
            return &entry;
        }
    }
    for (const KeyEntry& entry : TheCharacterKeys().entries) {
        if (entry.virtualKey == virtualKey) {
            return &entry;
        }
    }
    return nullptr;
}

// Trace for "ctrl+shift+z": the prefixes set ControlDown and ShiftDown, then "z" finds "Z". A
// repeated prefix only sets the same bit again. An empty prefix, as in "+a", is not a known
// modifier and fails.
bool ParseKeyChord(std::string_view text, const KeyEntry*& key, std::intptr_t& modifiers) {
    std::intptr_t mods = 0;
    for (;;) {
        const std::size_t plus = text.find('+');
        // A '+' at the very end stops the splitting, so "ctrl++" keeps "+" as the key name. No
        // entry is named "+", so the parse fails.
        if (plus == std::string_view::npos || plus + 1 == text.size()) {
            break;
        }
        const std::string_view prefix = text.substr(0, plus);
        if (SameName(prefix, "ctrl") || SameName(prefix, "control")) {
            mods |= KeyFlags::ControlDown;
        } else if (SameName(prefix, "shift")) {
            mods |= KeyFlags::ShiftDown;
        } else if (SameName(prefix, "alt")) {
            mods |= KeyFlags::AltDown;
        } else {
            return false;
        }
        text.remove_prefix(plus + 1);
    }
    // The outputs are written only after the key is found, so on failure the caller's values are
    // unchanged.
    const KeyEntry* found = FindKeyByName(text);
    if (found == nullptr) {
        return false;
    }
    key = found;
    modifiers = mods;
    return true;
}

} // namespace platform::detail
