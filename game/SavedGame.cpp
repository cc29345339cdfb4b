// Saved games and the undo file share one plain text format: a header of
// numbers, the palette, the preview rows and the tileset name, then one line
// of fourteen numbers per tile, column by column.
#include <charconv>
#include <cstdarg>
#include <vector>

#include "game/FileNames.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "game/TextScanner.h"
#include "game/WriteFailure.h"
#include "platform/Files.h"

namespace game {

namespace {

// The largest board, 50 x 50 tiles of fourteen numbers of at most eleven
// characters each, and its header fit in well under this.
constexpr std::uint64_t kMaxSavedGameBytes = 1024 * 1024;

void Append(std::string& out, const char* format, ...) {
    char buffer[600];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0) {
        out.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
    }
}

void AppendNumber(std::string& out, int value) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

std::uint32_t PlaySeconds() {
    return game::PlayedMilliseconds() / 1000u;
}

// Everything a saved game carries, read into a copy first so that a damaged
// file leaves the game as it was.
struct SavedState {
    int endless = 0, relapse = 0, falling = 0;
    int score = 0, moves = 0;
    int hours = 0, minutes = 0, seconds = 0;
    int columns = 0, rows = 0, colourCount = 0, animFrames = 0;
    int newRowPending = 0, nextRowCount = 0;
    int palette[kPaletteSize] = {};
    int nextRow[kMaxBoardSize] = {};
    int insertRow[kMaxBoardSize] = {};
    std::string tileset;
    std::vector<Tile> tiles; // [x * rows + y], for the loaded size

    bool Valid() const {
        auto within = [](int v, int low, int high) { return v >= low && v <= high; };
        if ((endless != 0) + (relapse != 0) + (falling != 0) > 1 ||
            !within(columns, 1, kMaxBoardSize) || !within(rows, 1, kMaxBoardSize) ||
            !within(colourCount, 1, kPaletteSize) || animFrames != 31 ||
            !within(nextRowCount, 0, columns)) {
            return false;
        }
        for (int i = 0; i < colourCount; ++i) {
            if (!within(palette[i], 0, 6)) {
                return false;
            }
        }
        for (int i = 0; i < nextRowCount; ++i) {
            if (!within(nextRow[i], -1, 6) || !within(insertRow[i], -1, 6)) {
                return false;
            }
        }
        for (const Tile& tile : tiles) {
            if (!within(tile.kind, -1, 6) || !within(tile.frame, 0, 30)) {
                return false;
            }
        }
        return true;
    }
};

} // namespace

bool Game::SaveGame(const std::string& path) {
    int error = 0;
    if (!WriteSavedGame(path, true, error)) {
        ReportWriteFailure("The game was not saved.",
                           platform::AbsolutePath(platform::InPlayerFolder(path)), error);
        return false;
    }
    return true;
}

bool Game::WriteSavedGame(const std::string& path, bool durable, const UndoStep* step) {
    int error = 0;
    return WriteSavedGame(path, durable, error, step);
}

