// The commands of the button bar. They run on the user-interface thread;
// the frame and the input routing react to the flags they set on their next
// pass. Replacing the board holds gameLock, so a frame never shows half of
// it.
#include "ui/Commands.h"

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/SolverService.h"
#include "game/Statistics.h"
#include "platform/Files.h"
#include "ui/FileDialog.h"
#include "ui/ScreenSync.h"
#include "ui/ShellCalls.h"

#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/Window.h"

#include <mutex>
#include <string>

namespace ui {

namespace {

const char kSavedGameExtension[] = "sav";

// Both choosers name their filters alike.
std::vector<FileDialogFilter> SavedGameFilters() {
    return {{"Saved Games(*.sav)", "*.sav"}, {"All Files(*.*)", "*.*"}};
}

// The board may have changed under a still pointer, and the pointer may have
// moved while a chooser was over the game: the glow follows where it is now.
void RefreshHover() {
    if (game::theGame) {
        game::theGame->RefreshHover();
    }
    game::redrawRequested = 1;
}

// Where a chooser starts: beside the game last saved or loaded, else in the
// game's folder.
FileDialogStart ChooserStart() {
    const std::string last = game::savedGamePath.Get();
    if (last.empty()) {
        return {};
    }
    return {platform::ParentFolder(last), platform::FileNameOf(last)};
}

// The name the first save proposes: "game1.sav", or the first of
// "game2.sav", ... that is not taken in that folder.
std::string FreeSavedGameName(const std::string& folder) {
    for (int n = 1;; ++n) {
        const std::string name = "game" + std::to_string(n) + "." + kSavedGameExtension;
        if (n == 999 ||
            platform::KindOf(platform::JoinPath(folder, name), platform::LinkRule::Refuse) ==
                platform::FileKind::Missing) {
            return name;
        }
    }
}

void FinishLoad(bool chosen, const std::string& path) {
    if (chosen) {
        game::savedGamePath.Set(path);
        std::lock_guard lock(game::gameLock);
        if (game::theGame && game::theGame->LoadGame(path)) {
            game::theGame->ComputeLayout();
            if (game::theSolverService) {
                game::theSolverService->Forget(); // not a dealt board: no par
            }
            game::NoteBoardLoaded(*game::theGame); // a saved game carries no board code
            game::reloadTiles = 1;
            game::reloadBackground = 1;
            game::reloadAll = 1;
            game::rescaleAll = 1;
            game::resizeRequested = 1;
            game::redrawRequested = 1;
        }
    }
    {
        std::lock_guard lock(game::gameLock);
        RefreshHover();
    }
    game::loadInProgress = 0;
}

void AskSaveName(const FileDialogStart& start);

void FinishSave(bool chosen, const std::string& path) {
    if (chosen) {
        // A file of that name is the player's: replaced only when they say
        // so. Otherwise the chooser comes back, where they were.
        if (platform::KindOf(path) != platform::FileKind::Missing &&
            platform::MessageBox(
                platform::GetMainWindow(),
                platform::FileNameOf(path) + " already exists.\nDo you want to replace it?", "Save",
                platform::MessageBoxButtons::YesNo) != platform::MessageBoxAnswer::Yes) {
            AskSaveName({platform::ParentFolder(path), platform::FileNameOf(path)});
            return;
        }
        game::savedGamePath.Set(path);
    }
    std::lock_guard lock(game::gameLock);
    if (chosen && game::theGame) {
        game::theGame->SaveGame(path); // a failure is reported by the rules
    }
    // The game is saved as the player left it, glow and all.
    RefreshHover();
}

void AskSaveName(const FileDialogStart& start) {
    AskFileName(false, SavedGameFilters(), kSavedGameExtension, FinishSave, start);
}

// While the name box of a finished game is open, the commands that would
// load, deal or cover that game wait: they do nothing until the entry is
// finished (Enter, or the box's ok button), so it is never thrown away.
// Undo and redo wait in the rules themselves; quitting stores the entry.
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
    if (!AskFileName(true, SavedGameFilters(), kSavedGameExtension, FinishLoad, ChooserStart())) {
        game::loadInProgress = 0;
    }
}

void SaveGameCommand() {
    FileDialogStart start = ChooserStart();
    if (start.name.empty()) {
        start.name =
            FreeSavedGameName(start.folder.empty() ? game::startFolder.Get() : start.folder);
    }
    AskSaveName(start);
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
    RefreshHover();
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

namespace {

std::string HelpFile() {
    return platform::AbsolutePath(platform::InWorkingFolder("help.htm"));
}

} // namespace

void HelpCommand() {
    // The desktop's own handler shows it. Without one that can, the player
    // learns where the file is, to open it some other way.
    const auto failed = [] {
        platform::PostMessage(platform::GetMainWindow(), kHelpFailedMessage);
    };
    if (!platform::OpenDocument(HelpFile(), failed)) {
        HelpFailed();
    }
}

void HelpFailed() {
    platform::MessageBox(platform::GetMainWindow(),
                         "No web browser could show the help. It is the file\n" + HelpFile(),
                         "Help");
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
