/*
 * Derives the interface scale and icon width from the screen size, storing both in the game's
 * globals.
 */
#include "shell/InterfaceScale.h"

#include "game/Globals.h"

namespace shell {

void UpdateInterfaceScale() {
    const float byWidth = static_cast<float>(game::screenWidth) * 0.000625f;
    const float byHeight = static_cast<float>(game::screenHeight) * 0.00083333335f;
    // At 1920 x 1080, width gives 1.2 and height 0.9, so the scale is 0.9 and iconWidth is 90.
    const float scale = byWidth < byHeight ? byWidth : byHeight;
    game::uiScale = scale;
    game::iconWidth = static_cast<int>(100.0f * scale);
}

} // namespace shell
