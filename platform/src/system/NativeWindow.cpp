// The window system's id of a window, kept apart: the X11 headers that come
// with it define names (None, Status, ...) the rest of the layer must not see.
#include "WindowSystem.h"

#include <SDL_syswm.h>

namespace platform {

std::uint64_t NativeWindowId(WindowHandle window) {
    if (!IsWindow(window) || window->sdl == nullptr) {
        return 0;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window->sdl, &info) != SDL_TRUE) {
        return 0;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return static_cast<std::uint64_t>(info.info.x11.window);
    }
#endif
    return 0;
}

} // namespace platform
