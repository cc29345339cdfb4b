#include "display/SolverTexts.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "display/ScreenPen.h"
#include "display/SecondaryScreens.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/SolverService.h"

namespace display {

namespace {

std::string Number(std::int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

bool Fits(const std::string& text) {
    const Box panel = StatusPanel();
    return Measure(Font::Small, text) <= panel.right - panel.left - 4;
}

// The first of the texts that fits across the status panel (else the last),
// left-aligned at x unless it would cross the rim.
void Line(std::initializer_list<std::string> texts, int x, int y) {
    std::string chosen;
    for (const std::string& text : texts) {
        chosen = text;
        if (Fits(text)) {
            break;
        }
    }
    Text(Font::Small, chosen, StatusTextX(x, Measure(Font::Small, chosen)), y);
}

} // namespace

void DrawSolverTexts() {
    if (!game::theSolverService || !game::theGame) {
        return;
    }
    const game::Game& g = *game::theGame;
    const game::SolverNews news = game::theSolverService->News();
    const int W = game::screenWidth, H = game::screenHeight;
    const int x = W / 10 - 30;
    const int underScore = 3 * H / 4 - H / 70 + GlyphHeight(Font::Medium) + 1;
    const int underClock = 3 * H / 4 + H / 12 + GlyphHeight(Font::Small) * 2 / 3;
    // The last line keeps clear of the panel's rim on small screens.
    const int underTiles = std::min(3 * H / 4 + H / 6 + GlyphHeight(Font::Medium) + 1,
                                    StatusPanel().bottom - GlyphHeight(Font::Small));

    if (g.hintActive && g.running == 1 && news.move != game::SolverNews::Move::None) {
        if (news.move == game::SolverNews::Move::Thinking) {
            Line({"best move: thinking...", "thinking..."}, x, underScore);
        } else {
            const std::string total = Number(news.bestTotal);
            if (news.bestExact) {
                Line({"best move: " + total + " sure", "best " + total + " sure", "best " + total},
                     x, underScore);
            } else {
                Line({"best move: " + total, "best " + total}, x, underScore);
            }
        }
        return;
    }
    // The ended game's board on show, or the untouched board dealt after it;
    // not the ended game resumed by undo.
    const bool endedOnScreen = g.running == 0 || (g.moves == 0 && !news.endedInPlay);
    if (!news.ended || !endedOnScreen) {
        return;
    }
    const std::string par = news.parKnown ? Number(news.par) : std::string("...");
    const std::string parWord = news.parKnown && news.parExact ? "best " : "par ";
    if (g.running == 0) {
        Line({"you " + Number(news.endedScore) + ", " + parWord + par, parWord + par}, x,
             underScore);
    } else {
        // A new board is in play: the ended game's score goes with its par,
        // on a line of its own where one line has no room for both.
        const std::string score = Number(news.endedScore);
        const std::string both = "last " + score + ", " + parWord + par;
        if (Fits(both)) {
            Line({both}, x, underScore);
        } else {
            Line({parWord + par}, x, underScore);
            Line({"last game " + score, "last " + score}, x, underClock);
        }
    }
    // Whether the board could have been emptied, for a game that did not.
    if (news.endedCleared) {
        return;
    }
    if (news.parKnown && news.clearable == game::Clearable::Yes) {
        Line({"the board could be cleared", "could be cleared", "clearable"}, x, underTiles);
    } else if (news.parKnown && news.clearable == game::Clearable::No) {
        Line({"the board could not be cleared", "no way to clear", "not clearable"}, x, underTiles);
    }
}

} // namespace display
