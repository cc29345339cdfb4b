/*
 * Draws the game's own record texts with the ScreenPen moves: the current board code above the
 * status panel, the options screen's field for a typed code, and the statistics and daily best
 * beside the hall-of-fame table. DrawBoardCodeText stores where it drew the code in four atomics,
 * which BoardCodeTextBox reads back on the other thread. DrawRecordsPanel calls LayOutHallOfFame
 * to place the highlighted entry's board code under the table rows. Every position starts as a
 * design coordinate scaled to the current screen size.
 */
#include "display/RecordsPanel.h"

#include "display/PanelHost.h"
#include "display/SecondaryScreens.h"
#include "game/BoardCode.h"
#include "game/DailyBoard.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/ScoreCodes.h"
#include "game/Statistics.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace display {

namespace {

// Written by the render thread, read by the user-interface thread's click.
std::atomic<int> codeLeft{0}, codeTop{0}, codeRight{0}, codeBottom{0};

// The widgets' design space is 1024 x 768.
constexpr int kDesignWidth = 1024;
// Shares the panel design height, so the scaled y values line up with the widgets'.
constexpr int kDesignHeight = kPanelDesignHeight;
// Between the bar's Exit button (463 to 493) and the status panel (558).
constexpr int kCodeDesignY = 526;

// Indexed by scoringLevel minus one; a level outside 1 to 3 shows "?".
constexpr const char* kLevelNames[] = {"Easy", "Medium", "Hard"};

// The hall-of-fame tabs run Same, Endless, Falling, Relapse.
game::BoardMode TabMode(int table) {
    static constexpr game::BoardMode kModes[] = {game::BoardMode::Same, game::BoardMode::Endless,
                                                 game::BoardMode::Falling,
                                                 game::BoardMode::Relapse};
    // The mask keeps the index within 0 to 3, whatever the caller passes.
    return kModes[table & 3];
}

// Formats into a 128-byte buffer; snprintf cuts longer output to 127 characters.
std::string Line(const char* format, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

// Minutes are not wrapped at 60, so 3725 seconds gives "62:05". Any negative value gives "-", not
// only -1.
std::string PlayTimeText(int seconds) {
    if (seconds < 0) {
        return "-";
    }
    return Line("%02d:%02d", seconds / 60, seconds % 60);
}

void DrawBoardCodeText() {
    const int H = game::screenHeight;
    const std::optional<game::BoardCode> code = game::CurrentBoardCode();
    if (!code) {
        // Gives BoardCodeTextBox a box of zero width, so the position of an earlier code is not
        // kept.
        codeRight = codeLeft.load();
        return;
    }
    // Centred over the status panel, in the room between the bar's last
    // button and the panel's top; without its dashes where the panel is
    // too narrow for them (small screens).
    const Box panel = StatusPanel();
    std::string text = game::FormatBoardCode(*code);
    if (Measure(Font::Small, text) > panel.right - panel.left) {
        std::erase(text, '-');
    }
    // Measured again after any dashes are dropped, so the centring uses the width that is actually
    // drawn.
    const int width = Measure(Font::Small, text);
    const int g = GlyphHeight(Font::Small);
    const int x = (panel.left + panel.right - width) / 2;
    // On a 768-high screen the design line scales to 526. The smaller of that and the pixel above
    // the panel, less half a glyph, centres the text on that line.
    const int y = std::min(kCodeDesignY * H / kDesignHeight, panel.top - 1) - g / 2;
    Text(Font::Small, text, x, y);
    codeLeft = x;
    codeTop = y;
    codeRight = x + width;
    codeBottom = y + g;
}

// A function-local static is built once on the first call, so both threads share this one buffer.
game::SharedText<24>& TypedBoardCode() {
    static game::SharedText<24> text;
    return text;
}

// Design coordinates scale by the screen's width and height. The field fits 17 digit widths plus 6
// pixels across, and one glyph plus 6 pixels down.
void DrawBoardCodeField(int designX, int designY) {
    const int W = game::screenWidth, H = game::screenHeight;
    const int u = Measure(Font::Small, "0");
    const int g = GlyphHeight(Font::Small);
    const int x = designX * W / kDesignWidth;
    const int y = designY * H / kPanelDesignHeight;
    // With shrinkBottom 1 the white frame is one pixel on every side; the text starts two pixels
    // inside it.
    const Box field = FramedBox({x, y, x + 17 * u + 6, y + g + 6}, 0, 1);
    // The trailing underscore marks where typing continues.
    Text(Font::Small, TypedBoardCode().Get() + "_", field.left + 2, field.top + 2);
}

Box BoardCodeTextBox() {
    return {codeLeft, codeTop, codeRight, codeBottom};
}

void DrawRecordsPanel(int table) {
    // A missing game or a tab outside 0 to 3 draws nothing.
    if (!game::theGame || table < 0 || table > 3) {
        return;
    }
    const game::Game& g = *game::theGame;
    const int level = game::scoringLevel;
    // Statistics are kept per mode, difficulty and board size, so the key uses the game's current
    // columns and rows.
    const game::StatisticsKey key{TabMode(table), level, g.columns, g.rows};
    // Two blocks in the box's top corners, either side of the title.
    std::vector<std::string> left, right;
    left.push_back(Line("%s, %d x %d", level >= 1 && level <= 3 ? kLevelNames[level - 1] : "?",
                        g.columns, g.rows));
    if (const game::StatisticsRecord* r = game::TheStatistics().Find(key)) {
        left.push_back(Line("Played %d Cleared %d", r->played, r->cleared));
        right.push_back(
            Line("Best %d Average %lld", r->bestScore,
                 static_cast<long long>(r->totalScore / (r->played > 0 ? r->played : 1))));
        right.push_back("Best time " + PlayTimeText(r->bestSeconds));
        right.push_back(Line("Streak %d Longest %d", r->streak, r->longestStreak));
    } else {
        left.push_back("No games yet");
    }
    const game::DailyResult& daily = game::TheDailyResult();
    // Only today's result counts: a daily result from an earlier day, or one with no plays, shows
    // as not played.
    if (daily.day == game::DayNumber(game::SecondsSince1970()) && daily.played > 0) {
        right.push_back(
            Line("Daily best %d %s", daily.bestScore, PlayTimeText(daily.bestSeconds).c_str()));
    } else {
        right.push_back("Daily: not played");
    }
    const int w = g.areaRight - g.areaLeft, h = g.areaBottom - g.areaTop;
    const int u = Measure(Font::Small, "0");
    const int small = GlyphHeight(Font::Small);
    // The same inset as LayOutHallOfFame's inner box (a twentieth of the area plus one), then half
    // a small glyph further down.
    const int top = g.areaTop + h / 20 + 1 + small / 2;
    int y = top;
    // One digit's width in from the inner box's left edge; rightEdge below mirrors it on the
    // right.
    const int leftX = g.areaLeft + w / 20 + 1 + u;
    Text(Font::Medium, "Statistics", leftX, y);
    y += GlyphHeight(Font::Medium) + 3;
    for (const std::string& line : left) {
        Text(Font::Small, line, leftX, y);
        y += small + 2;
    }
    // Each right-hand line ends at this edge: its x is the edge minus the line's measured width.
    const int rightEdge = g.areaRight - w / 20 - 1 - u;
    y = top;
    for (const std::string& line : right) {
        Text(Font::Small, line, rightEdge - Measure(Font::Small, line), y);
        y += small + 2;
    }

    // The board of the entry just made, under the table where there is room
    // above the radio buttons.
    const int row = game::highlightedRow;
    // A negative highlighted row, or one past the table, draws no code.
    if (row < 0 || row >= game::kHallOfFameRows) {
        return;
    }
    // Maps the tab order to the game's table constants, which are stored in a different order.
    static constexpr int kGameTable[4] = {game::kSameTable, game::kEndlessTable,
                                          game::kFallingTable, game::kRelapseTable};
    const game::HallOfFame& fame = g.hallOfFame[kGameTable[table]];
    const std::optional<game::BoardCode> code =
        game::CodeOfEntry(kGameTable[table], fame.entries[row]);
    if (!code) {
        return;
    }
    // The layout supplies rowsBottom, the bottom of the last row, so the code can go just below
    // the table.
    const HallOfFameLayout layout = LayOutHallOfFame(fame, row);
    const std::string text = "Board " + game::FormatBoardCode(*code);
    const int codeY = layout.rowsBottom + small / 2;
    const int radioTop = kHallOfFameRadioTop * game::screenHeight / kDesignHeight;
    // Example: on a 768-high screen radioTop is 550, and the code goes under the rows only if its
    // glyph ends by then.
    if (codeY + small <= radioTop) {
        Text(Font::Small, text, layout.columnX[0], codeY);
    } else {
        // Short screens: beside the radio buttons, over the ok button.
        Text(Font::Small, text, rightEdge - Measure(Font::Small, text), radioTop);
    }
}

} // namespace display
