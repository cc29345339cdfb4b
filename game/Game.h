#pragma once

// The game record and its rules: board, modes and the game tick, undo, hint
// and restart, saved games, hall of fame. The user-interface thread changes
// it; the render thread draws and animates it under gameLock; the mouse
// tracker updates the hover highlight. No member takes a lock itself except
// RestartGame.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/UndoHistory.h"

namespace game {

inline constexpr int EMPTY = -1;
inline constexpr int kMaxBoardSize = 50; // columns and rows
// The largest board tile. Tiles are drawn at 48 pixels and blow up no
// further than four times that, so the scaled strip of 31 frames stays far
// inside the largest surface the display makes (16384 pixels a side) and
// quick to build, even for a board of one tile on a large screen. Boards of
// 16 x 15 and more get smaller tiles than this up to 4K screens.
inline constexpr int kMaxTileSize = 4 * 48;
inline constexpr int kFragmentsPerSlot = 8;
inline constexpr int kPaletteSize = 7;
inline constexpr int kHallOfFameRows = 10;
inline constexpr int kHallOfFameTextLimit = 50;

// One board slot's tile. The record travels with the tile when tiles move,
// except homeX/homeY, which stay with the slot.
struct Tile {
    int kind = 0; // 0 to 6, or EMPTY
    int id = 0;
    int frame = 0; // 0 to animFrames - 1
    int step = 0;
    int steps = 0; // 0: no motion
    int marked = 0;
    std::uint8_t appearing = 0;
    std::uint8_t spare = 0;
    int homeX = 0, homeY = 0;
    int startX = 0, startY = 0;
    int posX = 0, posY = 0;
    std::uint8_t forceAnimate = 0;
    std::uint8_t reservedFlag = 0;
};

// A fragment of a removed tile: the same record, using kind (EMPTY when
// dead), frame, step/steps, target (home), start and position.
using Particle = Tile;

struct HallOfFameEntry {
    int unused = 0; // not stored in the file
    int score = 0;
    int hours = 0, minutes = 0, seconds = 0;
    int kinds = 0;
    int spare1 = 0, spare2 = 0;
    int day = 0, month = 0, year = 0;
    char name[kHallOfFameTextLimit + 1] = "(no one)";
    char boardSize[kHallOfFameTextLimit + 1] = "(none)";
    char tileset[kHallOfFameTextLimit + 1] = "(none)";
};

struct HallOfFame {
    std::array<HallOfFameEntry, kHallOfFameRows> entries{}; // best first
    int formatTag = 1;
    HallOfFameEntry scratch{};
    std::string fileName;
};

// Indices of Game::hallOfFame.
enum HallOfFameIndex { kSameTable = 0, kEndlessTable = 1, kRelapseTable = 2, kFallingTable = 3 };

// Reset to empty, remember fileName, then read the file if it exists.
void LoadHallOfFame(HallOfFame& table, const std::string& fileName);
// Write the table to its file (through a temporary file and a rename).
void SaveHallOfFame(const HallOfFame& table);
// 0 to 9 for the row a score would take, -1 when it does not qualify.
int RankInHallOfFame(int score, const HallOfFame& table);
// Copies the numbers and texts into entry unless a text is longer than 50
// characters; boardSize and tileset are cut at their first ".".
void FillEntry(HallOfFameEntry& entry, int score, int hours, int minutes, int seconds, int day,
               int month, int year, int kinds, int spare1, int spare2, const char* name,
               const char* boardSize, const char* tileset);

using TileGrid = std::array<std::array<Tile, kMaxBoardSize>, kMaxBoardSize>; // [x][y]
using FragmentGrid =
    std::array<std::array<std::array<Particle, kFragmentsPerSlot>, kMaxBoardSize>, kMaxBoardSize>;

class Game {
public:
    Game();
    ~Game(); // writes the four hall-of-fame tables
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Board and group rules.
    void NewGame();
    void ComputeLayout();
    // The board area from the screen size, then ComputeLayout: the board
    // laid out again for another screen (a resized window); tiles go to
    // their slots at once.
    void LayOutForScreen();
    void UpdateHover(int x, int y); // arguments ignored: reads cursorX/cursorY
    // After the board was replaced under a still pointer (undo, a loaded
    // game): the marks it came with go, and the group under the pointer, if
    // any, glows.
    void RefreshHover();
    // The pointer is over a panel (a button of the bar): no group glows for
    // it. A hint keeps its glow.
    void LeaveHover();
    // A press at client pixel (x, y). The pointer may have moved on since
    // (cursorX/cursorY are the mouse tracker's), so the press's own position
    // decides which slot it falls on.
    void ClickBoard(int x, int y);
    void RemoveGroupAt(int x, int y); // the group under client pixel (x, y)
    void ApplyGravity();
    void CompactOrRefill();
    void GravityPass();
    void SwapSlots(int x1, int y1, int x2, int y2);
    bool FindBestGroup();
    int CheckGameEnd(); // 0 go on, 1 finished, 2 no group left
    // The same answer for the board as it stands, running or not.
    int BoardEnd() const;
    int CountTiles() const;
    // The points a removal of `tiles` tiles gives at the current difficulty
    // and number of kinds.
    int PointsFor(int tiles) const;
    // Tiles in the group slot (x, y) belongs to; 0 for an empty slot, a lone
    // tile or a slot off the board. Marks nothing.
    int GroupSizeAt(int x, int y) const;
    // Tiles of the highlighted group (the marked ones).
    int MarkedCount() const;
    bool IsSameUnmarked(int x, int y, int kind) const;
    bool IsSame(int x, int y, int kind) const;
    // Starts the eight fragments of the removed tile in slot (x, y).
    void SpawnFragments(int x, int y, int kind);

