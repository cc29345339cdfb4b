// Window classes and windows on SDL's video, and the desktop size.
#include "WindowSystem.h"

#include "platform/testing/InputScript.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, WindowClass> classes;
    // Windows are never freed: a handle stays safe to test after the window
    // is gone, and the few windows of a run cost nothing.
    std::vector<std::unique_ptr<Window>> windows;
    std::atomic<Window*> mainWindow{nullptr};
    std::atomic<bool> videoReady{false};
    std::thread::id windowThread;
    std::uint32_t wakeEvent = 0;
    std::uint32_t injectedEvent = 0;
    std::atomic<int> cursorX{0};
    std::atomic<int> cursorY{0};
    std::atomic<int> overrideWidth{0};
    std::atomic<int> overrideHeight{0};
    std::string videoProblem; // why the display could not be opened
};

// Never destroyed: handles, the cursor and frames may still be used by
// other threads and static destructors while the process ends.
Registry& TheRegistry() {
    static Registry& registry = *new Registry;
    return registry;
}

void ReadGeometry(Window& window) {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window.sdl, &x, &y);
    SDL_GetWindowSize(window.sdl, &w, &h);
    detail::SetWindowOrigin(window, x, y);
    window.width = w;
    window.height = h;
}

} // namespace

namespace {

// Pointer and window moves, for threads that wait for the pointer rather
// than poll it.
struct PointerMotion {
    std::mutex mutex;
    std::condition_variable signal;
    std::uint64_t count = 0;
};

// Never destroyed: any thread may still wait on it while the process ends.
PointerMotion& ThePointerMotion() {
    static PointerMotion& motion = *new PointerMotion;
    return motion;
}

void NotePointerMotion() {
    PointerMotion& motion = ThePointerMotion();
    {
        std::lock_guard lock(motion.mutex);
        ++motion.count;
    }
    motion.signal.notify_all();
}

} // namespace

namespace detail {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool EnsureVideo() {
    Registry& registry = TheRegistry();
    if (registry.videoReady) {
        return true;
    }
    // Asked for by name (headless runs ask for "dummy"), SDL's choice
    // stands. Otherwise only a real display will do: without one SDL would
    // fall back to drawing off screen, and the game would run unseen.
    const bool driverChosen = Set("SDL_VIDEODRIVER");
    if (!driverChosen && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        registry.videoProblem = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // The program decides when to close; a window being closed is only a
    // message to it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A game covering the screen stays there when another window takes the
    // focus; the player minimises it when they want it gone.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Termination signals are ours: SDL would only catch two of the three.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    detail::CatchTerminationSignals();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        registry.videoProblem = SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        registry.videoProblem = "the display named by DISPLAY or WAYLAND_DISPLAY cannot be opened";
        return false;
    }
    detail::WatchDisplayConnection();
    // Frames are composed in memory; X shows them cheapest from a shared
    // memory image. SDL would otherwise put them through an OpenGL texture,
    // which without a graphics card (virtual machines, remote X) Mesa draws
    // in software: many times the CPU per frame, and a pile of threads.
    // Other window systems keep SDL's choice; an SDL_FRAMEBUFFER_ACCELERATION
    // set in the environment still wins.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver != nullptr && std::strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    std::uint32_t first = SDL_RegisterEvents(2);
    if (first == static_cast<std::uint32_t>(-1)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    registry.wakeEvent = first;
    registry.injectedEvent = first + 1;
    registry.windowThread = std::this_thread::get_id();
    SDL_StartTextInput();
    registry.videoReady = true;
    return true;
}

bool VideoReady() {
    return TheRegistry().videoReady;
}

bool OnWindowThread() {
    Registry& registry = TheRegistry();
    return registry.videoReady && registry.windowThread == std::this_thread::get_id();
}

std::uint32_t InjectedMessageEventType() {
    return TheRegistry().injectedEvent;
}

void WakeWindowThread() {
    Registry& registry = TheRegistry();
    if (!registry.videoReady) {
        return;
    }
    SDL_Event event{};
    event.type = registry.wakeEvent;
    SDL_PushEvent(&event);
}

Window* FindWindowBySdlId(std::uint32_t id) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto& window : registry.windows) {
        if (window->alive && window->sdlId == id) {
            return window.get();
        }
    }
    return nullptr;
}

void SetWindowOrigin(Window& window, int x, int y) {
    bool standsForScreen = TheRegistry().overrideWidth > 0;
    window.originX = standsForScreen ? 0 : x;
    window.originY = standsForScreen ? 0 : y;
    NotePointerMotion(); // the pointer moved relative to the window
}

