#pragma once

// Every process-wide flag and value of the game, declared once for the whole
// program. The threads (user interface, render, resize worker, mouse tracker,
// music) cooperate by polling these, so each one that more than one thread
// touches is an atomic; byte flags are std::uint8_t (0 or 1), words are int,
// clock readings are the unsigned 32-bit millisecond values of the clock.
// The window handle and the cursor belong to the program's shell, not here.
// The start value of each is set in one place, ResetSharedState() in
// Globals.cpp; the comments below give the ones that are not zero.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "game/SharedText.h"
#include "game/WakeSignal.h"

namespace game {

using AtomicFlag = std::atomic<std::uint8_t>;
using AtomicInt = std::atomic<int>;
using AtomicTime = std::atomic<std::uint32_t>;

// A point in screen coordinates. Eight-byte aligned so that its atomic is
// lock-free with every compiler (clang otherwise calls libatomic).
struct alignas(8) ScreenPoint {
    int x = 0;
    int y = 0;
};

// --- Start-up, threads and shutdown ------------------------------------------
// The working folder at start-up (file dialogs start there and restore it).
// Linux paths may be far longer than the classic 260 characters.
extern SharedText<4096> startFolder;
extern AtomicFlag quitRequested;
extern AtomicFlag renderStopped;
extern AtomicFlag resizeStopped;
extern AtomicFlag trackerStopped;
extern AtomicFlag musicStopped;
extern AtomicInt firstFrame; // 1 until the render thread dealt the first board
extern AtomicFlag audioAvailable;
extern AtomicInt framesPerSecond;
extern AtomicFlag dialogOpen;
extern AtomicFlag fileDialogActive;
extern AtomicFlag closeSequenceStarted; // the close sequence runs once
// The saved game last chosen for loading or saving, kept for the whole run.
extern SharedText<4096> savedGamePath;
// Set from the load button until its chooser was answered and the game
// loaded: a second load waits for the first.
extern AtomicFlag loadInProgress;
// Both are re-entrant: the board-replacing commands call into code that
// takes the lock again.
extern std::recursive_mutex gameLock;
extern std::recursive_mutex assetLock;

// The render loop and the resize worker sleep on these while they have
// nothing to do. renderWake is raised by whatever may change what a frame
// shows: every window message once handled, pointer movement, a finished
// rebuild, redrawRequested, the end. resizeWake by resizeRequested and the end.
extern WakeSignal renderWake;
extern WakeSignal resizeWake;

// --- Screen geometry -----------------------------------------------------------
extern AtomicInt screenWidth; // desktop size; 1024 x 768 until start-up sets it
extern AtomicInt screenHeight;
extern AtomicInt tileWidth; // square board tile, set by Game::ComputeLayout
extern AtomicInt tileHeight;
extern std::atomic<float> uiScale; // min(screenWidth / 1600, screenHeight / 1200); 1.0 at first
extern AtomicInt iconWidth;        // trunc(100 * uiScale); 60 until start-up sets it

// Tileset geometry the board layout publishes for the asset scaler. The
// source tile size is the tileset loader's (48 x 48 for every built-in set).
extern AtomicInt sourceTileWidth;
extern AtomicInt sourceTileHeight;
extern AtomicInt sourceStripWidth;  // animFrames x source tile width
extern AtomicInt sourceStripHeight; // (tileKinds + 1) x source tile height
extern AtomicInt scaledStripWidth;  // animFrames x tileWidth
extern AtomicInt scaledStripHeight; // (tileKinds + 1) x tileHeight
// The fragment sheet keeps its native size: the display records the size of
// "debris.png" in debrisWidth/Height, the layout copies it to the sheet size.
extern AtomicInt debrisWidth;
extern AtomicInt debrisHeight;
extern AtomicInt debrisSheetWidth;
extern AtomicInt debrisSheetHeight;

// --- Input ---------------------------------------------------------------------
extern AtomicInt cursorX; // client pixels, kept by the mouse tracker
extern AtomicInt cursorY;
extern AtomicInt clickX;
extern AtomicInt clickY;
extern AtomicFlag paused;
extern AtomicTime pauseStart;
// The name being typed: at most 20 characters, the cursor mark "_" and a zero.
inline constexpr int kNameLimit = 20;
extern SharedText<kNameLimit + 2> nameBuffer;
extern AtomicInt nameLength;     // 0 to 20
extern AtomicInt highlightedRow; // hall-of-fame row to highlight, -1 for none
// The table (hallOfFameTable's numbering) the highlighted row belongs to:
// the row of the latest entry stored is highlighted in its own table only.
extern AtomicInt highlightedTable; // -1
extern AtomicFlag showFps;
extern AtomicInt creditsPresses; // F11 presses modulo 5: every fifth shows the credits

// --- Settings ("same.ini") -------------------------------------------------------
extern AtomicFlag musicEnabled;     // 1
extern AtomicFlag soundEnabled;     // 1
extern AtomicFlag particlesEnabled; // 1
extern AtomicInt scoringLevel;      // 1 Easy, 2 Medium, 3 Hard
// Kept only so the settings file keeps its layout.
extern AtomicInt reservedSetting1;  // 0
extern AtomicFlag reservedSetting2; // 1
extern AtomicFlag reservedSetting3; // 1
extern AtomicFlag reservedSetting4; // 1
// Tileset and background file names, at most 500 characters each.
inline constexpr int kSettingTextLimit = 500;
extern SharedText<kSettingTextLimit + 1> currentTileset;    // "fruits1.tls"
extern SharedText<kSettingTextLimit + 1> currentBackground; // "default.bkg"

// --- Board and turn flow -----------------------------------------------------------
extern AtomicFlag boardChanged; // a removal has not been shown yet
// Setting it wakes the render loop.
extern SignalledValue<std::uint8_t> redrawRequested; // cleared as a composed frame starts
extern AtomicInt pointsFlash;                        // counted down once per frame while above 0
extern AtomicTime gameStartTime;                     // multimedia clock at the deal
extern AtomicTime pausedTotal;                       // milliseconds spent paused in this game
// The play clock stands still (the game ended, or a new deal waits for the
// player) at playedAtStop milliseconds; see game/PlayClock.h.
extern AtomicFlag playClockStopped;
extern AtomicTime playedAtStop;
// Why the clock stands meanwhile, PlayClockHold bits; see game/PlayClock.h.
extern AtomicFlag playClockHolds;
extern AtomicInt tickCycle;   // 0 to 5, advanced by every game tick
extern AtomicInt nextRowTick; // game ticks modulo 2 for the preview row
extern AtomicFlag nameEntryPending;
extern AtomicFlag messageShown;
// A stuck game's board, score and time stay on the screen under its
// "Game Over!" box until the player dismisses the box; the next board is
// dealt then (Game::DismissGameOver).
extern AtomicFlag gameOverWaiting;
extern AtomicFlag messageTimed;     // the message box closes by itself after 80 frames
extern AtomicInt messageFramesLeft; // frames left for a timed message
extern SharedText<1024> messageText;

// --- Display --------------------------------------------------------------------------
extern AtomicFlag displayReady;
extern AtomicInt firstLoadDone;
extern AtomicFlag surfaceLostPending;
extern std::atomic<ScreenPoint> clientOrigin; // client area's top-left in screen coordinates
extern AtomicFlag erasePending;
extern AtomicFlag optionsShown;
extern AtomicFlag hallOfFameShown;
extern AtomicInt hallOfFameTable;  // 0 Same, 1 Endless, 2 Falling, 3 Relapse
extern AtomicTime lastStatusTime;  // clock value of the latest status-text update
extern AtomicInt nextWidgetSerial; // 1: every widget made takes the next number
// The last composed frame is on the screen and shows the current state; see
// display/FrameRequest.h. The digests are the render thread's: what the
// composed frame showed, and what was still when the frame being drawn began.
extern AtomicFlag composedFrameValid;
extern std::atomic<std::uint64_t> composedFrameDigest;
extern AtomicFlag drawingStill;
extern std::atomic<std::uint64_t> drawingDigest;
// Counted for the input script's waits (display::LastShownFrames): composed
// frames begun, the number of the frame being drawn (render thread) and of
// the last one presented, loading boxes presented, whether one was last.
extern std::atomic<std::uint64_t> framesBegun;
extern std::atomic<std::uint64_t> drawingNumber;
extern std::atomic<std::uint64_t> framePresented;
extern std::atomic<std::uint64_t> loadingBoxesShown;
extern AtomicFlag loadingShownLast;

// --- Asset pipeline ---------------------------------------------------------------------
extern SignalledValue<int> resizeRequested; // setting it wakes the resize worker
extern AtomicFlag assetsReady;              // initially set
extern AtomicFlag rebuilding;
extern AtomicInt firstRun; // initially 1
extern AtomicFlag reloadAll;
extern AtomicFlag reloadTiles;
extern AtomicFlag reloadBackground;
extern AtomicFlag rescaleAll;        // initially set: the first run stretches the background
extern AtomicFlag rescaleBackground; // initially set
// Counts completed rebuilds: a frame drawn from older scaled pictures is out
// of date.
extern AtomicInt assetGeneration;

// --- Timers and random numbers ------------------------------------------------
// Set while the game timer is stopped because its ticks had nothing to do
// (user-interface thread).
extern AtomicFlag gameTimerResting;
// The state of the one random generator (game/Random.h); initially 1.
// Several threads draw, so each step of the sequence is taken whole.
extern std::atomic<std::uint32_t> randomState;

// Puts every value above back to its start value (the locks excepted). Runs
// once before main(); tests call it so each starts from the program's state
// at start-up.
void ResetSharedState();

} // namespace game