    // Modes and turn flow.
    // False when the tick left everything a frame shows as it was (the
    // screen then need not be looked at again).
    bool GameTick();
    // True when the last tick found nothing it could act on until the player
    // does something: a running Same or Endless game whose last removal has
    // been shown and that still has a group. Further ticks would only repeat
    // the same end test with the same answer.
    bool TicksSettled() const { return ticksSettled; }
    // Returns what the end test answered (0 when the game was not running).
    // A stuck board stops the game and stays under the "Game Over!" box
    // (gameOverWaiting) until DismissGameOver.
    int ResolveGameEnd(const char* message);
    // The player's click or key on the "Game Over!" box of a stuck game:
    // the box closes and the next board is dealt. False (nothing done) when
    // no stuck game waits.
    bool DismissGameOver();
    void EnterRelapseRow();
    void EnterFallingRow();

    // The keyboard cursor: a slot the arrow keys move over the board and
    // Space or Enter removes the group at. While it is shown, the hover
    // highlight (and whatever follows the hovered group) takes its slot
    // instead of the pointer's. Each deal puts it on the board's first tile.
    void ShowKeyCursor(bool shown);
    // Moves it by whole slots, stopping at the board's edges; empty slots
    // count like any other. Shows it.
    void MoveKeyCursor(int columnsRight, int rowsDown);
    // Removes the group at the cursor's slot, as a click there would.
    void PressKeyCursor();
    // The slot the hover highlight follows: the keyboard cursor's while it
    // is shown, else the one under the pointer. False when that is off the
    // board.
    bool HoveredSlot(int& x, int& y) const;

    // Undo, redo, hint, restart. Every removal can be taken back, one after
    // another back to the deal, and done again until the next removal.
    // Restarting, loading, clearing and storing a hall-of-fame entry start a
    // fresh history. The time played is never taken back.
    void SaveUndoPoint();
    void Undo();
    void Redo();
    bool CanUndo() const { return undoHistory.CanUndo(); }
    bool CanRedo() const { return undoHistory.CanRedo(); }
    const UndoHistory& History() const { return undoHistory; }
    void ShowHint();
    void RestartGame(); // takes gameLock
    void ClearBoard();

    // Saved games. Relative paths are resolved in the working folder.
    bool SaveGame(const std::string& path);
    bool LoadGame(const std::string& path);

    // Hall of fame: the Enter key of name entry.
    void StoreHallOfFameEntry();
    // The game dealt after name entry stands still behind the hall-of-fame
    // screen; once the screen has closed this starts it (the game tick and
    // a board click call it).
    void StartIfHallOfFameClosed();

    // The current mode's table (Falling, Relapse, Endless, else Same).
    HallOfFame& CurrentHallOfFame();