bool Game::WriteSavedGame(const std::string& path, bool durable, int& error, const UndoStep* step) {
    // An undo step keeps the counters, the preview rows and each slot's kind
    // and frame; its tiles stand at rest in their slots.
    const bool ofStep = step != nullptr;
    const int stepColumns = ofStep ? step->columns : columns;
    const int stepRows = ofStep ? step->rows : rows;
    const int kinds = ofStep ? step->colourCount : colourCount;
    const int previewCount = ofStep ? step->nextRowCount : nextRowCount;
    std::uint32_t played = PlaySeconds();
    std::string out;
    out.reserve(64 + static_cast<std::size_t>(stepColumns) * stepRows * 48);
    Append(out, "%d", ofStep ? step->endlessMode : endlessMode);
    Append(out, "\n%d ", ofStep ? step->relapseMode : relapseMode);
    Append(out, "\n%d", ofStep ? step->fallingMode : fallingMode);
    Append(out, "\n%d", ofStep ? step->score : score);
    Append(out, "\n%d", ofStep ? step->moves : moves);
    Append(out, "\n%d", static_cast<int>(played / 3600));
    Append(out, "\n%d", static_cast<int>(played / 60 % 60));
    Append(out, "\n%d", static_cast<int>(played % 60));
    Append(out, "\n%d", stepColumns);
    Append(out, "\n%d", stepRows);
    Append(out, "\n%d", kinds);
    Append(out, "\n%d", animFrames);
    Append(out, "\n%d", ofStep ? step->newRowPending : newRowPending);
    Append(out, "\n%d\n", previewCount);
    for (int i = 0; i < kinds && i < kPaletteSize; ++i) {
        Append(out, " %d", ofStep ? int(step->palette[i]) : palette[i]);
    }
    for (int i = 0; i < previewCount && i < kMaxBoardSize; ++i) {
        Append(out, " %d %d", ofStep ? int(step->nextRow[i]) : nextRow[i],
               ofStep ? int(step->insertRow[i]) : insertRow[i]);
    }
    out += currentTileset.Get();
    out += "\n";
    // Every click writes the undo file, so the tile lines are formatted
    // without printf: "\n%d %d " then six times "%d %d ".
    for (int x = 0; x < stepColumns; ++x) {
        for (int y = 0; y < stepRows; ++y) {
            Tile t = TileAt(x, y);
            if (ofStep) {
                const std::uint8_t cell = step->cells[x * stepRows + y];
                t.kind = UndoStep::CellKind(cell);
                t.frame = UndoStep::CellFrame(cell);
                t.marked = 0;
                t.posX = t.startX = t.homeX;
                t.posY = t.startY = t.homeY;
                t.step = t.steps = 0;
                t.appearing = 0;
            }
            out += '\n';
            for (int value :
                 {t.kind, t.marked, t.posX, t.posY, t.homeX, t.homeY, t.startX, t.startY, t.step,
                  t.steps, int(t.appearing), t.frame, int(t.reservedFlag), int(t.forceAnimate)}) {
                AppendNumber(out, value);
                out += ' ';
            }
        }
    }
    return platform::WriteFileAtomically(platform::InPlayerFolder(path), out, durable, error);
}

