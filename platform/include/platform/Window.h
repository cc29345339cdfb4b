#pragma once
// The main window and the message queue of the user-interface thread.
//
// One thread, the one that creates the first window, owns every window and
// runs the message loop (PeekMessage / GetMessage / TranslateMessage /
// DispatchMessage). Only PostMessage, PostQuitMessage, GetCursorPos,
// ScreenToClient, ClientToScreen, GetClientRect, WaitForPointerMotion,
// WakePointerWaiters and CaptureShownFrame may be called from other threads.
//
// Input arrives as messages: pointer and key events of the window, text
// input as Character messages (Backspace, Tab, Enter and Escape come from
// TranslateMessage), window changes as Move / Size / EraseBackground, timers
// as Timer messages. A double click arrives as down, up, double click, up
// in a window whose class has the double-click style, and as two presses
// (down, up, down, up) in any other. A termination signal arrives as Close
// (see OpenDisplay).
//
// Threads are the standard library's (std::thread); the platform asks
// nothing of them beyond the rules above.
#include "platform/Geometry.h"
#include "platform/Messages.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using WindowProc = std::intptr_t (*)(WindowHandle window, MessageId id, std::uintptr_t wParam,
                                     std::intptr_t lParam);

struct WindowClass {
    std::string name;
    WindowProc procedure = nullptr;
    // Only a class with this style gets double-click messages; without it
    // every press of a button is a button-down, however quick.
    bool doubleClicks = false;
};

// --- Desktop ---

// The size of the screen the game covers: the display's, unless an override
// was set (the program's --size option), in which case a window of that size
// stands for the whole screen: its client origin is then (0, 0) in screen
// coordinates wherever the window system puts it. Set the override before
// creating the window.
Size GetDesktopSize();
// Opens the connection to the display, once, on the thread that will own
// the windows. False when there is no display (SDL's off-screen and dummy
// drivers count only when SDL_VIDEODRIVER names them); `problem` then says
// why in a few words.
//
// From then on the termination signals are the window system's: SIGHUP,
// SIGINT and SIGTERM arrive as a Close message for the main window, so the
// program closes the way the player would close it (without a main window
// the signal acts as if uncaught). A second one while closing ends the
// process at once.
//
// Should the connection to the display break (the X server ends), the
// process ends with status 1 after calling the handler set here (the
// program's last words: quick, from the window thread, while the other
// threads still run), and without running its destructors.
bool OpenDisplay(std::string& problem);
void SetDisplayLostHandler(void (*handler)());
void SetDesktopSizeOverride(int width, int height); // 0 x 0 removes it
// Parses "WIDTHxHEIGHT" (each 1 to 16384). False leaves the outputs alone.
bool ParseSizeOption(std::string_view text, int& width, int& height);

// --- Windows ---

// False when the name is empty, the procedure missing or the name taken.
bool RegisterWindowClass(const WindowClass& windowClass);
bool UnregisterWindowClass(const std::string& name);

// A borderless pop-up window, created hidden. nullptr when the class is not
// registered or the window system refuses. The first window created becomes
// the main window: frames of the primary surface are shown in it and the
// input script (platform/testing/InputScript.h) drives it.
WindowHandle CreateMainWindow(const std::string& className, const std::string& caption, int x,
                              int y, int width, int height);
// Sends Destroy to the window procedure, then closes the window. Messages
// still queued for it are dropped.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
WindowHandle GetMainWindow();

enum class ShowCommand { Hide, Show, Minimize, Restore };
// The first Show posts Size, Move and EraseBackground (the initial layout).
bool ShowWindow(WindowHandle window, ShowCommand command);
bool UpdateWindow(WindowHandle window); // shows the latest frame now
bool IsMinimized(WindowHandle window);
// The main window's two looks: full screen (the window manager's full-screen
// state, above desktop panels; without a desktop size override only, else
// the plain frameless window it is made as), or an ordinary window in the
// window manager's frame, which the
// player can move and resize, with a client area of `client` (at most the
// desktop's size, at least `smallest`) in the middle of the screen. The
// window system answers with Size (and Move) messages. Window thread only.
bool SetWindowFramed(WindowHandle window, bool framed, Size client, Size smallest);
bool IsWindowFramed(WindowHandle window);
// The window system's own id of the window (its X11 window), for desktop
// dialogs that must stay above it; 0 when it has none (no display, or not X11).
std::uint64_t NativeWindowId(WindowHandle window);

