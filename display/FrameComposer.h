#pragma once
#include "display/Presentation.h"

namespace display {

// One frame of the game: the frame picture, the panels, the board, the status
// texts and the open screens, composed in the back buffer and shown.

// Composes and presents one frame, or only presents (an erase request, a file
// dialog over the window), or does nothing (quitting, no display, assets
// being rebuilt). Takes gameLock for the composition. The frame is drawn and
// presented only where it differs from the last one (FrameRecord.h).
void ComposeFrame();
// The same, drawn and presented whole as after a request.
void ComposeWholeFrame();
// The options box, the panels of the button bar and the options screen, and
// the board.
void DrawMainFrame();
// The status texts, then the open secondary screens with their panels.
void DrawScreens();
// Score, elapsed time and tiles left, and what removing the glowing group
// would give.
void DrawStatusTexts();
// Tiles of the glowing group while a game is played; 0 for none.
int PreviewedGroup();

} // namespace display
