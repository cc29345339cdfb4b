// Where mouse, keyboard and timer input goes: the panels, the board, name
// entry, the game tick, or one of the function keys. The paths that change
// the board take gameLock, so a frame never shows a board half-way through a
// change.
#include "shell/Application.h"

#include "display/PanelHost.h"
#include "display/SurfaceLayout.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "shell/NameTyping.h"
#include "shell/WindowMode.h"
#include "ui/BoardChoice.h"
#include "ui/Commands.h"
#include "ui/KeyboardFocus.h"

#include "platform/Messages.h"

#include <mutex>

namespace shell {

namespace {

// Short lines: the message box leaves text about 420 pixels at 1024 x 768.
const char kCreditsText[] = "ZarvelnikSame\n"
                            "Tiles, sounds and music\n"
                            "made for this game.\n"
                            "Thank you for playing!";

bool ScreenOpen() {
    return game::optionsShown || game::hallOfFameShown || game::messageShown;
}

// Offers a mouse event to the button bar, then to each open screen.
bool OfferToOpenPanels(int x, int y, bool buttonUp) {
    if (display::OfferToPanelGroup(display::kButtonBar, x, y, buttonUp)) {
        return true;
    }
    if (game::optionsShown && display::OfferToPanelGroup(display::kOptionsScreen, x, y, buttonUp)) {
        return true;
    }
    if (game::hallOfFameShown &&
        display::OfferToPanelGroup(display::kHallOfFameScreen, x, y, buttonUp)) {
        return true;
    }
    if (game::nameEntryPending &&
        display::OfferToPanelGroup(display::kNameEntryScreen, x, y, buttonUp)) {
        return true;
    }
    return game::messageShown &&
           display::OfferToPanelGroup(display::kMessageScreen, x, y, buttonUp);
}

void TogglePause() {
    // The frame reads the clock from these three; it never sees one changed
    // without the others.
    std::lock_guard lock(game::gameLock);
    // The paused span does not count as play time.
    if (!game::paused) {
        game::PausePlayClock();
    } else {
        game::ResumePlayClock();
    }
}

void UndoWithCredits() {
    {
        std::lock_guard lock(game::gameLock);
        if (game::theGame) {
            game::theGame->Undo();
            game::theGame->RefreshHover();
        }
    }
    game::creditsPresses = (game::creditsPresses + 1) % 5;
    if (game::creditsPresses == 0) {
        game::messageText.Set(kCreditsText);
        game::messageShown = 1;
    }
}

// The keyboard gives way to the mouse: its focus and cursor hide until a
// key is used again.
void HideKeyboardFocus() {
    ui::ShowFocus(false);
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->ShowKeyCursor(false);
    }
}

// Keys that act on the board and the controls wait, as clicks do, until
// start-up is done and nothing is being rebuilt.
bool ReadyForPlay() {
    return game::displayReady && game::firstLoadDone && game::assetsReady && !game::quitRequested;
}

bool BoardTakesKeys() {
    return !ScreenOpen() && !game::paused && !game::nameEntryPending;
}

// The arrow keys on the board: the first press shows the cursor where it
// is, the next ones move it.
void MoveKeyCursor(int right, int down) {
    ui::ShowFocus(true);
    ui::FocusBoard(); // back from the controls
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
        return;
    }
    if (!game::theGame->keyCursorShown) {
        game::theGame->ShowKeyCursor(true);
    } else {
        game::theGame->MoveKeyCursor(right, down);
    }
    game::redrawRequested = 1;
}

// Space and Enter: the focused control, or the group at the cursor, as a
// click on it would.
void PressKeyboardFocus() {
    ui::ShowFocus(true);
    if (ui::PressFocusedControl()) {
        return;
    }
    if (!BoardTakesKeys()) {
        return;
    }
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
        return;
    }
    if (!game::theGame->keyCursorShown) {
        game::theGame->ShowKeyCursor(true);
    } else {
        game::theGame->PressKeyCursor();
        if (game::theGame->running) {
            game::theGame->ResolveGameEnd("Game Over !");
        }
    }
    game::redrawRequested = 1;
}

// Tab: the focus walks; the board's cursor shows while the board has it.
void TabFocus(bool backward) {
    ui::MoveFocus(backward);
    const bool onBoard = ui::BoardHasFocus();
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->ShowKeyCursor(onBoard && BoardTakesKeys());
    }
}

