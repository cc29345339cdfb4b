// The commands of the button bar. They run on the user-interface thread;
// the frame and the input routing react to the flags they set on their next
// pass. Replacing the board holds gameLock, so a frame never shows half of
// it.
#include "ui/Commands.h"

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/Statistics.h"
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
            game::NoteBoardLoaded(*game::theGame); // a saved game carries no board code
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

// Flips a setting or a screen's flag; what the next frame shows changes.
bool Flip(game::AtomicFlag& flag) {
    const bool on = !flag;
    flag = on ? 1 : 0;
    game::redrawRequested = 1;
    return on;
}

} // namespace

void LoadGameCommand() {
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
    game::hallOfFameShown = 1;
    SyncHallOfFameRadio();
    game::redrawRequested = 1;
}

void RestartCommand() {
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

void HintCommand() {
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->ShowHint();
    }
    game::redrawRequested = 1;
}

void PauseCommand() {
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
    Flip(game::optionsShown);
    {
        std::lock_guard lock(game::gameLock);
        if (game::theGame) {
            game::theGame->running = 0;
        }
    }
    SyncOptionsRadios();
}

void HelpCommand() {
    // The desktop's own handler shows it; a missing file is its business.
    platform::OpenDocument(platform::AbsolutePath(platform::InWorkingFolder("help.htm")));
}

void MinimizeCommand() {
    MinimizeWindow();
}

void CloseProgramCommand() {
    CloseProgram();
}

} // namespace ui
