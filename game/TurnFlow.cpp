// What follows a click and each 100 ms game tick: the end rules of the four
// modes and the preview row of Falling and Relapse.
#include "game/EffectPlayer.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "game/Random.h"
#include "game/SolverService.h"
#include "game/Statistics.h"

#include <utility>

namespace game {

int Game::ResolveGameEnd(const char* message) {
    if (running != 1) {
        return 0;
    }
    int result = CheckGameEnd();
    if (theSolverService) {
        theSolverService->Ended(*this, result);
    }
    NoteGameEnded(*this, result);
    if (result == 1) {
        int rank = RankInHallOfFame(score, CurrentHallOfFame());
        game::PlayEffect("winsound.wav");
        if (rank >= 0) {
            nameEntryPending = 1;
        }
        running = 0;
        // The time shown and entered is the time it took to finish.
        game::StopPlayClock();
    } else if (result == 2) {
        // The stuck game's score does not reach the hall of fame. Its board,
        // score and time stay under the box until the player has seen them
        // and dismisses it.
        game::PlayEffect("gameover.wav");
        running = 0;
        game::StopPlayClock();
        messageTimed = 0;
        messageText.Set(message);
        messageShown = 1;
        gameOverWaiting = 1;
        redrawRequested = 1;
    }
    return result;
}

bool Game::DismissGameOver() {
    if (!gameOverWaiting) {
        return false;
    }
    // The next board is dealt; undo can still bring back the stuck game as
    // it was before its last removal.
    UndoHistory kept = std::move(undoHistory);
    undoHistory.Clear();
    NewGame(); // closes the box
    undoHistory = std::move(kept);
    WriteUndoFile();
    redrawRequested = 1;
    return true;
}

void Game::EndGameOverWait() {
    if (gameOverWaiting) {
        gameOverWaiting = 0;
        messageShown = 0;
    }
}

bool Game::GameTick() {
    ticksSettled = false;
    int cycle = tickCycle + 1;
    tickCycle = cycle > 5 ? 0 : cycle;

    const bool wasHeld = heldBehindHallOfFame != 0;
    StartIfHallOfFameClosed();
    const bool clockStarted = wasHeld && !heldBehindHallOfFame;
    if (heldBehindHallOfFame) {
        return false;
    }
    // Read before the end test: only a removal on this thread sets the flag,
    // so when it is clear the test below answers for the board as shown and
    // not just "wait for the frame".
    const bool removalShown = boardChanged == 0;
    if (running == 1 && ResolveGameEnd("Game Over!   ") != 0) {
        return true;
    }
    if (!fallingMode && !relapseMode) {
        ticksSettled = running == 1 && removalShown && !clockStarted && newRowPending == 0;
        return clockStarted;
    }
    if (CheckGameEnd() != 0 || running == 0) {
        return clockStarted;
    }
    bool changed = clockStarted;
    nextRowTick += 1;
    if (nextRowTick >= 2) {
        nextRowTick = 0;
        if (nextRowCount < columns) {
            nextRow[nextRowCount] = palette[game::MixedDraw(colourCount)];
            nextRowCount += 1;
            changed = true;
            if (nextRowCount == columns) {
                if (relapseMode) {
                    EnterRelapseRow();
                } else {
                    EnterFallingRow();
                }
            }
        }
    }
    // Only a loaded game can carry a pending row; it goes in once nothing
    // slides any more.
    if (newRowPending && running == 1 && TilesSettled()) {
        for (int x = 0; x < columns; ++x) {
            Tile& tile = TileAt(x, rows - 1);
            tile.kind = insertRow[x];
            tile.appearing = 1;
        }
        newRowPending = 0;
        changed = true;
    }
    return changed;
}

void Game::EnterRelapseRow() {
    for (int x = 0; x < columns; ++x) {
        for (int y = 1; y < rows; ++y) {
            if (TileAt(x, y).kind != EMPTY) {
                SwapSlots(x, y - 1, x, y);
            }
        }
    }
    for (int x = 0; x < columns; ++x) {
        insertRow[x] = nextRow[x];
    }
    for (int x = 0; x < columns; ++x) {
        Tile& tile = TileAt(x, rows - 1);
        tile.appearing = 1;
        tile.kind = insertRow[x];
        tile.frame = game::MixedDraw(animFrames);
    }
    nextRowCount = 0;
}

void Game::EnterFallingRow() {
    for (int x = 0; x < columns; ++x) {
        TileAt(x, 0).kind = nextRow[x];
    }
    nextRowCount = 0;
    // Each new tile falls through the empty slots below it in this one pass.
    GravityPass();
}

} // namespace game