// The keys of play: the arrows, Space, Enter, Tab and the letter
// shortcuts. True when the key was one of them.
bool OnPlayKey(std::uint32_t key, std::intptr_t flags) {
    using platform::KeyFlags::AltDown;
    using platform::KeyFlags::ControlDown;
    using platform::KeyFlags::ShiftDown;
    namespace Key = platform::VirtualKey;
    const bool control = (flags & ControlDown) != 0;
    if ((flags & AltDown) != 0 || !ReadyForPlay() || game::nameEntryPending) {
        return false; // while a name is typed, letters, Space and Enter are the name's
    }
    if (control) {
        switch (key) {
        case 'N':
            ui::RestartCommand();
            return true;
        case 'S':
            ui::SaveGameCommand();
            return true;
        case 'O':
            ui::LoadGameCommand();
            return true;
        case 'H':
            // The screen's controls take the focus, shown: the player is
            // at the keyboard.
            ui::ShowFocus(true);
            ui::ShowHallOfFameCommand();
            return true;
        default:
            return false;
        }
    }
    switch (key) {
    case 'H':
        ui::HintCommand();
        return true;
    case 'P':
        ui::ShowFocus(true); // as for Ctrl+H: the message box's ok button
        ui::PauseCommand();
        return true;
    case Key::Tab:
        TabFocus((flags & ShiftDown) != 0);
        return true;
    case Key::Space:
    case Key::Return:
        PressKeyboardFocus();
        return true;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
        const bool forward = key == Key::Right || key == Key::Down;
        if (ScreenOpen()) {
            // On a screen the arrows walk its controls as Tab does.
            TabFocus(!forward);
        } else if (BoardTakesKeys()) {
            MoveKeyCursor(key == Key::Left    ? -1
                          : key == Key::Right ? 1
                                              : 0,
                          key == Key::Up     ? -1
                          : key == Key::Down ? 1
                                             : 0);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void OnLeftButtonDown(std::intptr_t position) {
    OnPlayerInput();
    if (!game::displayReady || !game::firstLoadDone || !game::assetsReady || game::quitRequested) {
        return;
    }
    // The press acts where it happened: the mouse tracker may not have seen
    // the pointer arrive there yet when a quick move ends in a click, and it
    // may move the pointer on (and write these globals) while the press waits
    // for the frame. Only the message's own position is read from here on.
    const int x = platform::PointX(position), y = platform::PointY(position);
    game::clickX = x;
    game::clickY = y;
    game::cursorX = x;
    game::cursorY = y;
    ui::ShowFocus(false);
    if (display::OfferToPanelGroup(display::kButtonBar, x, y, false)) {
        HideKeyboardFocus();
        return;
    }
    if (game::optionsShown) {
        const bool consumed = display::OfferToPanelGroup(display::kOptionsScreen, x, y, false);
        game::redrawRequested = 1;
        if (consumed) {
            HideKeyboardFocus();
            return;
        }
    }
    if (game::hallOfFameShown &&
        display::OfferToPanelGroup(display::kHallOfFameScreen, x, y, false)) {
        HideKeyboardFocus();
        return;
    }
    if (game::nameEntryPending &&
        display::OfferToPanelGroup(display::kNameEntryScreen, x, y, false)) {
        return;
    }
    if (game::messageShown && display::OfferToPanelGroup(display::kMessageScreen, x, y, false)) {
        HideKeyboardFocus();
        return;
    }
    if (!ScreenOpen() && ui::CopyBoardCodeAt(x, y)) {
        return;
    }
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
        return;
    }
    game::theGame->ShowKeyCursor(false);
    // A press anywhere dismisses a stuck game's box and deals the next
    // board; the press is spent on that and never reaches the new board.
    if (game::theGame->DismissGameOver()) {
        return;
    }
    if (!ScreenOpen() && !game::paused) {
        game::theGame->ClickBoard(x, y);
    }
    if (game::theGame->running) {
        game::theGame->ResolveGameEnd("Game Over !");
    }
}

void OnLeftButtonUp(std::intptr_t position) {
    if (game::quitRequested) {
        return;
    }
    OfferToOpenPanels(platform::PointX(position), platform::PointY(position), true);
}

void OnCursorMove() {
    if (game::quitRequested) {
        return;
    }
    const int x = game::cursorX, y = game::cursorY;
    game::clickX = x;
    game::clickY = y;
    HideKeyboardFocus();
    // A panel that takes the move keeps it from the board, but the glow
    // follows the pointer: onto a button of the bar, it goes out.
    const bool taken = OfferToOpenPanels(x, y, false);
    if (ScreenOpen() || game::paused) {
        return;
    }
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
        return;
    }
    if (taken) {
        game::theGame->LeaveHover();
    } else {
        game::theGame->UpdateHover(x, y);
    }
}

namespace {

// Keys that only change what others mean, and the keys that quit, leave a
// stuck game's box alone.
bool DismissesGameOver(std::uint32_t virtualKey) {
    switch (virtualKey) {
    case platform::VirtualKey::Shift:
    case platform::VirtualKey::Control:
    case platform::VirtualKey::Alt:
    case platform::VirtualKey::Escape:
    case platform::VirtualKey::F9:
        return false;
    default:
        return true;
    }
}

} // namespace

void OnKeyDown(std::uint32_t virtualKey, std::intptr_t keyFlags) {
    OnPlayerInput();
    if (game::gameOverWaiting && DismissesGameOver(virtualKey)) {
        // Any other key dismisses a stuck game's box, and does nothing else.
        std::lock_guard lock(game::gameLock);
        if (game::theGame && game::theGame->DismissGameOver()) {
            return;
        }
    }
    // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo.
    const bool control = (keyFlags & platform::KeyFlags::ControlDown) != 0;
    const bool shift = (keyFlags & platform::KeyFlags::ShiftDown) != 0;
    if (control && virtualKey == 'Z') {
        if (shift) {
            ui::RedoCommand();
        } else {
            ui::UndoCommand();
        }
        return;
    }
    if (control && virtualKey == 'Y') {
        ui::RedoCommand();
        return;
    }
    const bool alt = (keyFlags & platform::KeyFlags::AltDown) != 0;
    if (control && virtualKey == 'Q') {
        RunCloseSequence();
        return;
    }
    if ((virtualKey == platform::VirtualKey::F1 + 9 && !control && !alt) ||
        (virtualKey == platform::VirtualKey::Return && alt)) {
        ToggleWindowFramed(); // F10, Alt+Enter
        return;
    }
    if (!control && !alt && virtualKey == platform::VirtualKey::F1) {
        ui::HelpCommand();
        return;
    }
    if (OnPlayKey(virtualKey, keyFlags)) {
        return;
    }
    switch (virtualKey) {
    case platform::VirtualKey::Pause:
        TogglePause();
        break;
    case platform::VirtualKey::F9:
        RunCloseSequence();
        break;
    case platform::VirtualKey::F11:
        UndoWithCredits();
        break;
    case platform::VirtualKey::F12:
        game::showFps = game::showFps ? 0 : 1;
        display::ShowSurfaceLayoutReport();
        game::redrawRequested = 1;
        break;
    default:
        break;
    }
}

void OnCharacter(std::uint32_t character) {
    if (character == 27) {
        RunCloseSequence();
        return;
    }
    if (!game::nameEntryPending) {
        ui::TypeBoardCodeCharacter(character);
        return;
    }
    // The name is kept in single bytes; characters beyond them are dropped.
    if (character > 0xFF) {
        return;
    }
    int length = game::nameLength;
    const NameKey key = game::nameBuffer.Modify([&](char* buffer, std::size_t) {
        return TypeNameCharacter(buffer, length, static_cast<unsigned char>(character));
    });
    game::nameLength = length;
    if (key == NameKey::Enter) {
        std::lock_guard lock(game::gameLock);
        if (game::theGame) {
            game::theGame->StoreHallOfFameEntry();
        }
    }
}

TickOutcome OnTimer() {
    // Nothing moves on while the player is away from the window or a screen
    // covers the board.
    if (game::paused || PlayerAway() || ScreenCoversBoard()) {
        return {};
    }
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
        return {};
    }
    const bool shown = game::theGame->GameTick();
    // While assets are rebuilt the loading box turns with the ticks.
    return {shown, game::theGame->TicksSettled() && game::assetsReady != 0};
}

} // namespace shell
