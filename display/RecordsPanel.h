#pragma once
// What the game shows of its own records: the board code over the status
// texts, and beside the hall-of-fame table the statistics of the shown mode
// at the difficulty and size in effect, with the daily board's best.

#include "display/ScreenPen.h"

#include "game/SharedText.h"

#include <string>

namespace display {

// The code of the board in play, small, just above the status panel. Nothing
// for a board whose code is not known (a loaded game).
void DrawBoardCodeText();
// Where the code was drawn last (zero box before), so a click on it can copy
// it.
Box BoardCodeTextBox();

// The statistics of a hall-of-fame tab (0 Same, 1 Endless, 2 Falling,
// 3 Relapse) in the box's top corners, and under the table the code of the
// board the highlighted entry was played on, when it is known.
void DrawRecordsPanel(int table);

// The code the player types on the options screen (the user-interface thread
// writes it) and its field, drawn on the options screen beside the "Board
// code:" choice at design position (x, y).
game::SharedText<24>& TypedBoardCode();
inline constexpr int kBoardCodeFieldX = 420;
inline constexpr int kBoardCodeFieldY = 540;
void DrawBoardCodeField(int designX, int designY);

// "mm:ss" (hours folded into the minutes), or "-" for -1.
std::string PlayTimeText(int seconds);

} // namespace display
