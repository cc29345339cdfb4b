// What happens when the connection to the X server breaks (the server ends,
// the session is logged out): Xlib cannot go on and, left to itself, calls
// exit(), which runs the process's destructors under the threads still
// drawing and following the mouse. The program ends here instead, after the
// owner's last words (the settings), without those destructors. Kept apart:
// the X11 headers define names (None, Status, ...) the rest of the layer must
// not see.
#include "WindowSystem.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<void (*)()> lastWords{nullptr};

// Any thread that talks to the server may be the one to find it gone (the
// window thread, the pointer's follower), and more than one may: the first
// ends the process, the others wait here until it has.
int OnConnectionLost(Display*) {
    static std::mutex ending;
    ending.lock();
    std::fputs("puzzle: the connection to the display was lost\n", stderr);
    if (void (*words)() = lastWords.exchange(nullptr)) {
        words();
    }
    std::fflush(nullptr);
    _exit(1);
}

} // namespace

void SetDisplayLostHandler(void (*handler)()) {
    lastWords = handler;
}

namespace detail {

void WatchDisplayConnection() {
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        XSetIOErrorHandler(OnConnectionLost);
    }
}

} // namespace detail

} // namespace platform