bool Game::LoadGame(const std::string& path) {
    game::TextScanner in(platform::InPlayerFolder(path), kMaxSavedGameBytes);
    if (!in.IsOpen()) {
        return false;
    }
    // Items the file lacks keep the values they have now.
    SavedState s;
    s.endless = endlessMode;
    s.relapse = relapseMode;
    s.falling = fallingMode;
    s.score = score;
    s.moves = moves;
    std::uint32_t played = PlaySeconds();
    s.hours = static_cast<int>(played / 3600);
    s.minutes = static_cast<int>(played / 60 % 60);
    s.seconds = static_cast<int>(played % 60);
    s.columns = columns;
    s.rows = rows;
    s.colourCount = colourCount;
    s.animFrames = animFrames;
    s.newRowPending = newRowPending;
    s.nextRowCount = nextRowCount;
    std::copy(palette, palette + kPaletteSize, s.palette);
    std::copy(nextRow.get(), nextRow.get() + kMaxBoardSize, s.nextRow);
    std::copy(insertRow.get(), insertRow.get() + kMaxBoardSize, s.insertRow);
    s.tileset = currentTileset.Get();

    // A file that does not start with a number, or has something else
    // where a header number belongs, holds no saved game (an empty file,
    // random bytes): it fails and the game stays as it is. A file cut short
    // still loads what it has.
    bool started = false;
    for (int* flag : {&s.endless, &s.relapse, &s.falling}) {
        started = in.ReadFlag(*flag) || started;
    }
    in.ReadInts({&s.score, &s.moves, &s.hours, &s.minutes, &s.seconds, &s.columns, &s.rows,
                 &s.colourCount, &s.animFrames, &s.newRowPending, &s.nextRowCount});
    // Out-of-range counts must never index the tables below.
    if (!started || s.colourCount < 1 || s.colourCount > kPaletteSize || s.nextRowCount < 0 ||
        s.nextRowCount > kMaxBoardSize || s.columns < 1 || s.columns > kMaxBoardSize ||
        s.rows < 1 || s.rows > kMaxBoardSize) {
        return false;
    }
    for (int i = 0; i < s.colourCount; ++i) {
        in.ReadInt(s.palette[i]);
    }
    for (int i = 0; i < s.nextRowCount; ++i) {
        in.ReadInt(s.nextRow[i]);
        in.ReadInt(s.insertRow[i]);
    }
    if (in.NotANumber()) {
        return false;
    }
    std::string line;
    if (in.ReadLine(line, 257)) {
        s.tileset = game::CutAtLineEnd(line);
    }
    s.tiles.resize(static_cast<std::size_t>(s.columns) * s.rows);
    for (int x = 0; x < s.columns; ++x) {
        for (int y = 0; y < s.rows; ++y) {
            s.tiles[x * s.rows + y] = TileAt(x, y);
        }
    }
    if (!in.AtEnd()) {
        for (Tile& t : s.tiles) {
            int appearing = t.appearing, reserved = t.reservedFlag, force = t.forceAnimate;
            in.ReadInts({&t.kind, &t.marked, &t.posX, &t.posY, &t.homeX, &t.homeY, &t.startX,
                         &t.startY, &t.step, &t.steps, &appearing, &t.frame, &reserved, &force});
            t.appearing = static_cast<std::uint8_t>(appearing);
            t.reservedFlag = static_cast<std::uint8_t>(reserved);
            t.forceAnimate = static_cast<std::uint8_t>(force);
        }
    }
    if (in.Damaged() || !s.Valid() || !game::IsPlainFileName(s.tileset)) {
        return false;
    }

    endlessMode = static_cast<std::uint8_t>(s.endless);
    relapseMode = static_cast<std::uint8_t>(s.relapse);
    fallingMode = static_cast<std::uint8_t>(s.falling);
    score = s.score;
    moves = s.moves;
    columns = s.columns;
    rows = s.rows;
    colourCount = s.colourCount;
    animFrames = s.animFrames;
    newRowPending = s.newRowPending != 0;
    nextRowCount = s.nextRowCount;
    std::copy(s.palette, s.palette + kPaletteSize, palette);
    std::copy(s.nextRow, s.nextRow + kMaxBoardSize, nextRow.get());
    std::copy(s.insertRow, s.insertRow + kMaxBoardSize, insertRow.get());
    currentTileset.Set(s.tileset);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            TileAt(x, y) = s.tiles[x * rows + y];
        }
    }
    hintActive = 0;
    std::uint32_t elapsed = static_cast<std::uint32_t>(s.hours) * 3600u +
                            static_cast<std::uint32_t>(s.minutes) * 60u +
                            static_cast<std::uint32_t>(s.seconds);
    game::SetPlayedMilliseconds(elapsed * 1000u);
    // The game before it is gone, finished or not (a stuck game's box, a
    // win that did not reach the hall of fame): the loaded one is played on.
    EndGameOverWait();
    if (BoardEnd() == 0) {
        running = 1;
        if (!heldBehindHallOfFame) {
            game::StartPlayClock();
        }
    } else {
        // Saved after its end: its score had its chance at the hall of fame
        // then, so it ends again as a game with no move left, not as a new
        // win. Dismissing the box deals the next game.
        running = 0;
        heldBehindHallOfFame = 0;
        game::StopPlayClock();
        messageTimed = 0;
        messageText.Set("Game Over!");
        messageShown = 1;
        gameOverWaiting = 1;
    }
    // A loaded game has no history to go back through.
    ClearUndoHistory();
    return true;
}

} // namespace game
