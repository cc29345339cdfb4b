#pragma once
// Rebuilding the scaled images whenever something that shapes them changes:
// the tileset stretched to the board's tile size, the fragment sheet, and
// the frame picture stretched to the screen. Runs on the resize worker.
#include <atomic>

// One rebuild (see the request flags in game/Globals.h). A request made
// while it runs leads to one more run.
void ResizeAssets();

// The pause at the end of a rebuild, in milliseconds (100 in play; tools
// and measurements set 0).
extern std::atomic<int> assetSettlePauseMs;

// Whether the device contexts can average when they shrink. They can on
// this platform; when cleared, small tiles are shrunk by BoxFilterStretch.
extern std::atomic<bool> halftoneStretchAvailable;
// Counts completed rebuilds: a frame drawn from older scaled pictures is
// out of date.
extern std::atomic<int> assetGeneration;

// The fragment sheet: 7 kinds by 32 frames of 16 x 16 cells, each frame
// shrunk to this many pixels and centred in its cell.
int DebrisCellSize(int column);
