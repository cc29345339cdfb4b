#include "KeyTable.h"

#include "platform/Messages.h"

#include <array>
#include <cctype>

namespace platform::detail {

namespace {

constexpr std::array kNamedKeys{
    KeyEntry{"Pause", VirtualKey::Pause, SDLK_PAUSE, SDL_SCANCODE_PAUSE},
    KeyEntry{"Escape", VirtualKey::Escape, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    KeyEntry{"Return", VirtualKey::Return, SDLK_RETURN, SDL_SCANCODE_RETURN},
    KeyEntry{"Enter", VirtualKey::Return, SDLK_RETURN, SDL_SCANCODE_RETURN},
    KeyEntry{"Backspace", VirtualKey::Back, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
    KeyEntry{"Tab", VirtualKey::Tab, SDLK_TAB, SDL_SCANCODE_TAB},
    KeyEntry{"Space", VirtualKey::Space, SDLK_SPACE, SDL_SCANCODE_SPACE},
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

// Letters and digits are named by their character; their virtual keys are
// their upper-case ASCII codes.
constexpr std::size_t kCharacterKeyCount = 26 + 10;
constexpr auto kCharacterNames = [] {
    std::array<std::array<char, 2>, kCharacterKeyCount> names{};
    for (std::size_t i = 0; i < 26; ++i) {
        names[i] = {static_cast<char>('A' + i), '\0'};
    }
    for (std::size_t i = 0; i < 10; ++i) {
        names[26 + i] = {static_cast<char>('0' + i), '\0'};
    }
    return names;
}();
constexpr auto kCharacterKeys = [] {
    std::array<KeyEntry, kCharacterKeyCount> keys{};
    for (std::size_t i = 0; i < 26; ++i) {
        keys[i] = KeyEntry{kCharacterNames[i].data(), static_cast<std::uint32_t>('A' + i),
                           static_cast<SDL_Keycode>(SDLK_a + i),
                           static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)};
    }
    // The digit row runs 1 to 9, then 0.
    for (std::size_t i = 0; i < 10; ++i) {
        keys[26 + i] =
            KeyEntry{kCharacterNames[26 + i].data(), static_cast<std::uint32_t>('0' + i),
                     static_cast<SDL_Keycode>(SDLK_0 + i),
                     i == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (i - 1))};
    }
    return keys;
}();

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

// The first key of the named ones, then of the letters and digits, that
// matches.
template <typename Matches> const KeyEntry* FindKey(Matches matches) {
    for (const KeyEntry& entry : kNamedKeys) {
        if (matches(entry)) {
            return &entry;
        }
    }
    for (const KeyEntry& entry : kCharacterKeys) {
        if (matches(entry)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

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

const KeyEntry* FindKeyByName(std::string_view name) {
    return FindKey([name](const KeyEntry& entry) { return SameName(entry.name, name); });
}

const KeyEntry* FindKeyByVirtualKey(std::uint32_t virtualKey) {
    return FindKey([virtualKey](const KeyEntry& entry) { return entry.virtualKey == virtualKey; });
}

} // namespace platform::detail
