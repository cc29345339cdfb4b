#include "display/Presentation.h"

#include "display/ScreenPen.h"
#include "game/Globals.h"

bool PresentBackBuffer() {
    if (!reloadAll) {
        screen::PresentWhole();
    }
    return true;
}
