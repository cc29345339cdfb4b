#include "display/FrameComposer.h"

#include "display/BoardSurfacePainter.h"
#include "display/DisplayDevice.h"
#include "display/FrameRecord.h"
#include "display/FrameRequest.h"
#include "display/PanelHost.h"
#include "display/RecordsPanel.h"
#include "display/ScreenPen.h"
#include "display/SecondaryScreens.h"
#include "game/BoardAnimation.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/PlayClock.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

namespace display {

namespace {

const char kVersionCaption[] = "ZarvelnikSame version 1.0";

std::string Format(const char* format, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

void DrawOptionsBox() {
    const game::Game& g = *game::theGame;
    const int w = g.areaRight - g.areaLeft, h = g.areaBottom - g.areaTop;
    const Box inner = FramedBox(
        {g.areaLeft + w / 20, g.areaTop + h / 20, g.areaRight - w / 20, g.areaBottom - h / 20}, 0);
    Text(Font::Small, kVersionCaption, game::screenWidth / 50 + inner.left,
         inner.bottom - game::screenHeight / 50 - SmallImageHeight());
    DrawBoardCodeField(kBoardCodeFieldX, kBoardCodeFieldY);
}

void Compose(bool onlyChanges) {
    if (game::quitRequested || !theDisplay || game::resizeRequested) {
        ForgetComposedFrame();
        return;
    }
    if (game::erasePending || game::fileDialogActive) {
        PresentWhole();
        game::erasePending = 0;
        return;
    }
    if (game::rebuilding) {
        ForgetComposedFrame();
        return;
    }
    {
        std::lock_guard lock(game::gameLock);
        // A board dealt while this frame waited for the lock asks for new
        // scaled images, and the resize worker does not take gameLock: it
        // may already be replacing the surfaces this frame would draw from.
        if (game::resizeRequested || game::rebuilding) {
            ForgetComposedFrame();
            return;
        }
        // Taken before drawing: a request raised while this frame is drawn
        // may have come too late for it, and brings the next one. A request
        // says something changed that the drawing moves may not show (a
        // panel's look, a picture): such a frame is drawn whole.
        const bool requested = game::redrawRequested.exchange(0) != 0;
        BeginComposedFrame();
        BeginRecording();
        PaintFramePicture();
        // The board is drawn whenever the scaled assets are complete; the
        // panels only once the toolkit's atlas and font set exist.
        if (game::assetsReady) {
            DrawMainFrame();
        }
        DrawScreens();
        if (game::showFps) {
            Text(Font::Small, Format("FPS:%03d", static_cast<int>(game::framesPerSecond)),
                 game::screenWidth - game::screenWidth / 10, 2 * SmallImageHeight() - 2);
        }
        ShowRecording(requested || !onlyChanges);
        NoteComposedFrame();
    }
    if (game::surfaceLostPending) {
        RestoreLostSurfaces(*theDisplay);
    }
}

} // namespace

void ComposeFrame() {
    Compose(true);
}

void ComposeWholeFrame() {
    Compose(false);
}

void DrawMainFrame() {
    if (!game::theGame) {
        return;
    }
    if (game::optionsShown) {
        DrawOptionsBox();
    }
    if (PanelHostInstalled()) {
        if (game::optionsShown) {
            DrawPanelGroups({kButtonBar, kOptionsScreen});
        } else {
            DrawPanelGroups({kButtonBar});
        }
    }
    if (!game::optionsShown) {
        BoardSurfacePainter painter;
        AdvanceBoardAnimation(painter);
    }
}

void DrawScreens() {
    DrawStatusTexts();
    if (game::nameEntryPending) {
        DrawNameEntryBox();
    }
    if (game::messageShown) {
        DrawMessageBox();
        DrawPanelGroups({kMessageScreen});
    }
    if (game::hallOfFameShown && game::theGame) {
        DrawHallOfFameTable(game::hallOfFameTable);
        DrawRecordsPanel(game::hallOfFameTable);
        DrawPanelGroups({kHallOfFameScreen});
    }
}

void DrawStatusTexts() {
    const int W = game::screenWidth, H = game::screenHeight;
    game::lastStatusTime = game::PlayClockNow();
    const int s = static_cast<int>(game::PlayedMilliseconds() / 1000u);
    const int score = game::theGame ? game::theGame->score : 0;
    // Each text starts where the layout puts it, unless it would cross the
    // status panel's right rim (a long score on a small screen).
    auto status = [](Font font, const std::string& text, int x, int y) {
        Text(font, text, StatusTextX(x, Measure(font, text)), y);
    };
    status(Font::Medium, Format("%d", score), W / 10 + 10, 3 * H / 4 - H / 70);
    status(Font::Small, Format("%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60), W / 10 - 30,
           3 * H / 4 + H / 12);
    if (game::theGame) {
        status(Font::Medium, Format("%d", game::theGame->CountTiles()), W / 10 - 20,
               3 * H / 4 + H / 6);
        DrawBoardCodeText();
        if (game::pointsFlash > 0) {
            game::pointsFlash = game::pointsFlash - 1;
        }
    }
}

} // namespace display
