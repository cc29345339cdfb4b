#include "game/Globals.h"

namespace game {

// Every value starts zero-initialised; ResetSharedState below gives each its
// start value, once before main() and again whenever a test asks.
SharedText<4096> startFolder;
AtomicFlag quitRequested;
AtomicFlag renderStopped;
AtomicFlag resizeStopped;
AtomicFlag trackerStopped;
AtomicFlag musicStopped;
AtomicInt firstFrame;
AtomicFlag audioAvailable;
AtomicInt framesPerSecond;
AtomicFlag dialogOpen;
AtomicFlag fileDialogActive;
AtomicFlag closeSequenceStarted;
SharedText<4096> savedGamePath;
AtomicFlag loadInProgress;
std::recursive_mutex gameLock;
std::recursive_mutex assetLock;
WakeSignal renderWake;
WakeSignal resizeWake;

AtomicInt screenWidth;
AtomicInt screenHeight;
AtomicInt tileWidth;
AtomicInt tileHeight;
std::atomic<float> uiScale;
AtomicInt iconWidth;

AtomicInt sourceTileWidth;
AtomicInt sourceTileHeight;
AtomicInt sourceStripWidth;
AtomicInt sourceStripHeight;
AtomicInt scaledStripWidth;
AtomicInt scaledStripHeight;
AtomicInt debrisWidth;
AtomicInt debrisHeight;
AtomicInt debrisSheetWidth;
AtomicInt debrisSheetHeight;

AtomicInt cursorX;
AtomicInt cursorY;
AtomicInt clickX;
AtomicInt clickY;
AtomicFlag paused;
AtomicTime pauseStart;
SharedText<kNameLimit + 2> nameBuffer;
AtomicInt nameLength;
AtomicInt highlightedRow;
AtomicFlag showFps;
AtomicInt creditsPresses;

AtomicFlag musicEnabled;
AtomicFlag soundEnabled;
AtomicFlag particlesEnabled;
AtomicInt scoringLevel;
AtomicInt reservedSetting1;
AtomicFlag reservedSetting2;
AtomicFlag reservedSetting3;
AtomicFlag reservedSetting4;
SharedText<kSettingTextLimit + 1> currentTileset;
SharedText<kSettingTextLimit + 1> currentBackground;

AtomicFlag boardChanged;
SignalledValue<std::uint8_t> redrawRequested{0, renderWake};
AtomicInt pointsFlash;
AtomicTime gameStartTime;
AtomicTime pausedTotal;
AtomicFlag playClockStopped;
AtomicTime playedAtStop;
AtomicInt tickCycle;
AtomicInt nextRowTick;
AtomicFlag nameEntryPending;
AtomicFlag messageShown;
AtomicFlag messageTimed;
AtomicInt messageFramesLeft;
SharedText<1024> messageText;

AtomicFlag displayReady;
AtomicInt firstLoadDone;
AtomicFlag surfaceLostPending;
std::atomic<ScreenPoint> clientOrigin;
AtomicFlag erasePending;
AtomicFlag optionsShown;
AtomicFlag hallOfFameShown;
AtomicInt hallOfFameTable;
AtomicTime lastStatusTime;
AtomicInt nextWidgetSerial;
AtomicFlag composedFrameValid;
std::atomic<std::uint64_t> composedFrameDigest;
AtomicFlag drawingStill;
std::atomic<std::uint64_t> drawingDigest;
std::atomic<std::uint64_t> framesBegun;
std::atomic<std::uint64_t> drawingNumber;
std::atomic<std::uint64_t> framePresented;
std::atomic<std::uint64_t> loadingBoxesShown;
AtomicFlag loadingShownLast;

SignalledValue<int> resizeRequested{0, resizeWake};
AtomicFlag assetsReady;
AtomicFlag rebuilding;
AtomicInt firstRun;
AtomicFlag reloadAll;
AtomicFlag reloadTiles;
AtomicFlag reloadBackground;
AtomicFlag rescaleAll;
AtomicFlag rescaleBackground;

void ResetSharedState() {
    startFolder.Set("");
    quitRequested = 0;
    renderStopped = 0;
    resizeStopped = 0;
    trackerStopped = 0;
    musicStopped = 0;
    firstFrame = 1;
    audioAvailable = 0;
    framesPerSecond = 0;
    dialogOpen = 0;
    fileDialogActive = 0;
    closeSequenceStarted = 0;
    savedGamePath.Set("");
    loadInProgress = 0;

    screenWidth = 1024;
    screenHeight = 768;
    tileWidth = 48;
    tileHeight = 48;
    uiScale = 1.0f;
    iconWidth = 60;

    sourceTileWidth = 48;
    sourceTileHeight = 48;
    sourceStripWidth = 31 * 48;
    sourceStripHeight = 8 * 48;
    scaledStripWidth = 31 * 48;
    scaledStripHeight = 8 * 48;
    debrisWidth = 0;
    debrisHeight = 0;
    debrisSheetWidth = 0;
    debrisSheetHeight = 0;

    cursorX = 0;
    cursorY = 0;
    clickX = 0;
    clickY = 0;
    paused = 0;
    pauseStart = 0;
    nameBuffer.Set("");
    nameLength = 0;
    highlightedRow = -1;
    showFps = 0;
    creditsPresses = 0;

    musicEnabled = 1;
    soundEnabled = 1;
    particlesEnabled = 1;
    scoringLevel = 1;
    reservedSetting1 = 0;
    reservedSetting2 = 1;
    reservedSetting3 = 1;
    reservedSetting4 = 1;
    currentTileset.Set("fruits1.tls");
    currentBackground.Set("default.bkg");

    boardChanged = 0;
    redrawRequested = 0;
    pointsFlash = 0;
    gameStartTime = 0;
    pausedTotal = 0;
    playClockStopped = 0;
    playedAtStop = 0;
    tickCycle = 0;
    nextRowTick = 0;
    nameEntryPending = 0;
    messageShown = 0;
    messageTimed = 0;
    messageFramesLeft = 0;
    messageText.Set("");

    displayReady = 0;
    firstLoadDone = 0;
    surfaceLostPending = 0;
    clientOrigin = ScreenPoint{};
    erasePending = 0;
    optionsShown = 0;
    hallOfFameShown = 0;
    hallOfFameTable = 0;
    lastStatusTime = 0;
    nextWidgetSerial = 1;
    composedFrameValid = 0;
    composedFrameDigest = 0;
    drawingStill = 0;
    drawingDigest = 0;
    framesBegun = 0;
    drawingNumber = 0;
    framePresented = 0;
    loadingBoxesShown = 0;
    loadingShownLast = 0;

    resizeRequested = 0;
    assetsReady = 1;
    rebuilding = 0;
    firstRun = 1;
    reloadAll = 0;
    reloadTiles = 0;
    reloadBackground = 0;
    rescaleAll = 1;
    rescaleBackground = 1;
}

namespace {

[[maybe_unused]] const bool kStartValuesSet = (ResetSharedState(), true);

} // namespace

} // namespace game
