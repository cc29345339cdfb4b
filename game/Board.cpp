// The board rules every mode shares: dealing, layout, groups, removal,
// gravity, closing up, the largest group and the end test.
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "game/BoardCode.h"
#include "game/EffectPlayer.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "game/Random.h"
#include "game/SolverService.h"
#include "game/Statistics.h"
#include "platform/Files.h"

namespace game {

std::unique_ptr<Game> theGame;

Game::Game()
    : nextRow(new int[kMaxBoardSize]()), insertRow(new int[kMaxBoardSize]()),
      tiles(std::make_unique<TileGrid>()), particles(std::make_unique<FragmentGrid>()) {
    // The undo file never outlives a run.
    platform::RemoveFile(platform::InPlayerFolder(kUndoFileName));
    for (int i = 0; i < 4; ++i) {
        LoadHallOfFame(hallOfFame[i], kHallOfFameFileNames[i]);
    }
    LoadPlayerRecords();
    for (int x = 0; x < kMaxBoardSize; ++x) {
        for (int y = 0; y < kMaxBoardSize; ++y) {
            Tile& tile = TileAt(x, y);
            tile.kind = 0;
            tile.frame = game::MixedDraw(31);
            tile.marked = 0;
            tile.appearing = 0;
            tile.spare = 0;
            tile.forceAnimate = 0;
            tile.reservedFlag = 0;
            for (Particle& fragment : (*particles)[x][y]) {
                fragment.kind = EMPTY;
            }
        }
    }
}

Game::~Game() {
    for (const HallOfFame& table : hallOfFame) {
        SaveHallOfFame(table);
    }
}

void Game::ComputeLayout() {
    if (columns <= 0 || rows <= 0) {
        return; // never happens in play: the readers refuse such sizes
    }
    bool previewRow = fallingMode || relapseMode;
    int width = (areaRight - areaLeft) / columns;
    int height = (areaBottom - areaTop) / (previewRow ? rows + 1 : rows);
    // A tiny window still gets tiles of a pixel; a board of a tile or two on
    // a large screen must not ask for a strip larger than a surface can be.
    int side = std::clamp(std::min(width, height), 1, kMaxTileSize);
    tileWidth = side;
    tileHeight = side;

    sourceStripWidth = animFrames * sourceTileWidth;
    sourceStripHeight = (tileKinds + 1) * sourceTileHeight;
    scaledStripWidth = animFrames * side;
    scaledStripHeight = (tileKinds + 1) * side;
    debrisSheetWidth = debrisWidth.load();
    debrisSheetHeight = debrisHeight.load();

    originX = (areaRight - columns * side - areaLeft) / 2 + areaLeft;
    originY = (areaBottom - rows * side - areaTop) / 2 + areaTop;
    // The preview row needs a whole tile of room on its side of the board:
    // above it in Falling, below it in Relapse.
    if (fallingMode) {
        originY = std::min(std::max(originY, areaTop + side), areaBottom - rows * side);
    } else if (relapseMode) {
        originY = std::max(std::min(originY, areaBottom - (rows + 1) * side), areaTop);
    }
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            Tile& tile = TileAt(x, y);
            tile.homeX = tile.startX = tile.posX = originX + x * side;
            tile.homeY = tile.startY = tile.posY = originY + y * side;
        }
    }
}

void Game::SetAreaFromScreen() {
    const int width = screenWidth;
    const int height = screenHeight;
    areaLeft = width / 5;
    areaTop = height / 40;
    areaRight = width - width / 25;
    areaBottom = height - height / 40;
}

void Game::LayOutForScreen() {
    SetAreaFromScreen();
    ComputeLayout();
    undoFileLayoutOutdated = 1;
}

