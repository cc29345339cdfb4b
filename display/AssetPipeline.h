#pragma once
// Rebuilding the scaled images whenever something that shapes them changes:
// the tileset stretched to the board's tile size, the fragment sheet, and
// the frame picture stretched to the screen. Runs on the resize worker.

namespace display {

struct RebuildSettings {
    // The pause at the end of a rebuild, in milliseconds (tools and
    // measurements ask for none).
    int settlePauseMs = 100;
    // Whether the device contexts can average when they shrink. They can on
    // this platform; without it, small tiles are shrunk by BoxFilterStretch.
    bool halftoneStretch = true;
};

// One rebuild (see the request flags in game/Globals.h). A request made
// while it runs leads to one more run.
void ResizeAssets(const RebuildSettings& settings = {});
// Each completed rebuild counts game::assetGeneration up.

// The fragment sheet: 7 kinds by 32 frames of 16 x 16 cells, each frame
// shrunk to this many pixels and centred in its cell.
int DebrisCellSize(int column);

} // namespace display
