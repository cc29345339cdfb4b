#pragma once
#include "display/ScreenPen.h"

#include <array>
#include <string>

namespace game {
struct HallOfFame;
struct HallOfFameEntry;
} // namespace game

namespace display {

// The secondary screens: those the display draws on its own, with blits and
// bitmap fonts (the widget screens of the toolkit are ui/ScreenBuilder.h).
// The first two stand in for a whole frame (the render loop calls them);
// the others are layers of a composed frame.

// "init.png" centred on black, presented; nothing (false) once the image is
// gone.
bool DrawStartupImage();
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

// What one hall-of-fame row shows: name, score, play time (minutes and
// seconds, whole hours folded into the minutes), kinds and board size.
struct HallOfFameRowTexts {
    std::array<std::string, 5> columns;
};
HallOfFameRowTexts RowTexts(const game::HallOfFameEntry& entry);

// Where the hall-of-fame table goes: the left edge of its five columns,
// the headings' line and each row's line. Every column is
// as wide as its widest text in the font that row is drawn in (the
// highlighted row is larger), so no text reaches into the next column.
struct HallOfFameLayout {
    Box inner;                    // inside the box's frame
    std::array<int, 5> columnX{}; // name, score, time, kinds, board
    std::array<int, 5> columnWidth{};
    int headingY = 0;
    std::array<int, 10> rowY{}; // each row's top line
    int rowsBottom = 0;         // the line below the last row's glyphs
};
HallOfFameLayout LayOutHallOfFame(const game::HallOfFame& fame, int highlighted);

// The name-entry box: the line with the score and the place it earned, the
// prompt, the edit field and where the name starts in it, and the ok
// button's place (a widget, kNameEntryScreen) at the foot of the box.
struct NameEntryLayout {
    Box box;
    Box field;
    int textX = 0, textY = 0;
    int textLeft = 0; // the two lines of text
    int scoreY = 0, promptY = 0;
    Box ok;
};
NameEntryLayout LayOutNameEntry();
// "Score 720: place 3 in the Hall of Fame" for the finished game.
std::string NameEntryScoreLine();

// The status panel of the frame picture, inside its rim, on this screen.
Box StatusPanel();
// Where a status text of the given width starts: at x, or further left when
// it would cross the panel's right rim.
int StatusTextX(int x, int width);

} // namespace display
