// Turns SDL's events into the window messages the game's procedure expects.
#include "KeyTable.h"
#include "WindowSystem.h"

#include <chrono>
#include <csignal>
#include <string_view>

namespace platform {

namespace {

void Post(Window* window, MessageId id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
    detail::EnqueueMessage(Message{window, id, wParam, lParam});
}

void TrackPointer(Window& window, int x, int y) {
    detail::SetCursorScreenPosition(window.originX + x, window.originY + y);
}

std::uintptr_t ButtonState(const Window& window) {
    std::uintptr_t flags = window.buttons;
    SDL_Keymod mods = SDL_GetModState();
    if (mods & KMOD_SHIFT) {
        flags |= ButtonFlags::Shift;
    }
    if (mods & KMOD_CTRL) {
        flags |= ButtonFlags::Control;
    }
    return flags;
}

void OnWindowEvent(Window& window, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Post(&window, MessageId::Close);
        break;
    case SDL_WINDOWEVENT_MOVED:
        detail::SetWindowOrigin(window, event.data1, event.data2);
        Post(&window, MessageId::Move, 0, PackPoint(window.originX, window.originY));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        window.width = event.data1;
        window.height = event.data2;
        if (!window.minimized) {
            Post(&window, MessageId::Size, SizeKind::Restored, PackPoint(event.data1, event.data2));
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!window.minimized.exchange(true)) {
            Post(&window, MessageId::Size, SizeKind::Minimized, 0);
        }
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        if (window.minimized.exchange(false)) {
            Post(&window, MessageId::Size, SizeKind::Restored,
                 PackPoint(window.width, window.height));
            Post(&window, MessageId::EraseBackground);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Post(&window, MessageId::EraseBackground);
        detail::PresentFrame(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Post(&window, MessageId::SetFocus);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Post(&window, MessageId::KillFocus);
        break;
    case SDL_WINDOWEVENT_ENTER:
        Post(&window, MessageId::SetCursor, 0, 1);
        break;
    default:
        break;
    }
}

void OnButton(Window& window, const SDL_MouseButtonEvent& event) {
    TrackPointer(window, event.x, event.y);
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // SDL counts the clicks of a series; the second of each pair is the
    // double click, which arrives instead of its button-down, but only in a
    // window that asked for double clicks.
    bool doubleClick = window.doubleClicks && down && event.clicks >= 2 && event.clicks % 2 == 0;
    MessageId id;
    std::uint32_t flag;
    switch (event.button) {
    case SDL_BUTTON_LEFT:
        id = doubleClick ? MessageId::LeftButtonDoubleClick
                         : (down ? MessageId::LeftButtonDown : MessageId::LeftButtonUp);
        flag = ButtonFlags::Left;
        break;
    case SDL_BUTTON_RIGHT:
        id = doubleClick ? MessageId::RightButtonDoubleClick
                         : (down ? MessageId::RightButtonDown : MessageId::RightButtonUp);
        flag = ButtonFlags::Right;
        break;
    case SDL_BUTTON_MIDDLE:
        id = doubleClick ? MessageId::MiddleButtonDoubleClick
                         : (down ? MessageId::MiddleButtonDown : MessageId::MiddleButtonUp);
        flag = ButtonFlags::Middle;
        break;
    default:
        return;
    }
    if (down) {
        window.buttons |= flag;
    } else {
        window.buttons &= ~flag;
    }
    Post(&window, id, ButtonState(window), PackPoint(event.x, event.y));
}

void OnKey(Window& window, const SDL_KeyboardEvent& event) {
    std::uint32_t key = detail::VirtualKeyFromSdl(event.keysym.sym);
    if (key == 0) {
        return;
    }
    std::intptr_t flags = 1;
    if (event.keysym.mod & KMOD_ALT) {
        flags |= KeyFlags::AltDown;
    }
    if (event.keysym.mod & KMOD_CTRL) {
        flags |= KeyFlags::ControlDown;
    }
    if (event.keysym.mod & KMOD_SHIFT) {
        flags |= KeyFlags::ShiftDown;
    }
    if (event.repeat) {
        flags |= KeyFlags::WasDown;
    }
    Post(&window, event.type == SDL_KEYDOWN ? MessageId::KeyDown : MessageId::KeyUp, key, flags);
}

// One Character message per code point of the UTF-8 text.
void OnText(Window& window, const char* text) {
    if (SDL_GetModState() & KMOD_ALT) {
        return; // Alt+key is a shortcut, not typing
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        std::uint32_t code = *p;
        int extra = 0;
        if (code >= 0xF0) {
            code &= 0x07;
            extra = 3;
        } else if (code >= 0xE0) {
            code &= 0x0F;
            extra = 2;
        } else if (code >= 0xC0) {
            code &= 0x1F;
            extra = 1;
        } else if (code >= 0x80) {
            ++p; // a stray continuation byte
            continue;
        }
        ++p;
        bool whole = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        if (whole) {
            Post(&window, MessageId::Character, code);
        }
    }
}

std::uint32_t EventWindowId(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    default:
        return 0;
    }
}

void Translate(const SDL_Event& event) {
    if (event.type == detail::InjectedMessageEventType()) {
        auto* message = static_cast<Message*>(event.user.data1);
        if (message != nullptr && message->id == detail::kScriptResizeMessage) {
            Window* window = message->window;
            if (window != nullptr && window->alive && window->sdl) {
                SDL_SetWindowSize(window->sdl, PointX(message->lParam), PointY(message->lParam));
                // The new size is the window's before the script's next
                // command: its Size message goes ahead of what follows.
                int w = 0;
                int h = 0;
                SDL_GetWindowSize(window->sdl, &w, &h);
                if (w != window->width || h != window->height) {
                    window->width = w;
                    window->height = h;
                    Post(window, MessageId::Size, SizeKind::Restored, PackPoint(w, h));
                }
            }
            delete message;
            return;
        }
        if (message != nullptr) {
            if (message->window == nullptr || message->window->alive) {
                detail::EnqueueMessage(*message);
            }
            delete message;
        }
        return;
    }
    if (event.type == SDL_QUIT) {
        // SDL's own quit request: close the way the player would.
        if (WindowHandle main = GetMainWindow()) {
            Post(main, MessageId::Close);
        }
        return;
    }
    Window* window = detail::FindWindowBySdlId(EventWindowId(event));
    if (window == nullptr) {
        // Keys and text without a focused window (never seen in practice,
        // but X test tools can send them) go to the main window.
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT) {
            window = GetMainWindow();
        }
        if (window == nullptr) {
            return;
        }
    }
    switch (event.type) {
    case SDL_WINDOWEVENT:
        OnWindowEvent(*window, event.window);
        break;
    case SDL_MOUSEMOTION:
        TrackPointer(*window, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnButton(*window, event.button);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(*window, event.key);
        break;
    case SDL_TEXTINPUT:
        OnText(*window, event.text.text);
        break;
    default:
        break;
    }
}

// The termination signal caught last, 0 for none. Written by the handler,
// taken by the window thread.
volatile std::sig_atomic_t pendingSignal = 0;

void OnTerminationSignal(int number) {
    pendingSignal = number;
}

// A hang-up, an interrupt or a termination request closes the program the
// way the player would: the main window gets Close. Without a main window
// the signal does what it would have done uncaught.
void TakePendingSignal() {
    const int number = pendingSignal;
    if (number == 0) {
        return;
    }
    pendingSignal = 0;
    if (WindowHandle main = GetMainWindow()) {
        Post(main, MessageId::Close);
    } else {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
}

// Asking the X server for new events costs several system calls, and one
// pass of the message loop looks for messages three or four times (peek,
// get, wait). The server is asked at most once per this interval; events SDL
// already holds (those read while waiting, and those other threads posted)
// are taken on every call. SDL's wait asks the server itself before it
// sleeps, so input that arrives in between is never left lying.
constexpr auto kPumpInterval = std::chrono::milliseconds(1);

bool PumpDue() {
    static std::chrono::steady_clock::time_point lastPump;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump < kPumpInterval) {
        return false;
    }
    lastPump = now;
    return true;
}

} // namespace

namespace detail {

void CatchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A second signal while the program closes ends it at once.
    action.sa_flags = SA_RESETHAND;
    for (int number : {SIGHUP, SIGINT, SIGTERM}) {
        sigaction(number, &action, nullptr);
    }
}

void PumpWindowSystem() {
    if (!OnWindowThread()) {
        return;
    }
    TakePendingSignal();
    MakeWindowSurfaceAhead();
    if (PumpDue()) {
        SDL_PumpEvents();
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Translate(event);
    }
    PresentFrame(false);
}

} // namespace detail

} // namespace platform
