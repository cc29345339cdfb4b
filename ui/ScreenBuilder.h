#pragma once
// The widget screens of the game, built once at start-up: the options
// screen, the button bar (always shown), the hall-of-fame screen, the
// message box and the ok button of the name-entry box. (The bitmap-font
// screens the display draws by itself are another thing: see
// display/SecondaryScreens.h.)
#include "display/PanelHost.h"
#include "ui/ScreenSync.h"

#include <string>

namespace ui {

// Makes the four panels and their widgets from the images in the game
// folder's "graphics", then the atlas mask, and scales the atlas and the
// panels to the screen. Needs the atlas and the font set. False when a
// panel cannot be made ("Cannot get HDC" when there is no context to make
// images for).
bool BuildScreens();

// After BuildScreens: the atlas keeps only the images the widgets draw, as
// pictures, and lets its bitmaps go. False when it could not (the atlas then
// stays as it was).
bool KeepOnlyWidgetImages();

// SyncOptionsRadios and SyncHallOfFameRadio: see ScreenSync.h. The options
// screen is a form: opening it marks the settings in force and chooses
// nothing (a board size that is not one of the five marks none), its radio
// buttons fill the form in, and only its play button puts the form into the
// game and deals. The hall-of-fame screen's radio button of the current mode
// also shows that mode's table.

// Marks the hall-of-fame screen's radio button of the table shown
// (hallOfFameTable), and only that one, without choosing it again: the
// screen also opens after a name was entered, not only through its button.
// The frame calls it before it draws the screen.
void MarkHallOfFameTable();

// Makes the tileset current and pairs its background with it, when that
// file exists. Requests no reload: the play button, which calls it for a
// theme chosen on the options screen, does.
void SelectTheme(const std::string& tileset);

} // namespace ui