void Game::NewGame() {
    // A board asked for by its code takes the code's mode, difficulty, kinds
    // and size; any other deal is named by the generator's state as it
    // starts, so its code deals it again.
    const std::optional<BoardCode> coded = TakeCodedDeal();
    if (coded) {
        SetMode(*this, coded->mode);
        scoringLevel = coded->level;
        colourCount = coded->kinds;
        columns = coded->columns;
        rows = coded->rows;
    }
    const std::uint32_t seed = coded ? coded->seed : game::randomState.load();
    DealGenerator deal(seed);
    NoteGameReplaced(*this);

    moves = 0;
    running = 0;
    newRowPending = 0;

    SetAreaFromScreen();
    ComputeLayout();

    for (int i = 0; i < colourCount; ++i) {
        int kind;
        bool taken;
        do {
            kind = deal.RawDraw(7);
            taken = std::find(palette, palette + i, kind) != palette + i;
        } while (taken);
        palette[i] = kind;
    }

    score = 0;
    lastPoints = 0;
    nextTileId = 1;

    bool rowModes = fallingMode || relapseMode;
    int side = tileWidth;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            Tile& tile = TileAt(x, y);
            tile.marked = 0;
            if (rowModes && y < rows - 1) {
                tile.kind = EMPTY;
            } else {
                tile.kind = palette[deal.RawDraw(colourCount)];
            }
            tile.frame = deal.MixedDraw(animFrames);
            tile.id = nextTileId++;
            tile.step = tile.steps = 0;
            tile.homeX = tile.startX = tile.posX = originX + x * side;
            tile.homeY = tile.startY = tile.posY = originY + y * side;
            if (!rowModes) {
                tile.appearing = 1;
            }
        }
    }

    // The program's sequence goes on after the deal, as if it had dealt; a
    // coded board leaves it alone, so the next board is not the same for
    // everyone who played that code.
    if (!coded) {
        game::SeedRandom(deal.State());
    }
    NoteDealtBoard({ModeOf(*this), scoringLevel, colourCount, columns, rows, seed});

    // A hint belongs to the board it was asked on, and so does the history
    // (a stuck board's replacement keeps it: see ResolveGameEnd).
    hintActive = 0;
    if (undoHistory.CanUndo() || undoHistory.CanRedo()) {
        ClearUndoHistory();
    }
    nextRowCount = 0;
    game::RestartPlayClock();
    heldBehindHallOfFame = 0;
    EndGameOverWait();
    PlaceKeyCursorOnFirstTile();
    running = 1;
    resizeRequested = 1;
    if (theSolverService) {
        theSolverService->Dealt(*this);
    }
}

void Game::PlaceKeyCursorOnFirstTile() {
    keyCursorX = 0;
    keyCursorY = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (TileAt(x, y).kind != EMPTY) {
                keyCursorX = x;
                keyCursorY = y;
                return;
            }
        }
    }
}

void Game::ShowKeyCursor(bool shown) {
    if (shown == (keyCursorShown != 0)) {
        return;
    }
    keyCursorShown = shown ? 1 : 0;
    if (shown) {
        // The group at the cursor glows at once, as a group under the
        // pointer does.
        hoverActive = 1;
        UpdateHover(0, 0);
    } else if (!hintActive) {
        ClearMarks();
        hoverActive = 0;
    }
}

void Game::MoveKeyCursor(int columnsRight, int rowsDown) {
    keyCursorX = std::clamp(keyCursorX + columnsRight, 0, std::max(columns - 1, 0));
    keyCursorY = std::clamp(keyCursorY + rowsDown, 0, std::max(rows - 1, 0));
    keyCursorShown = 1;
    hoverActive = 1;
    UpdateHover(0, 0);
}

void Game::PressKeyCursor() {
    if (!OnBoard(keyCursorX, keyCursorY)) {
        return;
    }
    keyCursorShown = 1;
    ClickBoard(originX + keyCursorX * tileWidth + tileWidth / 2,
               originY + keyCursorY * tileHeight + tileHeight / 2);
    // What now lies under the cursor glows: no pointer move will ask.
    hoverActive = 1;
    UpdateHover(0, 0);
}

bool Game::HoveredSlot(int& x, int& y) const {
    if (keyCursorShown) {
        x = keyCursorX;
        y = keyCursorY;
        return OnBoard(x, y);
    }
    return SlotAt(cursorX, cursorY, x, y);
}