bool GetClientRect(WindowHandle window, Rect& rect); // (0, 0, width, height)
bool GetWindowRect(WindowHandle window, Rect& rect); // screen coordinates
bool ClientToScreen(WindowHandle window, Point& point);
bool ScreenToClient(WindowHandle window, Point& point);
// The pointer in screen coordinates, as last seen by the window's own
// pointer events (or placed there by the input script).
bool GetCursorPos(Point& point);
// Waits until the pointer or the main window has moved since `seen` was
// taken, or `timeoutMs` has passed; brings `seen` up to date. True when
// something moved. Any thread: a thread that follows the pointer sleeps
// here instead of polling it.
bool WaitForPointerMotion(std::uint64_t& seen, std::uint32_t timeoutMs);
// Ends every such wait at once, as a move would (the program is ending, say).
void WakePointerWaiters();

// --- Messages ---

enum class PeekMode { Keep, Remove };
// Takes in what the window system has, then looks at the queue.
bool PeekMessage(Message& message, PeekMode mode);
// Waits for a message. False when it is the quit message (its code in wParam).
bool GetMessage(Message& message);
void WaitMessage();
// Key downs of Backspace, Tab, Enter and Escape produce their character
// (8, 9, 13, 27) as the next message. True when a character was produced.
bool TranslateMessage(const Message& message);
// Calls the window procedure of the message's window; 0 for messages
// without a (living) window.
std::intptr_t DispatchMessage(const Message& message);
// Thread-safe. A null window makes a message for the thread itself.
bool PostMessage(WindowHandle window, MessageId id, std::uintptr_t wParam = 0,
                 std::intptr_t lParam = 0);
// Calls the procedure at once (user-interface thread only).
std::intptr_t SendMessage(WindowHandle window, MessageId id, std::uintptr_t wParam = 0,
                          std::intptr_t lParam = 0);
void PostQuitMessage(int exitCode);
// What a window does with a message its procedure leaves alone: Close
// destroys the window; everything else answers 0.
std::intptr_t DefWindowProc(WindowHandle window, MessageId id, std::uintptr_t wParam,
                            std::intptr_t lParam);

// --- Timers ---

// Posts Timer (wParam = id) every `periodMs` while the loop runs. At most one
// Timer per id waits in the queue. Setting an existing id restarts it.
bool SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t periodMs);
bool KillTimer(WindowHandle window, std::uintptr_t id);

// --- Accelerators ---

struct Accelerator {
    enum class Kind { Character, VirtualKey };
    Kind kind = Kind::Character;
    std::uint32_t key = 0; // the character, or the virtual key
    bool alt = false;      // virtual keys only: Alt must be held
    std::uint16_t command = 0;
};
using AcceleratorTable = std::vector<Accelerator>;

// The program's built-in tables; table 109 maps "?" and Alt+"/" to command
// 104. nullptr for an unknown id.
const AcceleratorTable* LoadAccelerators(int resourceId);
// When the message matches, sends Command to the window and returns true:
// the message is consumed and must not be translated or dispatched.
bool TranslateAccelerator(WindowHandle window, const AcceleratorTable* table,
                          const Message& message);

// --- Frames ---

// Shows a frame of the whole screen (the primary surface): the main window
// shows the part under its client area, 1:1. Thread-safe: the pixels are
// copied and the window's thread shows them on its next pass through the
// queue. The main window also installs a FrameSink that forwards here.
void ShowFrame(const std::uint32_t* pixels, int width, int height, int pitch);
// The same for a frame of which only `changed` differs from the last one:
// only that part is copied and sent to the window system. A frame of
// another size is taken whole.
void ShowFrame(const std::uint32_t* pixels, int width, int height, int pitch, const Rect& changed);
// The whole frame the main window shows now, or is about to show (XRGB,
// pitch = width). False before the first frame was shown.
bool CaptureShownFrame(std::vector<std::uint32_t>& pixels, int& width, int& height);

} // namespace platform
