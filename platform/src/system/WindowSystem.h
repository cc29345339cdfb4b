#pragma once
// What the window half of the platform layer shares between its files.
#include "platform/Window.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace platform {

struct Window {
    std::string className;
    WindowProc procedure = nullptr;
    bool doubleClicks = false; // from its class
    SDL_Window* sdl = nullptr;
    std::uint32_t sdlId = 0;
    std::atomic<bool> alive{true};
    // Client origin in screen coordinates and client size; written by the
    // window's thread, read by any.
    std::atomic<int> originX{0};
    std::atomic<int> originY{0};
    std::atomic<int> width{0};
    std::atomic<int> height{0};
    std::atomic<bool> minimized{false};
    bool shownOnce = false;
    bool framed = false;       // an ordinary window in the window manager's frame
    std::uint32_t buttons = 0; // ButtonFlags of the buttons held down
};

namespace detail {

// Starts SDL's video on the calling thread, which becomes the window thread.
bool EnsureVideo();
bool VideoReady();
bool OnWindowThread();
// The SDL event type that carries a heap-allocated Message into the queue
// in order with real input (the input script uses it).
std::uint32_t InjectedMessageEventType();
// Wakes the window thread if it waits for messages. Any thread.
void WakeWindowThread();

// Catches SIGHUP, SIGINT and SIGTERM; the window thread's next pass turns
// one into Close for the main window.
void CatchTerminationSignals();
// Ends the process cleanly when the X connection breaks (X11 only).
void WatchDisplayConnection();

// Window thread: moves what SDL has into the message queue and shows the
// latest frame.
void PumpWindowSystem();
Window* FindWindowBySdlId(std::uint32_t id);

void EnqueueMessage(const Message& message, bool atFront = false);
// A message the input script sends behind its input (wParam: its number).
// The window thread takes it off the queue, without dispatching it, once
// every message before it was dispatched; ScriptMarkTaken then answers its
// number. Any thread.
inline constexpr MessageId kScriptMarkMessage = static_cast<MessageId>(0x3FF);
// The input script's `resize`: the window thread gives the window the client
// size packed in lParam, as the player dragging its frame would.
inline constexpr MessageId kScriptResizeMessage = static_cast<MessageId>(0x3FE);
std::uintptr_t ScriptMarkTaken();
void ForgetTimersOf(WindowHandle window);
void SetCursorScreenPosition(int x, int y);
// Records where the window's client area is on the screen. With a desktop
// size override the window is the whole screen, so its origin is (0, 0)
// wherever the window system put it.
void SetWindowOrigin(Window& window, int x, int y);

// Shows the latest submitted frame in the main window (window thread).
void PresentFrame(bool force);
// Makes the main window's surface before its first frame (once): when the
// window is made (its memory touched beside the rest of start-up), or later
// once it is shown. FinishWindowSurface waits until the memory is touched.
void MakeWindowSurfaceAhead(bool beforeShowing = false);
void FinishWindowSurface();
bool FramePending(); // a submitted frame waits to be shown
void InstallFrameSink(bool install);

} // namespace detail
} // namespace platform