void SetCursorScreenPosition(int x, int y) {
    Registry& registry = TheRegistry();
    const bool movedX = registry.cursorX.exchange(x) != x;
    const bool movedY = registry.cursorY.exchange(y) != y;
    if (movedX || movedY) {
        NotePointerMotion();
    }
}

} // namespace detail

bool WaitForPointerMotion(std::uint64_t& seen, std::uint32_t timeoutMs) {
    PointerMotion& motion = ThePointerMotion();
    std::unique_lock lock(motion.mutex);
    motion.signal.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return motion.count != seen; });
    const bool moved = motion.count != seen;
    seen = motion.count;
    return moved;
}

void WakePointerWaiters() {
    NotePointerMotion();
}

bool ParseSizeOption(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    auto number = [](std::string_view part, int& value) {
        if (part.empty()) {
            return false;
        }
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc{} && end == part.data() + part.size() && value >= 1 &&
               value <= 16384;
    };
    int w = 0;
    int h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

void SetDesktopSizeOverride(int width, int height) {
    bool valid = width > 0 && height > 0;
    TheRegistry().overrideWidth = valid ? width : 0;
    TheRegistry().overrideHeight = valid ? height : 0;
}

bool OpenDisplay(std::string& problem) {
    if (detail::EnsureVideo()) {
        return true;
    }
    problem = TheRegistry().videoProblem;
    return false;
}

Size GetDesktopSize() {
    Registry& registry = TheRegistry();
    if (registry.overrideWidth > 0) {
        return Size{registry.overrideWidth, registry.overrideHeight};
    }
    if (!detail::EnsureVideo()) {
        return Size{};
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return Size{};
    }
    return Size{mode.w, mode.h};
}

bool RegisterWindowClass(const WindowClass& windowClass) {
    if (windowClass.name.empty() || windowClass.procedure == nullptr) {
        return false;
    }
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.classes.emplace(windowClass.name, windowClass).second;
}

bool UnregisterWindowClass(const std::string& name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.classes.erase(name) > 0;
}

WindowHandle CreateMainWindow(const std::string& className, const std::string& caption, int x,
                              int y, int width, int height) {
    Registry& registry = TheRegistry();
    WindowClass windowClass;
    {
        std::lock_guard lock(registry.mutex);
        auto it = registry.classes.find(className);
        if (it == registry.classes.end()) {
            return nullptr;
        }
        windowClass = it->second;
    }
    if (width <= 0 || height <= 0 || !detail::EnsureVideo() || !detail::OnWindowThread()) {
        return nullptr;
    }
    SDL_Window* sdl = SDL_CreateWindow(caption.c_str(), x, y, width, height,
                                       SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (sdl == nullptr) {
        std::fprintf(stderr, "window: cannot create the window: %s\n", SDL_GetError());
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    window->className = className;
    window->procedure = windowClass.procedure;
    window->doubleClicks = windowClass.doubleClicks;
    window->sdl = sdl;
    window->sdlId = SDL_GetWindowID(sdl);
    ReadGeometry(*window);
    Window* handle = window.get();
    {
        std::lock_guard lock(registry.mutex);
        registry.windows.push_back(std::move(window));
    }
    Window* none = nullptr;
    if (registry.mainWindow.compare_exchange_strong(none, handle)) {
        int gx = 0;
        int gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        detail::SetCursorScreenPosition(gx, gy);
        detail::InstallFrameSink(true);
        detail::MakeWindowSurfaceAhead(true);
    }
    return handle;
}

bool IsWindow(WindowHandle window) {
    return window != nullptr && window->alive;
}

WindowHandle GetMainWindow() {
    return TheRegistry().mainWindow;
}

bool DestroyWindow(WindowHandle window) {
    if (!IsWindow(window) || !detail::OnWindowThread()) {
        return false;
    }
    Registry& registry = TheRegistry();
    bool isMain = registry.mainWindow == window;
    if (isMain) {
        // The script thread injects into this window; it goes first.
        StopInputScript();
        detail::InstallFrameSink(false);
        detail::FinishWindowSurface();
    }
    SendMessage(window, MessageId::Destroy);
    window->alive = false;
    detail::ForgetTimersOf(window);
    SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
    if (isMain) {
        registry.mainWindow = nullptr;
    }
    return true;
}

bool ShowWindow(WindowHandle window, ShowCommand command) {
    if (!IsWindow(window) || !detail::OnWindowThread()) {
        return false;
    }
    auto postRestoredSize = [&] {
        PostMessage(window, MessageId::Size, SizeKind::Restored,
                    PackPoint(window->width, window->height));
    };
    switch (command) {
    case ShowCommand::Hide:
        SDL_HideWindow(window->sdl);
        break;
    case ShowCommand::Show:
        if (!window->shownOnce && window == GetMainWindow()) {
            // Its image, made with the window, is ready before the window
            // is: the first frames need not wait for its memory.
            detail::FinishWindowSurface();
        }
        SDL_ShowWindow(window->sdl);
        SDL_RaiseWindow(window->sdl);
        if (!window->shownOnce) {
            window->shownOnce = true;
            ReadGeometry(*window);
            postRestoredSize();
            PostMessage(window, MessageId::Move, 0, PackPoint(window->originX, window->originY));
            PostMessage(window, MessageId::SetCursor, 0, 1);
            PostMessage(window, MessageId::EraseBackground);
        }
        break;
    case ShowCommand::Minimize:
        SDL_MinimizeWindow(window->sdl);
        // Not every window system reports it (the dummy one never does).
        if (!window->minimized.exchange(true)) {
            PostMessage(window, MessageId::Size, SizeKind::Minimized, 0);
        }
        break;
    case ShowCommand::Restore:
        SDL_RestoreWindow(window->sdl);
        if (window->minimized.exchange(false)) {
            postRestoredSize();
            PostMessage(window, MessageId::EraseBackground);
        }
        break;
    }
    return true;
}

bool SetWindowFramed(WindowHandle window, bool framed, Size client, Size smallest) {
    if (!IsWindow(window) || !detail::OnWindowThread() || window->sdl == nullptr) {
        return false;
    }
    Size desktop = GetDesktopSize();
    if (desktop.width <= 0 || desktop.height <= 0) {
        desktop = client;
    }
    SDL_Window* sdl = window->sdl;
    if (framed) {
        SDL_SetWindowFullscreen(sdl, 0);
        const int low = std::max(1, std::min(smallest.width, desktop.width));
        const int lowHeight = std::max(1, std::min(smallest.height, desktop.height));
        const int width = std::clamp(client.width, low, desktop.width);
        const int height = std::clamp(client.height, lowHeight, desktop.height);
        SDL_SetWindowMinimumSize(sdl, low, lowHeight);
        SDL_SetWindowMaximumSize(sdl, desktop.width, desktop.height);
        SDL_SetWindowBordered(sdl, SDL_TRUE);
        SDL_SetWindowResizable(sdl, SDL_TRUE);
        SDL_SetWindowSize(sdl, width, height);
        SDL_SetWindowPosition(sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowResizable(sdl, SDL_FALSE);
        SDL_SetWindowBordered(sdl, SDL_FALSE);
        SDL_SetWindowPosition(sdl, 0, 0);
        SDL_SetWindowSize(sdl, desktop.width, desktop.height);
        // On a real desktop the window manager is asked for full screen
        // (_NET_WM_STATE_FULLSCREEN on X11), which keeps desktop panels
        // below the game. A window that stands for the screen (--size)
        // stays the plain window of that size.
        if (TheRegistry().overrideWidth == 0) {
            SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    }
    window->framed = framed;
    if (framed && window->shownOnce) {
        SDL_RaiseWindow(sdl);
    }
    return true;
}

bool IsWindowFramed(WindowHandle window) {
    return IsWindow(window) && window->framed;
}

bool UpdateWindow(WindowHandle window) {
    if (!IsWindow(window) || !detail::OnWindowThread()) {
        return false;
    }
    detail::PresentFrame(true);
    return true;
}

bool IsMinimized(WindowHandle window) {
    return IsWindow(window) && window->minimized;
}

bool GetClientRect(WindowHandle window, Rect& rect) {
    if (!IsWindow(window)) {
        return false;
    }
    rect = Rect{0, 0, window->width, window->height};
    return true;
}

bool GetWindowRect(WindowHandle window, Rect& rect) {
    if (!IsWindow(window)) {
        return false;
    }
    // Borderless: the window is its client area.
    int x = window->originX;
    int y = window->originY;
    rect = Rect{x, y, x + window->width, y + window->height};
    return true;
}

bool ClientToScreen(WindowHandle window, Point& point) {
    if (!IsWindow(window)) {
        return false;
    }
    point.x += window->originX;
    point.y += window->originY;
    return true;
}

bool ScreenToClient(WindowHandle window, Point& point) {
    if (!IsWindow(window)) {
        return false;
    }
    point.x -= window->originX;
    point.y -= window->originY;
    return true;
}

bool GetCursorPos(Point& point) {
    point = Point{TheRegistry().cursorX, TheRegistry().cursorY};
    return true;
}

} // namespace platform
