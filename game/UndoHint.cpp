// One-step undo through the undo file, the hint, restarting and clearing.
#include <mutex>

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "platform/Files.h"

namespace game {

void Game::SaveUndoPoint() {
    // A failure only leaves the undo file stale. The file never outlives the
    // run, so it is not worth waiting for the disk on every click.
    WriteSavedGame(kUndoFileName, false);
}

void Game::Undo() {
    const std::string path = platform::InPlayerFolder(kUndoFileName);
    if (platform::KindOf(path) != platform::FileKind::Regular) {
        return;
    }
    bool restored = LoadGame(kUndoFileName);
    redrawRequested = 1;
    // Undo after the end resumes the game, but only if something was restored.
    // A resumed game is not finished any more: name entry ends with it, and
    // the half-typed name goes, so it never joins the next game's name.
    if (restored && running == 0) {
        running = 1;
        nameEntryPending = 0;
        nameBuffer.Set("");
        nameLength = 0;
        game::StartPlayClock();
    }
    platform::RemoveFile(path);
}

void Game::ShowHint() {
    if (!FindBestGroup()) {
        messageText.Set("No matches found!");
        messageShown = 1;
    }
}

void Game::RestartGame() {
    std::lock_guard lock(gameLock);
    hintActive = 0;
    gameStartTime = game::MultimediaTime();
    hallOfFameShown = 0;
    NewGame();
    redrawRequested = 1;
}

void Game::ClearBoard() {
    moves = 0;
    running = 0;
    newRowPending = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            Tile& tile = TileAt(x, y);
            tile.marked = 0;
            tile.kind = EMPTY;
            tile.appearing = 0;
            for (Particle& fragment : (*particles)[x][y]) {
                fragment.kind = EMPTY;
            }
        }
    }
}

} // namespace game