    Tile& TileAt(int x, int y) { return (*tiles)[x][y]; }
    const Tile& TileAt(int x, int y) const { return (*tiles)[x][y]; }
    Particle& FragmentAt(int x, int y, int j) { return (*particles)[x][y][j]; }
    bool OnBoard(int x, int y) const { return x >= 0 && x < columns && y >= 0 && y < rows; }

    // Fields in the record's declared order.
    std::uint8_t newRowPending = 0;
    int areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    int moves = 0;
    int palette[kPaletteSize] = {};
    std::unique_ptr<int[]> nextRow;   // kMaxBoardSize entries
    std::unique_ptr<int[]> insertRow; // kMaxBoardSize entries
    int nextRowCount = 0;
    std::uint8_t endlessMode = 0, relapseMode = 0, fallingMode = 0;
    std::uint8_t hintActive = 0;
    int running = 0;
    int score = 0;
    int lastPoints = 0;
    std::uint8_t hoverActive = 0;
    int animFrames = 31;
    int tileKinds = 7;
    int nextTileId = 0;
    int columns = 18, rows = 15;
    int colourCount = 3;
    std::unique_ptr<TileGrid> tiles;
    std::unique_ptr<FragmentGrid> particles;
    int hoverX = 0, hoverY = 0, prevHoverX = 0, prevHoverY = 0;
    int hintColumn = 0, hintRow = 0;
    int originX = 100, originY = 50;
    std::array<HallOfFame, 4> hallOfFame; // Same, Endless, Relapse, Falling
    // Set by name entry for the game it deals; cleared by any other deal.
    std::uint8_t heldBehindHallOfFame = 0;
    // See TicksSettled; written by GameTick only.
    bool ticksSettled = false;
    // The board was laid out anew (LayOutForScreen) since the undo file was
    // written: its tile positions are of the layout before.
    std::uint8_t undoFileLayoutOutdated = 0;
    // The keyboard cursor's slot, and whether it is shown.
    int keyCursorX = 0, keyCursorY = 0;
    std::uint8_t keyCursorShown = 0;

private:
    UndoHistory undoHistory;

    // Marks the group of the seed's kind; returns its size (0 for an empty
    // seed or a lone tile).
    int FloodFill(int seedX, int seedY);
    void ClearMarks();
    // The slot under client pixel (pixelX, pixelY); false when there is none.
    bool SlotAt(int pixelX, int pixelY, int& x, int& y) const;
    bool ColumnEmpty(int x) const;
    bool TilesSettled() const;
    bool RunGravityPass(); // true when a tile moved
    // Writes the game, or with `step` the game as that undo step holds it;
    // `error` gets the system's reason when it fails.
    bool WriteSavedGame(const std::string& path, bool durable, const UndoStep* step = nullptr);
    bool WriteSavedGame(const std::string& path, bool durable, int& error,
                        const UndoStep* step = nullptr);
    UndoStep CaptureStep() const;
    void RestoreStep(const UndoStep& step);
    // The undo file holds the step the next undo restores; without one it
    // goes.
    void WriteUndoFile();
    // With no step in memory the undo file is still one step back, read as a
    // saved game (the time played stays). The game never leaves one without
    // a step, so only a file put there from outside is read: a board set up
    // by hand. True when it restored a game.
    bool UndoFromFile();
    void ClearUndoHistory();
    void DealBehindHallOfFame();
    // Another game takes the stuck one's place (a deal, an undo, a load):
    // its "Game Over!" box goes with it.
    void EndGameOverWait();
    // The board area for the screen size (screenWidth x screenHeight).
    void SetAreaFromScreen();
    // The first slot, row by row from the top left, that holds a tile.
    void PlaceKeyCursorOnFirstTile();
};

// The one game of the program; created at start-up, destroyed at shutdown.
extern std::unique_ptr<Game> theGame;

// Names of the undo file and the four hall-of-fame files.
inline constexpr const char* kUndoFileName = "sav.tmp";
inline constexpr const char* kHallOfFameFileNames[4] = {"scoressame.dat", "scoresend.dat",
                                                        "scoresrelapse.dat", "scoresfalling.dat"};

} // namespace game
