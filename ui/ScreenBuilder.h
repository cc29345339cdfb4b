#pragma once
// The four widget screens of the game, built once at start-up: the options
// screen, the button bar (always shown), the hall-of-fame screen and the
// message box. (The bitmap-font screens the display draws by itself are
// another thing: see display/SecondaryScreens.h.)
#include "display/PanelHost.h"

#include <string>

namespace ui {

// Makes the four panels and their widgets from the images in the game
// folder's "graphics", then the atlas mask, and scales the atlas and the
// panels to the screen. Needs the atlas and the font set. False when a
// panel cannot be made ("Cannot get HDC" when there is no context to make
// images for).
bool BuildScreens();

// Selects the options screen's radio buttons that match the settings now in
// effect, applying each choice again: difficulty, theme, mode, board size (a
// size that is not one of the five selects "16 x 15").
void SyncOptionsRadios();
// Selects the hall-of-fame screen's radio button of the current mode, which
// also shows that mode's table.
void SyncHallOfFameRadio();
// Makes the tileset current and pairs its background with it, when that
// file exists. Requests no reload: the play button does.
void SelectTheme(const std::string& tileset);

} // namespace ui