bool Game::IsSameUnmarked(int x, int y, int kind) const {
    return OnBoard(x, y) && !TileAt(x, y).marked && TileAt(x, y).kind == kind;
}

bool Game::IsSame(int x, int y, int kind) const {
    return OnBoard(x, y) && TileAt(x, y).kind == kind;
}

int Game::CountTiles() const {
    int count = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            count += TileAt(x, y).kind != EMPTY;
        }
    }
    return count;
}

void Game::ClearMarks() {
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            TileAt(x, y).marked = 0;
        }
    }
}

// The group is the orthogonally connected set of slots of the seed's kind;
// a depth-first walk with a fixed stack finds the same set as repeated
// whole-board passes, without rescanning the board per step.
int Game::FloodFill(int seedX, int seedY) {
    ClearMarks();
    if (!OnBoard(seedX, seedY) || TileAt(seedX, seedY).kind == EMPTY) {
        return 0;
    }
    const int kind = TileAt(seedX, seedY).kind;
    std::array<std::pair<int, int>, kMaxBoardSize * kMaxBoardSize> stack;
    int top = 0;
    int size = 1;
    TileAt(seedX, seedY).marked = 1;
    stack[top++] = {seedX, seedY};
    while (top > 0) {
        auto [x, y] = stack[--top];
        const int neighbours[4][2] = {{x, y + 1}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
        for (const auto& n : neighbours) {
            if (IsSameUnmarked(n[0], n[1], kind)) {
                TileAt(n[0], n[1]).marked = 1;
                stack[top++] = {n[0], n[1]};
                ++size;
            }
        }
    }
    if (size == 1) {
        TileAt(seedX, seedY).marked = 0; // a lone tile is never a group
        return 0;
    }
    return size;
}

bool Game::SlotAt(int pixelX, int pixelY, int& x, int& y) const {
    int width = tileWidth;
    int height = tileHeight;
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Division truncates toward zero: a cursor just left of (or above) the
    // board still maps to column (row) 0.
    x = (pixelX - originX) / width;
    y = (pixelY - originY) / height;
    return OnBoard(x, y);
}

void Game::UpdateHover(int, int) {
    prevHoverX = hoverX;
    prevHoverY = hoverY;
    hoverX = cursorX;
    hoverY = cursorY;
    bool inside = keyCursorShown || (hoverX >= areaLeft && hoverX <= areaRight &&
                                     hoverY >= areaTop && hoverY <= areaBottom);
    if (!inside && !hintActive) {
        ClearMarks();
        hoverActive = 0;
        return;
    }
    if (hoverX != prevHoverX || hoverY != prevHoverY) {
        hoverActive = 1;
    }
    if (!hoverActive && !hintActive) {
        return;
    }
    int x, y;
    if (hintActive) {
        x = hintColumn;
        y = hintRow;
        if (!OnBoard(x, y)) {
            return;
        }
    } else if (!HoveredSlot(x, y)) {
        return;
    }
    if (TileAt(x, y).appearing) {
        return; // a growing tile keeps the current highlight
    }
    FloodFill(x, y);
}

void Game::RefreshHover() {
    if (!hintActive) {
        ClearMarks();
    }
    // As if the pointer had just arrived where it is.
    hoverActive = 0;
    hoverX = cursorX + 1;
    UpdateHover(0, 0);
}

void Game::LeaveHover() {
    if (!hintActive) {
        ClearMarks();
    }
    hoverActive = 0;
}

void Game::ClickBoard(int x, int y) {
    if (running != 1) {
        return;
    }
    StartIfHallOfFameClosed();
    hintActive = 0;
    RemoveGroupAt(x, y);
    ApplyGravity();
    CompactOrRefill();
}

void Game::RemoveGroupAt(int pixelX, int pixelY) {
    int slotX, slotY;
    if (!SlotAt(pixelX, pixelY, slotX, slotY)) {
        return;
    }
    if (FloodFill(slotX, slotY) == 0) {
        return; // an empty slot or a lone tile: nothing to take back later
    }
    // The game just before the removal is the step undo goes back to; the
    // undo file holds it too.
    undoHistory.Record(CaptureStep());
    SaveUndoPoint();
    int removed = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            Tile& tile = TileAt(x, y);
            if (!tile.marked) {
                continue;
            }
            ++removed;
            int kind = tile.kind;
            tile.kind = EMPTY;
            tile.appearing = 0;
            tile.marked = 0;
            if (particlesEnabled) {
                SpawnFragments(x, y, kind);
            }
        }
    }
    if (removed == 0) {
        return;
    }
    boardChanged = 1;
    lastPoints = PointsFor(removed);
    // Wraps like the 32-bit counter it is rather than overflowing.
    score = static_cast<int>(static_cast<unsigned>(score) + static_cast<unsigned>(lastPoints));
    if (moves < INT_MAX) { // a restored game may already stand at the limit
        moves += 1;
    }
    pointsFlash = 15;
    game::PlayEffect("take.wav");
}

