#pragma once
// The keyboard focus: the board or one control of the button bar or of the
// open screen. Tab walks through them in order (the board first while no
// screen covers it, then the bar's buttons top to bottom and its two window
// buttons, then the open screen's controls in their order), Shift+Tab walks
// back; a screen that opens takes the focus to its first control. The focus
// is drawn while the player uses the keyboard: a key shows it, the mouse
// hides it again.
//
// The focus is kept under WidgetLock(): the user-interface thread moves and
// presses it, the render thread asks where it is.
#include "platform/Geometry.h"

namespace ui {

// Tab (forward) and Shift+Tab (backward). Shows the focus.
void MoveFocus(bool backward);
// Gives the board the focus (when no screen covers it).
void FocusBoard();
// Whether the board has the focus (also when no control can take it).
bool BoardHasFocus();
// Presses the focused control as a click on it would: a button's command,
// a radio button's choice. False, with nothing done, when the board has the
// focus.
bool PressFocusedControl();

void ShowFocus(bool shown);
bool FocusShown();

// Where the focused control is, while the focus is shown and a control has
// it; false otherwise.
bool FocusedControlRect(platform::Rect& rect);

// Back to the board, hidden (a new toolkit, tests).
void ResetFocus();

} // namespace ui
