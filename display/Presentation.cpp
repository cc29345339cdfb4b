#include "display/Presentation.h"

#include "display/ScreenPen.h"
#include "game/Globals.h"

bool PresentBackBuffer() {
    if (!game::reloadAll) {
        screen::PresentWhole();
    }
    return true;
}
