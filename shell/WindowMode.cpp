#include "shell/WindowMode.h"

#include "display/DisplayDevice.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/WindowChoice.h"
#include "shell/InterfaceScale.h"
#include "ui/Toolkit.h"

#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace shell {

namespace {

// How long a new size stands still before the game is laid out for it:
// longer than the gaps between the sizes a dragged frame goes through.
constexpr std::uint32_t kResizeSettleMs = 250;

// User-interface thread.
game::WindowChoice theChoice;

// A new size waits to be laid out for, since when: set by the
// user-interface thread, taken by the resize worker, which reads the size
// from the window itself.
std::atomic<bool> sizePending{false};
std::atomic<std::uint32_t> pendingSince{0};

platform::Size ClientSize() {
    platform::Rect client;
    platform::WindowHandle window = platform::GetMainWindow();
    if (!window || !platform::GetClientRect(window, client)) {
        return {0, 0};
    }
    return {client.Width(), client.Height()};
}

const platform::Size kSmallest{game::kSmallestWindowWidth, game::kSmallestWindowHeight};

// A window that fits on the desktop with room around it.
platform::Size Fitted(platform::Size wanted, platform::Size desktop) {
    if (desktop.width <= 0 || desktop.height <= 0) {
        return wanted;
    }
    if (wanted.width >= desktop.width || wanted.height >= desktop.height) {
        wanted = {desktop.width * 3 / 4, desktop.height * 3 / 4};
    }
    return {std::max(wanted.width, std::min(kSmallest.width, desktop.width)),
            std::max(wanted.height, std::min(kSmallest.height, desktop.height))};
}

} // namespace

void ChooseStartWindow(bool framedAsked, platform::Size desktop) {
    game::ReadWindowChoice(theChoice);
    if (framedAsked) {
        theChoice.windowed = true;
    }
    const platform::Size fitted = Fitted({theChoice.width, theChoice.height}, desktop);
    theChoice.width = fitted.width;
    theChoice.height = fitted.height;
}

platform::Size StartScreenSize(platform::Size desktop) {
    return theChoice.windowed ? platform::Size{theChoice.width, theChoice.height} : desktop;
}

void ApplyStartWindow(platform::WindowHandle window) {
    platform::SetWindowFramed(window, theChoice.windowed, {theChoice.width, theChoice.height},
                              kSmallest);
}

void ToggleWindowFramed() {
    platform::WindowHandle window = platform::GetMainWindow();
    if (!window) {
        return;
    }
    theChoice.windowed = !theChoice.windowed;
    const platform::Size fitted =
        Fitted({theChoice.width, theChoice.height}, platform::GetDesktopSize());
    theChoice.width = fitted.width;
    theChoice.height = fitted.height;
    platform::SetWindowFramed(window, theChoice.windowed, fitted, kSmallest);
}

void OnClientSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    platform::WindowHandle window = platform::GetMainWindow();
    if (window && platform::IsWindowFramed(window)) {
        theChoice.width = std::max(width, kSmallest.width);
        theChoice.height = std::max(height, kSmallest.height);
    }
    if (width == game::screenWidth && height == game::screenHeight) {
        sizePending = false;
        return;
    }
    pendingSince = platform::TickCount();
    sizePending = true;
    game::resizeWake.Raise();
    game::renderWake.Raise();
}

void WriteWindowChoice() {
    game::WriteWindowChoice(theChoice);
}

bool ScreenSizePending() {
    if (sizePending) {
        return true;
    }
    const platform::Size client = ClientSize();
    return client.width > 0 && client.height > 0 &&
           (client.width != game::screenWidth || client.height != game::screenHeight);
}

bool TakeDueScreenSize(platform::Size& size) {
    if (!sizePending || platform::TickCount() - pendingSince.load() < kResizeSettleMs) {
        return false;
    }
    // A size that comes after this one waits its own pause.
    sizePending = false;
    size = ClientSize();
    return size.width > 0 && size.height > 0;
}

void ApplyScreenSize(platform::Size size) {
    std::lock_guard lock(game::gameLock);
    if (!display::theDisplay || size.width <= 0 || size.height <= 0 ||
        (size.width == game::screenWidth && size.height == game::screenHeight)) {
        return;
    }
    if (display::ResizeBackBuffer(*display::theDisplay, size.width, size.height) != platform::kOk) {
        return;
    }
    game::screenWidth = size.width;
    game::screenHeight = size.height;
    UpdateInterfaceScale();
    if (game::theGame) {
        game::theGame->LayOutForScreen();
    }
    ui::RescaleToolkit(size.width, size.height);
    // The frame picture was let go once stretched: it comes back for the
    // new size, with the tiles and fragments for the new board.
    game::reloadBackground = 1;
    game::rescaleAll = 1;
    game::redrawRequested = 1;
    game::resizeRequested = 1;
}

} // namespace shell
