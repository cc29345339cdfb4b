/*
 * Copies text to and from the clipboard through SDL; before SDL's video starts, setting fails and
 * reading returns empty.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

#include <string>

namespace platform {

bool SetClipboardText(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    // SDL wants a terminated string, which a string_view need not end with.
    const std::string copy(text);
    return SDL_SetClipboardText(copy.c_str()) == 0;
}

std::string ClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() != SDL_TRUE) {
        return {};
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return {};
    }
    std::string copy(text);
    SDL_free(text);
    return copy;
}

} // namespace platform
