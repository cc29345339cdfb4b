// The commands of the button bar. They run on the user-interface thread;
// the frame and the input routing react to the flags they set on their next
// pass. Replacing the board holds gameLock, so a frame never shows half of
// it.
#include "ui/Commands.h"

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "platform/Files.h"
#include "ui/FileDialog.h"
#include "ui/ScreenSync.h"
#include "ui/ShellCalls.h"

#include "platform/ShellOpen.h"

#include <mutex>
#include <string>

namespace ui {

namespace {

const char kSavedGameExtension[] = "sav";

void FinishLoad(bool chosen, const std::string& fileName) {
    if (chosen) {
        game::savedGamePath.Set(fileName);
        std::lock_guard lock(game::gameLock);
        if (game::theGame && game::theGame->LoadGame(fileName)) {
            game::theGame->ComputeLayout();
            game::reloadTiles = 1;
            game::reloadBackground = 1;
            game::reloadAll = 1;
            game::rescaleAll = 1;
            game::resizeRequested = 1;
            game::redrawRequested = 1;
        }
    }
    game::loadInProgress = 0;
}

void FinishSave(bool chosen, const std::string& fileName) {
    if (!chosen) {
        return;
    }
    game::savedGamePath.Set(fileName);
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->SaveGame(fileName);
    }
}

// While the name box of a finished game is open, the commands that would
// load, deal or cover that game wait: they do nothing until the entry is
// finished (Enter, or the box's ok button), so it is never thrown away.
// Undo is not one of them: it takes the end back, and the game goes on.
bool NameEntryOpen() {
    return game::nameEntryPending != 0;
}

// Flips a setting or a screen's flag; what the next frame shows changes.
bool Flip(game::AtomicFlag& flag) {
    const bool on = !flag;
    flag = on ? 1 : 0;
    game::redrawRequested = 1;
    return on;
}

} // namespace

void LoadGameCommand() {
    if (NameEntryOpen()) {
        return;
    }
    if (game::loadInProgress.exchange(1)) {
        return;
    }
    // The board is replaced only once the chooser has closed; gameLock is
    // never held while it is open.
    if (!AskFileName(true, {{"Saved Games(*.sav)", "*.sav"}, {"All Files(*.*)", "*.*"}},
                     kSavedGameExtension, FinishLoad)) {
        game::loadInProgress = 0;
    }
}

void SaveGameCommand() {
    AskFileName(false, {{"Savefile(*.sav)", "*.sav"}, {"All Files(*.*)", "*.*"}},
                kSavedGameExtension, FinishSave);
}

void ShowHallOfFameCommand() {
    if (NameEntryOpen()) {
        return;
    }
    game::hallOfFameShown = 1;
    SyncHallOfFameRadio();
    game::redrawRequested = 1;
}

void RestartCommand() {
    if (NameEntryOpen()) {
        return;
    }
    if (game::theGame) {
        game::theGame->RestartGame(); // deals under gameLock
    }
}

void UndoCommand() {
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->Undo();
    }
}

void RedoCommand() {
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->Redo();
    }
}

void HintCommand() {
    // A stuck game's box keeps its "Game Over!" until the player dismisses it.
    if (game::gameOverWaiting) {
        return;
    }
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->ShowHint();
    }
    game::redrawRequested = 1;
}

void PauseCommand() {
    // A stopped game has nothing to pause; its "Game Over!" box stays.
    if (game::gameOverWaiting) {
        return;
    }
    // The frame reads the clock from paused, pauseStart and pausedTotal; it
    // never sees one of them changed without the others.
    std::lock_guard lock(game::gameLock);
    const std::uint32_t now = game::TickCount();
    if (Flip(game::paused)) {
        game::messageText.Set("Game Paused!");
        game::messageShown = 1;
        game::pauseStart = now;
    } else {
        // The box closes by itself on the first frame after resuming.
        game::pausedTotal = game::pausedTotal + (now - game::pauseStart);
    }
}

void ResumeFromPause() {
    std::lock_guard lock(game::gameLock);
    if (game::paused) {
        // Unsigned difference: right across a wrap of the clock.
        game::pausedTotal = game::pausedTotal + (game::TickCount() - game::pauseStart);
        game::paused = 0;
        game::redrawRequested = 1;
    }
}

void MusicCommand() {
    const bool on = Flip(game::musicEnabled);
    if (game::audioAvailable) {
        SetMusicPlaying(on);
    }
}

void SoundCommand() {
    Flip(game::soundEnabled);
}

void AnimationCommand() {
    Flip(game::particlesEnabled);
}

void OptionsCommand() {
    if (NameEntryOpen()) {
        return;
    }
    if (game::optionsShown) {
        LeaveOptions();
        return;
    }
    // The screen shows the settings in force; the game under it stands
    // still (the game tick waits) and goes on as it was when the screen
    // closes without the play button.
    SyncOptionsRadios();
    game::optionsShown = 1;
    game::redrawRequested = 1;
}

void LeaveOptions() {
    // What was chosen on the screen is forgotten: only play puts it in.
    game::optionsShown = 0;
    game::redrawRequested = 1;
}

void HelpCommand() {
    // The desktop's own handler shows it; a missing file is its business.
    platform::OpenDocument(platform::AbsolutePath(platform::InWorkingFolder("help.htm")));
}

void MinimizeCommand() {
    MinimizeWindow();
}

void CloseProgramCommand() {
    // The entry being typed is stored before the program goes.
    FinishNameEntry();
    CloseProgram();
}

void FinishNameEntry() {
    if (!game::nameEntryPending) {
        return;
    }
    // As Enter does: the name ends where typing got to (the buffer holds the
    // typing mark after it).
    const int length = game::nameLength;
    game::nameBuffer.Modify([length](char* buffer, std::size_t size) {
        if (buffer[0] == '\0' || length < 0 || static_cast<std::size_t>(length) >= size) {
            buffer[0] = '\0';
        } else {
            buffer[length] = '\0';
        }
    });
    std::lock_guard lock(game::gameLock);
    if (game::theGame && game::nameEntryPending) {
        game::theGame->StoreHallOfFameEntry();
    }
}

} // namespace ui
