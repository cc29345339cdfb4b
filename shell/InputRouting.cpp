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

#include "platform/Messages.h"

#include <mutex>

namespace {

// Short lines: the message box leaves text about 420 pixels at 1024 x 768.
const char creditsText[] = "ZarvelnikSame\n"
                           "Tiles, sounds and music\n"
                           "made for this game.\n"
                           "Thank you for playing!";

bool ScreenOpen() {
    return optionsShown || hallOfFameShown || messageShown;
}

// Offers a mouse event to the button bar, then to each open screen.
bool OfferToOpenPanels(int x, int y, bool buttonUp) {
    if (OfferToPanelGroup(kButtonBar, x, y, buttonUp)) {
        return true;
    }
    if (optionsShown && OfferToPanelGroup(kOptionsScreen, x, y, buttonUp)) {
        return true;
    }
    if (hallOfFameShown && OfferToPanelGroup(kHallOfFameScreen, x, y, buttonUp)) {
        return true;
    }
    return messageShown && OfferToPanelGroup(kMessageScreen, x, y, buttonUp);
}

void TogglePause() {
    // The frame reads the clock from these three; it never sees one changed
    // without the others.
    std::lock_guard lock(gameLock);
    // The paused span does not count as play time.
    if (!paused) {
        game::PausePlayClock();
    } else {
        game::ResumePlayClock();
    }
}

void UndoWithCredits() {
    {
        std::lock_guard lock(gameLock);
        if (theGame) {
            theGame->Undo();
        }
    }
    creditsPresses = (creditsPresses + 1) % 5;
    if (creditsPresses == 0) {
        messageText.Set(creditsText);
        messageShown = 1;
    }
}

} // namespace

void OnLeftButtonDown(std::intptr_t position) {
    if (!displayReady || !firstLoadDone || !assetsReady || quitRequested) {
        return;
    }
    clickX = platform::PointX(position);
    clickY = platform::PointY(position);
    // The press acts where it happened: the mouse tracker may not have seen
    // the pointer arrive there yet when a quick move ends in a click.
    cursorX = clickX.load();
    cursorY = clickY.load();
    const int x = cursorX, y = cursorY;
    if (OfferToPanelGroup(kButtonBar, x, y, false)) {
        return;
    }
    if (optionsShown) {
        const bool consumed = OfferToPanelGroup(kOptionsScreen, x, y, false);
        redrawRequested = 1;
        if (consumed) {
            return;
        }
    }
    if (hallOfFameShown && OfferToPanelGroup(kHallOfFameScreen, x, y, false)) {
        return;
    }
    if (messageShown && OfferToPanelGroup(kMessageScreen, x, y, false)) {
        return;
    }
    std::lock_guard lock(gameLock);
    if (!theGame) {
        return;
    }
    if (!ScreenOpen() && !paused) {
        theGame->ClickBoard(x, y);
    }
    if (theGame->running) {
        theGame->ResolveGameEnd("Game Over !");
    }
}

void OnLeftButtonUp(std::intptr_t position) {
    if (quitRequested) {
        return;
    }
    OfferToOpenPanels(platform::PointX(position), platform::PointY(position), true);
}

void OnCursorMove() {
    if (quitRequested) {
        return;
    }
    const int x = cursorX, y = cursorY;
    clickX = x;
    clickY = y;
    if (OfferToOpenPanels(x, y, false)) {
        return;
    }
    if (ScreenOpen() || paused) {
        return;
    }
    std::lock_guard lock(gameLock);
    if (theGame) {
        theGame->UpdateHover(x, y);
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
        showFps = showFps ? 0 : 1;
        ShowSurfaceLayoutReport();
        redrawRequested = 1;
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
    if (!nameEntryPending) {
        return;
    }
    // The name is kept in single bytes; characters beyond them are dropped.
    if (character > 0xFF) {
        return;
    }
    int length = nameLength;
    const NameKey key = nameBuffer.Modify([&](char* buffer, std::size_t) {
        return TypeNameCharacter(buffer, length, static_cast<unsigned char>(character));
    });
    nameLength = length;
    if (key == NameKey::Enter) {
        std::lock_guard lock(gameLock);
        if (theGame) {
            theGame->StoreHallOfFameEntry();
        }
    }
}

bool OnTimer() {
    if (paused) {
        return false;
    }
    std::lock_guard lock(gameLock);
    return theGame && theGame->GameTick();
}
