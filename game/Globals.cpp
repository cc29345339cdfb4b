#include "game/Globals.h"

SharedText<4096> startFolder;
AtomicFlag quitRequested{0};
AtomicFlag renderStopped{0};
AtomicFlag resizeStopped{0};
AtomicFlag trackerStopped{0};
AtomicFlag musicStopped{0};
AtomicInt firstFrame{1};
AtomicFlag audioAvailable{0};
AtomicInt framesPerSecond{0};
AtomicFlag dialogOpen{0};
AtomicFlag fileDialogActive{0};
std::recursive_mutex gameLock;
std::recursive_mutex assetLock;
WakeSignal renderWake;
WakeSignal resizeWake;

AtomicInt screenWidth{1024};
AtomicInt screenHeight{768};
AtomicInt tileWidth{48};
AtomicInt tileHeight{48};
std::atomic<float> uiScale{1.0f};
AtomicInt iconWidth{60};

AtomicInt sourceTileWidth{48};
AtomicInt sourceTileHeight{48};
AtomicInt sourceStripWidth{31 * 48};
AtomicInt sourceStripHeight{8 * 48};
AtomicInt scaledStripWidth{31 * 48};
AtomicInt scaledStripHeight{8 * 48};
AtomicInt debrisWidth{0};
AtomicInt debrisHeight{0};
AtomicInt debrisSheetWidth{0};
AtomicInt debrisSheetHeight{0};

AtomicInt cursorX{0};
AtomicInt cursorY{0};
AtomicInt clickX{0};
AtomicInt clickY{0};
AtomicFlag paused{0};
AtomicTime pauseStart{0};
SharedText<kNameLimit + 2> nameBuffer;
AtomicInt nameLength{0};
AtomicInt highlightedRow{-1};
AtomicFlag showFps{0};

AtomicFlag musicEnabled{1};
AtomicFlag soundEnabled{1};
AtomicFlag particlesEnabled{1};
AtomicInt scoringLevel{1};
AtomicInt reservedSetting1{0};
AtomicFlag reservedSetting2{1};
AtomicFlag reservedSetting3{1};
AtomicFlag reservedSetting4{1};
SharedText<kSettingTextLimit + 1> currentTileset{"fruits1.tls"};
SharedText<kSettingTextLimit + 1> currentBackground{"default.bkg"};

AtomicFlag boardChanged{0};
SignalledValue<std::uint8_t> redrawRequested{0, renderWake};
AtomicInt pointsFlash{0};
AtomicTime gameStartTime{0};
AtomicTime pausedTotal{0};
AtomicFlag playClockStopped{0};
AtomicTime playedAtStop{0};
AtomicInt tickCycle{0};
AtomicInt nextRowTick{0};
AtomicFlag nameEntryPending{0};
AtomicFlag messageShown{0};
AtomicFlag messageTimed{0};
SharedText<1024> messageText;

AtomicFlag displayReady{0};
AtomicInt firstLoadDone{0};
AtomicFlag surfaceLostPending{0};
std::atomic<ScreenPoint> clientOrigin{ScreenPoint{}};
AtomicFlag erasePending{0};
AtomicFlag optionsShown{0};
AtomicFlag hallOfFameShown{0};
AtomicInt hallOfFameTable{0};
AtomicTime lastStatusTime{0};

SignalledValue<int> resizeRequested{0, resizeWake};
AtomicFlag assetsReady{1};
AtomicFlag rebuilding{0};
AtomicInt firstRun{1};
AtomicFlag reloadAll{0};
AtomicFlag reloadTiles{0};
AtomicFlag reloadBackground{0};
AtomicFlag rescaleAll{1};
AtomicFlag rescaleBackground{1};
