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

#include <filesystem>
#include <mutex>
#include <string>

namespace ui {

namespace {

// The saved game last chosen for loading or saving, kept for the whole run.
std::string savedGamePath;
// Set from the load button until its chooser was answered and the game
// loaded: a second load waits for the first.
game::AtomicFlag loadInProgress{0};

const char kSavedGameExtension[] = "sav";

void FinishLoad(bool chosen, const std::string& fileName) {
    if (chosen) {
        savedGamePath = fileName;
        std::lock_guard lock(game::gameLock);
        if (game::theGame && game::theGame->LoadGame(savedGamePath)) {
            game::theGame->ComputeLayout();
            game::reloadTiles = 1;
            game::reloadBackground = 1;
            game::reloadAll = 1;
            game::rescaleAll = 1;
            game::resizeRequested = 1;
            game::redrawRequested = 1;
        }
    }
    loadInProgress = 0;
}

void FinishSave(bool chosen, const std::string& fileName) {
    if (!chosen) {
        return;
    }
    savedGamePath = fileName;
    std::lock_guard lock(game::gameLock);
    if (game::theGame) {
        game::theGame->SaveGame(savedGamePath);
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
    if (loadInProgress.exchange(1)) {
        return;
    }
    // The board is replaced only once the chooser has closed; gameLock is
    // never held while it is open.
    if (!AskFileName(true, {{"Saved Games(*.sav)", "*.sav"}, {"All Files(*.*)", "*.*"}},
                     kSavedGameExtension, FinishLoad)) {
        loadInProgress = 0;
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
    std::error_code error;
    const std::filesystem::path help =
        std::filesystem::absolute(platform::InWorkingFolder("help.htm"), error);
    platform::OpenDocument(help.string());
}

void MinimizeCommand() {
    MinimizeWindow();
}

void CloseProgramCommand() {
    CloseProgram();
}

} // namespace ui
