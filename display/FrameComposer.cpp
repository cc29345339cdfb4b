#include "display/FrameComposer.h"

#include "display/BoardSurfacePainter.h"
#include "display/DisplayDevice.h"
#include "display/FrameRecord.h"
#include "display/FrameRequest.h"
#include "display/PanelHost.h"
#include "display/RecordsPanel.h"
#include "display/ScreenPen.h"
#include "display/SecondaryScreens.h"
#include "display/SolverTexts.h"
#include "game/BoardAnimation.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/PlayClock.h"

#include <algorithm>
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

// A ring just outside the box, thick enough to see at any screen size, in a
// colour no tileset or widget uses for large areas.
void Ring(const platform::Rect& r) {
    constexpr unsigned kFocusColour = 0xFFE000;
    const int t = std::max(2, static_cast<int>(game::screenHeight) / 300);
    const int W = game::screenWidth, H = game::screenHeight;
    // The back buffer takes only blits inside it: a control at the edge of
    // the screen (the close button) gets the part of its ring that fits.
    auto side = [W, H](int left, int top, int right, int bottom) {
        left = std::clamp(left, 0, W);
        right = std::clamp(right, 0, W);
        top = std::clamp(top, 0, H);
        bottom = std::clamp(bottom, 0, H);
        if (left < right && top < bottom) {
            Fill({left, top, right, bottom}, kFocusColour);
        }
    };
    side(r.left - t, r.top - t, r.right + t, r.top);
    side(r.left - t, r.bottom, r.right + t, r.bottom + t);
    side(r.left - t, r.top, r.left, r.bottom);
    side(r.right, r.top, r.right + t, r.bottom);
}

// The keyboard focus, over everything else: the control that has it, or
// the keyboard cursor's slot on the board.
void DrawKeyboardFocus() {
    platform::Rect focused;
    if (const PanelHost* host = GetPanelHost(); host && host->FocusedRect(focused)) {
        Ring(focused);
        return;
    }
    const game::Game* g = game::theGame.get();
    if (!g || !g->keyCursorShown || game::optionsShown || game::hallOfFameShown ||
        game::messageShown || !g->OnBoard(g->keyCursorX, g->keyCursorY)) {
        return;
    }
    const int w = game::tileWidth, h = game::tileHeight;
    const int left = g->originX + g->keyCursorX * w, top = g->originY + g->keyCursorY * h;
    Ring({left, top, left + w, top + h});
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
        if (game::assetsReady) {
            DrawKeyboardFocus();
        }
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
    // The options and hall-of-fame screens cover the board: no tile shows
    // around their boxes.
    if (!game::optionsShown && !game::hallOfFameShown) {
        BoardSurfacePainter painter;
        AdvanceBoardAnimation(painter);
    }
}

void DrawScreens() {
    DrawStatusTexts();
    if (game::nameEntryPending) {
        DrawNameEntryBox();
        DrawPanelGroups({kNameEntryScreen});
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

int PreviewedGroup() {
    const game::Game* g = game::theGame.get();
    if (!g || g->running != 1 || game::paused || game::optionsShown || game::hallOfFameShown) {
        return 0;
    }
    const int tiles = g->MarkedCount();
    return tiles >= 2 ? tiles : 0;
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
        const std::string left = Format("%d", game::theGame->CountTiles());
        const int leftX = StatusTextX(W / 10 - 20, Measure(Font::Medium, left));
        const int leftY = 3 * H / 4 + H / 6;
        Text(Font::Medium, left, leftX, leftY);
        // The glowing group (under the pointer, or the hint's): the points
        // removing it would give under the score, and its tiles after the
        // tiles left, on their line (the panel ends close below it).
        const int group = PreviewedGroup();
        if (group > 0) {
            const int small = GlyphHeight(Font::Small), medium = GlyphHeight(Font::Medium);
            status(Font::Small, Format("+%d", game::theGame->PointsFor(group)), W / 10 + 10,
                   3 * H / 4 - H / 70 + medium + small / 4);
            status(Font::Small, Format("-%d", group),
                   leftX + Measure(Font::Medium, left) + Measure(Font::Small, " "),
                   leftY + medium - small);
        }
        DrawBoardCodeText();
        if (game::pointsFlash > 0) {
            game::pointsFlash = game::pointsFlash - 1;
        }
    }
    DrawSolverTexts();
}

} // namespace display
