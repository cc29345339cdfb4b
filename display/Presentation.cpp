/*
 * Passes the whole back buffer to PresentWhole, except while game::reloadAll is set.
 */
#include "display/Presentation.h"

#include "display/ScreenPen.h"
#include "game/Globals.h"

namespace display {

bool PresentBackBuffer() {
    if (!game::reloadAll) {
        PresentWhole();
    }
    return true;
}

} // namespace display
