#pragma once
// The secondary screens: those the display draws on its own, with blits and
// bitmap fonts (the widget screens of the toolkit are ui/ScreenBuilder.h).
// The first two stand in for a whole frame (the render loop calls them);
// the others are layers of a composed frame.

// "init.png" centred on black, presented; nothing once the image is gone.
void DrawStartupImage();
// The cycling 200 x 200 loading picture in the middle of the board area,
// presented.
void DrawLoadingAnimation();
// The box in which a finished game's player types a name.
void DrawNameEntryBox();
// The centre message box with messageText; also counts down timed messages
// and closes the box when its time is up.
void DrawMessageBox();
// One hall-of-fame table: 0 Same, 1 Endless, 2 Falling, 3 Relapse.
void DrawHallOfFameTable(int table);
