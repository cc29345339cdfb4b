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
#include "ui/BoardChoice.h"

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
        }
    }
    game::creditsPresses = (game::creditsPresses + 1) % 5;
    if (game::creditsPresses == 0) {
        game::messageText.Set(kCreditsText);
        game::messageShown = 1;
    }
}

} // namespace

void OnLeftButtonDown(std::intptr_t position) {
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
    if (display::OfferToPanelGroup(display::kButtonBar, x, y, false)) {
        return;
    }
    if (game::optionsShown) {
        const bool consumed = display::OfferToPanelGroup(display::kOptionsScreen, x, y, false);
        game::redrawRequested = 1;
        if (consumed) {
            return;
        }
    }
    if (game::hallOfFameShown &&
        display::OfferToPanelGroup(display::kHallOfFameScreen, x, y, false)) {
        return;
    }
    if (game::messageShown && display::OfferToPanelGroup(display::kMessageScreen, x, y, false)) {
        return;
    }
    if (!ScreenOpen() && ui::CopyBoardCodeAt(x, y)) {
        return;
    }
    std::lock_guard lock(game::gameLock);
    if (!game::theGame) {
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
    if (OfferToOpenPanels(x, y, false)) {
        return;
    }
    if (ScreenOpen() || game::paused) {
        return;
    }
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->UpdateHover(x, y);
    }
}

void OnKeyDown(std::uint32_t virtualKey) {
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
    if (game::paused) {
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
