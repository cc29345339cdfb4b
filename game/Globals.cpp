/*
 * Defines the game's process-wide values and the function that returns them to their start values.
 * One X-macro list holds every plain value and another every value bound to a wake signal. The
 * definitions and ResetSharedState() expand the same lists with different macros, so each value's
 * type, name and start value are written once. Plain values are built without their start value
 * and get it from the reset that kStartValuesSet runs during static initialization, while
 * signalled values are built with theirs. Text buffers are restarted through Set(), every other
 * value through assignment.
 */
#include "game/Globals.h"

#include <cstddef>

namespace game {

// The locks and the wake signals have no start value to go back to.
std::recursive_mutex gameLock;
// ResetSharedState() never touches either lock, so a reset leaves any holder's ownership and
// recursion count as they were.
std::recursive_mutex assetLock;
// These are defined before the lists expand. Objects at namespace scope in one file are
// constructed in order of definition, so both signals already exist when redrawRequested and
// resizeRequested are built with them.
WakeSignal renderWake;
WakeSignal resizeWake;

// Every other value stands here once, with its start value: the definitions
// and ResetSharedState() below are both made from these two lists, so a
// value cannot be defined and then forgotten by the reset. A new value is a
// row here and its declaration in Globals.h.
#define GAME_SHARED_VALUES(X)                                                                      \
    /* Start-up, threads and shutdown */                                                           \
    X(SharedText<4096>, startFolder, "")                                                           \
    X(AtomicFlag, quitRequested, 0)                                                                \
    X(AtomicFlag, renderStopped, 0)                                                                \
    X(AtomicFlag, resizeStopped, 0)                                                                \
    X(AtomicFlag, trackerStopped, 0)                                                               \
    X(AtomicFlag, musicStopped, 0)                                                                 \
    X(AtomicInt, firstFrame, 1)                                                                    \
    X(AtomicFlag, audioAvailable, 0)                                                               \
    X(AtomicInt, framesPerSecond, 0)                                                               \
    X(AtomicFlag, dialogOpen, 0)                                                                   \
    X(AtomicFlag, fileDialogActive, 0)                                                             \
    X(AtomicFlag, closeSequenceStarted, 0)                                                         \
    X(SharedText<4096>, savedGamePath, "")                                                         \
    X(AtomicFlag, loadInProgress, 0)                                                               \
    /* Screen geometry */                                                                          \
    X(AtomicInt, screenWidth, 1024)                                                                \
    X(AtomicInt, screenHeight, 768)                                                                \
    X(AtomicInt, tileWidth, 48)                                                                    \
    X(AtomicInt, tileHeight, 48)                                                                   \
    X(std::atomic<float>, uiScale, 1.0f)                                                           \
    X(AtomicInt, iconWidth, 60)                                                                    \
    /* Tileset geometry */                                                                         \
    X(AtomicInt, sourceTileWidth, 48)                                                              \
    X(AtomicInt, sourceTileHeight, 48)                                                             \
    X(AtomicInt, sourceStripWidth, 31 * 48)                                                        \
    X(AtomicInt, sourceStripHeight, 8 * 48)                                                        \
    X(AtomicInt, scaledStripWidth, 31 * 48)                                                        \
    X(AtomicInt, scaledStripHeight, 8 * 48)                                                        \
    X(AtomicInt, debrisWidth, 0)                                                                   \
    X(AtomicInt, debrisHeight, 0)                                                                  \
    X(AtomicInt, debrisSheetWidth, 0)                                                              \
    X(AtomicInt, debrisSheetHeight, 0)                                                             \
    /* Input */                                                                                    \
    X(AtomicInt, cursorX, 0)                                                                       \
    X(AtomicInt, cursorY, 0)                                                                       \
    X(AtomicInt, clickX, 0)                                                                        \
    X(AtomicInt, clickY, 0)                                                                        \
    X(AtomicFlag, paused, 0)                                                                       \
    X(AtomicTime, pauseStart, 0)                                                                   \
    X(SharedText<kNameLimit + 2>, nameBuffer, "")                                                  \
    X(AtomicInt, nameLength, 0)                                                                    \
    X(AtomicInt, highlightedRow, -1)                                                               \
    X(AtomicInt, highlightedTable, -1)                                                             \
    X(AtomicFlag, showFps, 0)                                                                      \
    X(AtomicInt, creditsPresses, 0)                                                                \
    /* Settings */                                                                                 \
    X(AtomicFlag, musicEnabled, 1)                                                                 \
    X(AtomicFlag, soundEnabled, 1)                                                                 \
    X(AtomicFlag, particlesEnabled, 1)                                                             \
    X(AtomicInt, scoringLevel, 1)                                                                  \
    X(AtomicInt, reservedSetting1, 0)                                                              \
    X(AtomicFlag, reservedSetting2, 1)                                                             \
    X(AtomicFlag, reservedSetting3, 1)                                                             \
    X(AtomicFlag, reservedSetting4, 1)                                                             \
    X(SharedText<kSettingTextLimit + 1>, currentTileset, "fruits1.tls")                            \
    X(SharedText<kSettingTextLimit + 1>, currentBackground, "default.bkg")                         \
    /* Board and turn flow */                                                                      \
    X(AtomicFlag, boardChanged, 0)                                                                 \
    X(AtomicInt, pointsFlash, 0)                                                                   \
    X(AtomicTime, gameStartTime, 0)                                                                \
    X(AtomicTime, pausedTotal, 0)                                                                  \
    X(AtomicFlag, playClockStopped, 0)                                                             \
    X(AtomicTime, playedAtStop, 0)                                                                 \
    X(AtomicFlag, playClockHolds, 0)                                                               \
    X(AtomicInt, tickCycle, 0)                                                                     \
    X(AtomicInt, nextRowTick, 0)                                                                   \
    X(AtomicFlag, nameEntryPending, 0)                                                             \
    X(AtomicFlag, messageShown, 0)                                                                 \
    X(AtomicFlag, gameOverWaiting, 0)                                                              \
    X(AtomicFlag, messageTimed, 0)                                                                 \
    X(AtomicInt, messageFramesLeft, 0)                                                             \
    X(SharedText<1024>, messageText, "")                                                           \
    /* Display */                                                                                  \
    X(AtomicFlag, displayReady, 0)                                                                 \
    X(AtomicInt, firstLoadDone, 0)                                                                 \
    X(AtomicFlag, surfaceLostPending, 0)                                                           \
    X(std::atomic<ScreenPoint>, clientOrigin, ScreenPoint{})                                       \
    X(AtomicFlag, erasePending, 0)                                                                 \
    X(AtomicFlag, optionsShown, 0)                                                                 \
    X(AtomicFlag, hallOfFameShown, 0)                                                              \
    X(AtomicInt, hallOfFameTable, 0)                                                               \
    X(AtomicTime, lastStatusTime, 0)                                                               \
    X(AtomicInt, nextWidgetSerial, 1)                                                              \
    X(AtomicFlag, composedFrameValid, 0)                                                           \
    X(std::atomic<std::uint64_t>, composedFrameDigest, 0)                                          \
    X(AtomicFlag, drawingStill, 0)                                                                 \
    X(std::atomic<std::uint64_t>, drawingDigest, 0)                                                \
    X(std::atomic<std::uint64_t>, framesBegun, 0)                                                  \
    X(std::atomic<std::uint64_t>, drawingNumber, 0)                                                \
    X(std::atomic<std::uint64_t>, framePresented, 0)                                               \
    X(std::atomic<std::uint64_t>, loadingBoxesShown, 0)                                            \
    X(AtomicFlag, loadingShownLast, 0)                                                             \
    /* Asset pipeline */                                                                           \
    X(AtomicFlag, assetsReady, 1)                                                                  \
    X(AtomicFlag, rebuilding, 0)                                                                   \
    X(AtomicInt, firstRun, 1)                                                                      \
    X(AtomicFlag, reloadAll, 0)                                                                    \
    X(AtomicFlag, reloadTiles, 0)                                                                  \
    X(AtomicFlag, reloadBackground, 0)                                                             \
    X(AtomicFlag, rescaleAll, 1)                                                                   \
    X(AtomicFlag, rescaleBackground, 1)                                                            \
    X(AtomicInt, assetGeneration, 0)                                                               \
    /* Timers and random numbers */                                                                \
    X(AtomicFlag, gameTimerResting, 0)                                                             \
    X(std::atomic<std::uint32_t>, randomState, 1u)

// The values whose setting wakes a thread: each is made with its signal.
#define GAME_SIGNALLED_VALUES(X)                                                                   \
    X(SignalledValue<std::uint8_t>, redrawRequested, 0, renderWake)                                \
    X(SignalledValue<int>, resizeRequested, 0, resizeWake)

// Drops the start value: each plain value is only default-constructed here, and kStartValuesSet
// below assigns the start values before main(). X(AtomicInt, screenWidth, 1024) thus expands to
// "AtomicInt screenWidth;", and its 1024 comes from the reset.
#define GAME_DEFINE_VALUE(type, name, start) type name;
// Signalled values are built with their start value and the signal they wake, for example
// SignalledValue<int> resizeRequested{0, resizeWake}. The reset later passes them only the start
// value.
#define GAME_DEFINE_SIGNALLED_VALUE(type, name, start, wake) type name{start, wake};
// Both lists are expanded here and again in ResetSharedState(). A plain row's type must therefore
// default-construct, a signalled row's must construct from a start value and a WakeSignal, and
// every row must accept its start value through assignment or Set().
GAME_SHARED_VALUES(GAME_DEFINE_VALUE)
GAME_SIGNALLED_VALUES(GAME_DEFINE_SIGNALLED_VALUE)
#undef GAME_DEFINE_VALUE
#undef GAME_DEFINE_SIGNALLED_VALUE

namespace {

// This is the general case, plain assignment, which for the std::atomic values is a sequentially
// consistent store. The start value converts to the value's type, so the 0 in a row for
// std::atomic<std::uint64_t> or a std::uint8_t flag stores a zero of that width, and ScreenPoint{}
// stores the point 0, 0.
template <typename Value, typename Start> void Restart(Value& value, const Start& start) {
    value = start;
}
// This overload is chosen over the general one for every SharedText size, because partial ordering
// prefers the more specialized template. Text is restarted through Set(), so currentTileset goes
// back to "fruits1.tls" and currentBackground to "default.bkg".
template <std::size_t Size, typename Start>
void Restart(SharedText<Size>& text, const Start& start) {
    text.Set(start);
}

} // namespace

// Restarts the values one by one in list order without taking any lock, so a thread reading them
// meanwhile can see some values restarted and others not. The locks and the wake signals are not
// touched. A value changed since start-up, such as screenWidth set to 1920, reads 1024 again
// afterwards.
void ResetSharedState() {
// The trailing "..." swallows the wake-signal argument of signalled rows, so one macro restarts
// both lists: X(SignalledValue<int>, resizeRequested, 0, resizeWake) becomes
// Restart(resizeRequested, 0);
#define GAME_RESTART_VALUE(type, name, start, ...) Restart(name, start);
    // Plain values are restarted first, then redrawRequested and resizeRequested. Those two go
    // through SignalledValue's own assignment, by which point every plain value already holds its
    // start value.
    GAME_SHARED_VALUES(GAME_RESTART_VALUE)
    GAME_SIGNALLED_VALUES(GAME_RESTART_VALUE)
#undef GAME_RESTART_VALUE
}

#undef GAME_SHARED_VALUES
#undef GAME_SIGNALLED_VALUES

namespace {

// Runs ResetSharedState() once during this file's dynamic initialization, through the comma
// operator, so the values hold their start values before main(). It is defined after every value
// above, and objects in one file are initialized in order, so each value is constructed first. The
// order against other files' static initializers is unspecified, so code running in those must not
// rely on these start values. [[maybe_unused]] silences the warning for a constant that is never
// read.
[[maybe_unused]] const bool kStartValuesSet = (ResetSharedState(), true);

} // namespace

} // namespace game