int Game::PointsFor(int tiles) const {
    const int c = colourCount;
    const int n = tiles;
    switch (scoringLevel.load()) {
    case 2:
        return (c - 1) * (n - 1) * (n - 1);
    case 3:
        return c * n * n;
    default:
        return (c - 2) * (n - 2) * (n - 2);
    }
}

int Game::GroupSizeAt(int x, int y) const {
    if (!OnBoard(x, y) || TileAt(x, y).kind == EMPTY) {
        return 0;
    }
    const int kind = TileAt(x, y).kind;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(columns) * rows, 0);
    std::vector<std::pair<int, int>> pending{{x, y}};
    seen[x * rows + y] = 1;
    int size = 0;
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        ++size;
        for (const auto& [nx, ny] : {std::pair{px, py + 1}, std::pair{px, py - 1},
                                     std::pair{px + 1, py}, std::pair{px - 1, py}}) {
            if (IsSame(nx, ny, kind) && !seen[nx * rows + ny]) {
                seen[nx * rows + ny] = 1;
                pending.emplace_back(nx, ny);
            }
        }
    }
    return size >= 2 ? size : 0;
}

int Game::MarkedCount() const {
    int count = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            count += TileAt(x, y).marked != 0 && TileAt(x, y).kind != EMPTY;
        }
    }
    return count;
}

void Game::SwapSlots(int x1, int y1, int x2, int y2) {
    Tile& a = TileAt(x1, y1);
    Tile& b = TileAt(x2, y2);
    std::swap(a, b);
    std::swap(a.homeX, b.homeX);
    std::swap(a.homeY, b.homeY);
    for (Tile* tile : {&a, &b}) {
        tile->startX = tile->posX;
        tile->startY = tile->posY;
        tile->step = 0;
        tile->steps = 5;
    }
}

bool Game::RunGravityPass() {
    bool moved = false;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows - 1; ++y) {
            if (TileAt(x, y).kind != EMPTY && TileAt(x, y + 1).kind == EMPTY) {
                SwapSlots(x, y + 1, x, y);
                moved = true;
            }
        }
    }
    return moved;
}

void Game::GravityPass() {
    RunGravityPass();
}

void Game::ApplyGravity() {
    while (RunGravityPass()) {
    }
}

bool Game::ColumnEmpty(int x) const {
    for (int y = 0; y < rows; ++y) {
        if (TileAt(x, y).kind != EMPTY) {
            return false;
        }
    }
    return true;
}

void Game::CompactOrRefill() {
    if (endlessMode) {
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) {
                Tile& tile = TileAt(x, y);
                if (tile.kind == EMPTY) {
                    tile.kind = palette[game::RawDraw(colourCount)];
                    tile.frame = game::MixedDraw(animFrames);
                    tile.appearing = 1;
                }
            }
        }
        return;
    }
    for (int repeat = 0; repeat < columns; ++repeat) {
        for (int x = 0; x < columns - 1; ++x) {
            if (!ColumnEmpty(x)) {
                continue;
            }
            for (int from = x; from < columns - 1; ++from) {
                for (int y = 0; y < rows; ++y) {
                    SwapSlots(from, y, from + 1, y);
                }
            }
        }
    }
}

