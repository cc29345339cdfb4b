// Undo and redo through the history of removals, the hint, restarting and
// clearing.
#include <algorithm>
#include <mutex>

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "game/SolverService.h"
#include "game/Statistics.h"
#include "platform/Files.h"

namespace game {

void Game::SaveUndoPoint() {
    // A failure only leaves the undo file stale. The file never outlives the
    // run, so it is not worth waiting for the disk on every click.
    WriteSavedGame(kUndoFileName, false);
    undoFileLayoutOutdated = 0;
}

void Game::WriteUndoFile() {
    if (const UndoStep* latest = undoHistory.Latest()) {
        WriteSavedGame(kUndoFileName, false, latest);
        undoFileLayoutOutdated = 0;
    } else {
        platform::RemoveFile(platform::InPlayerFolder(kUndoFileName));
    }
}

void Game::ClearUndoHistory() {
    undoHistory.Clear();
    platform::RemoveFile(platform::InPlayerFolder(kUndoFileName));
}

UndoStep Game::CaptureStep() const {
    UndoStep step;
    step.endlessMode = endlessMode;
    step.relapseMode = relapseMode;
    step.fallingMode = fallingMode;
    step.newRowPending = newRowPending;
    step.score = score;
    step.lastPoints = lastPoints;
    step.moves = moves;
    step.columns = columns;
    step.rows = rows;
    step.colourCount = colourCount;
    step.nextRowCount = nextRowCount;
    for (int i = 0; i < kPaletteSize; ++i) {
        step.palette[i] = static_cast<std::int8_t>(palette[i]);
    }
    step.nextRow.assign(nextRow.get(), nextRow.get() + kMaxBoardSize);
    step.insertRow.assign(insertRow.get(), insertRow.get() + kMaxBoardSize);
    step.cells.resize(static_cast<std::size_t>(columns) * rows);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const Tile& tile = TileAt(x, y);
            step.cells[x * rows + y] = UndoStep::PackCell(tile.kind, tile.frame);
        }
    }
    return step;
}

void Game::RestoreStep(const UndoStep& step) {
    // Modes and sizes only differ when they were changed in the middle of a
    // game; the board is then laid out for the restored one.
    const bool relaid = step.columns != columns || step.rows != rows ||
                        step.fallingMode != fallingMode || step.relapseMode != relapseMode;
    endlessMode = step.endlessMode;
    relapseMode = step.relapseMode;
    fallingMode = step.fallingMode;
    newRowPending = step.newRowPending;
    score = step.score;
    lastPoints = step.lastPoints;
    moves = step.moves;
    columns = step.columns;
    rows = step.rows;
    colourCount = step.colourCount;
    nextRowCount = step.nextRowCount;
    for (int i = 0; i < kPaletteSize; ++i) {
        palette[i] = step.palette[i];
    }
    std::copy(step.nextRow.begin(), step.nextRow.end(), nextRow.get());
    std::copy(step.insertRow.begin(), step.insertRow.end(), insertRow.get());
    if (relaid) {
        ComputeLayout();
        resizeRequested = 1;
    }
    // The restored board stands at rest: every tile at its slot, none moving
    // or growing, nothing highlighted.
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            Tile& tile = TileAt(x, y);
            const std::uint8_t cell = step.cells[x * rows + y];
            tile.kind = UndoStep::CellKind(cell);
            tile.frame = UndoStep::CellFrame(cell);
            tile.marked = 0;
            tile.appearing = 0;
            tile.step = 0;
            tile.steps = 0;
            tile.posX = tile.startX = tile.homeX;
            tile.posY = tile.startY = tile.homeY;
        }
    }
    hintActive = 0;
    redrawRequested = 1;
}

bool Game::UndoFromFile() {
    const std::string path = platform::InPlayerFolder(kUndoFileName);
    if (platform::KindOf(path) != platform::FileKind::Regular) {
        return false;
    }
    const std::uint32_t played = game::PlayedMilliseconds();
    const bool restored = LoadGame(kUndoFileName);
    platform::RemoveFile(path);
    // Tiles come back where the file drew them, unless the board was laid
    // out anew since it was written (a resized window): then in their slots.
    if (restored && undoFileLayoutOutdated) {
        ComputeLayout();
    }
    undoFileLayoutOutdated = 0;
    if (restored) {
        game::SetPlayedMilliseconds(played);
        redrawRequested = 1;
    }
    return restored;
}

void Game::Undo() {
    // While the name box is open the finished game stays finished: taking
    // the end back would throw the entry away. Undo waits for the name.
    if (nameEntryPending) {
        return;
    }
    UndoStep restore;
    if (undoHistory.StepBack(CaptureStep(), restore)) {
        RestoreStep(restore);
        WriteUndoFile();
    } else if (!UndoFromFile()) {
        return;
    }
    // Undo after the end resumes the game. The clock counts on from where it
    // stopped: time played is never taken back.
    if (running == 0) {
        EndGameOverWait(); // the stuck game's box goes with it
        running = 1;
        game::StartPlayClock();
    }
}

void Game::Redo() {
    if (nameEntryPending) {
        return; // as Undo: the name box waits for its name
    }
    UndoStep restore;
    if (!undoHistory.StepForward(CaptureStep(), restore)) {
        return;
    }
    // The game as it is now is what undoing the redone removal brings back.
    SaveUndoPoint();
    RestoreStep(restore);
}

void Game::ShowHint() {
    // Asked again while the hint shows, the solver's best move takes its place.
    if (hintActive && theSolverService && theSolverService->AskBestMove(*this)) {
        return;
    }
    if (theSolverService) {
        theSolverService->HintRestarted();
    }
    if (!FindBestGroup()) {
        messageText.Set("No matches found!");
        messageShown = 1;
    }
}

void Game::RestartGame() {
    std::lock_guard lock(gameLock);
    ClearUndoHistory();
    hintActive = 0;
    gameStartTime = game::MultimediaTime();
    hallOfFameShown = 0;
    NewGame();
    redrawRequested = 1;
}

void Game::ClearBoard() {
    NoteGameReplaced(*this); // a game given up for another counts as played
    ClearUndoHistory();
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