// One labelling of the whole board gives every slot its group size; the
// winner is the first slot, column by column and top to bottom, of a
// strictly largest group, exactly as one flood fill per slot would find.
bool Game::FindBestGroup() {
    std::array<int, kMaxBoardSize * kMaxBoardSize> label;
    std::array<int, kMaxBoardSize * kMaxBoardSize> groupSize;
    std::array<int, kMaxBoardSize * kMaxBoardSize> stack;
    label.fill(-1);
    int groups = 0;
    int bestSize = 0;
    int bestX = 0, bestY = 0;
    int lastX = -1, lastY = -1;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const int kind = TileAt(x, y).kind;
            if (kind == EMPTY) {
                continue;
            }
            lastX = x;
            lastY = y;
            int index = x * kMaxBoardSize + y;
            if (label[index] < 0) {
                int id = groups++;
                int size = 0;
                int top = 0;
                label[index] = id;
                stack[top++] = index;
                while (top > 0) {
                    int at = stack[--top];
                    ++size;
                    int cx = at / kMaxBoardSize, cy = at % kMaxBoardSize;
                    const int neighbours[4][2] = {
                        {cx, cy + 1}, {cx, cy - 1}, {cx + 1, cy}, {cx - 1, cy}};
                    for (const auto& n : neighbours) {
                        int ni = n[0] * kMaxBoardSize + n[1];
                        if (IsSame(n[0], n[1], kind) && label[ni] < 0) {
                            label[ni] = id;
                            stack[top++] = ni;
                        }
                    }
                }
                groupSize[id] = size;
            }
            int size = groupSize[label[index]];
            int count = size >= 2 ? size : 0;
            if (count > bestSize) {
                bestSize = count;
                bestX = x;
                bestY = y;
            }
        }
    }
    if (lastX < 0) {
        return false; // nothing was tried: the marks stay as they were
    }
    // The marks left behind are those of the last slot tried.
    FloodFill(lastX, lastY);
    if (bestSize < 2) {
        return false;
    }
    hintColumn = bestX;
    hintRow = bestY;
    hintActive = 1;
    // The hint group is marked here, even while its tiles still grow in:
    // the hover highlight would keep the old marks for a growing seed.
    FloodFill(bestX, bestY);
    UpdateHover(0, 0);
    return true;
}

int Game::CheckGameEnd() {
    if (running == 0) {
        return 0;
    }
    if (!relapseMode && !fallingMode && boardChanged) {
        redrawRequested = 1;
        return 0;
    }
    return BoardEnd();
}

int Game::BoardEnd() const {
    if (relapseMode || fallingMode) {
        for (int x = 0; x < columns; ++x) {
            if (TileAt(x, 0).kind != EMPTY) {
                return 1;
            }
        }
        return 0;
    }
    if (endlessMode && moves >= 100) {
        return 1;
    }
    bool anyTile = false;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const int kind = TileAt(x, y).kind;
            if (kind == EMPTY) {
                continue;
            }
            anyTile = true;
            if (IsSame(x, y + 1, kind) || IsSame(x, y - 1, kind) || IsSame(x + 1, y, kind) ||
                IsSame(x - 1, y, kind)) {
                return 0;
            }
        }
    }
    return anyTile ? 2 : 1; // 1: cleared, 2: no group left
}

bool Game::TilesSettled() const {
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const Tile& tile = TileAt(x, y);
            if (tile.kind != EMPTY && tile.steps > 0 && tile.step < tile.steps) {
                return false;
            }
        }
    }
    return true;
}

HallOfFame& Game::CurrentHallOfFame() {
    if (fallingMode) {
        return hallOfFame[kFallingTable];
    }
    if (relapseMode) {
        return hallOfFame[kRelapseTable];
    }
    if (endlessMode) {
        return hallOfFame[kEndlessTable];
    }
    return hallOfFame[kSameTable];
}

} // namespace game
