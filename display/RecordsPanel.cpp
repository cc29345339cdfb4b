#include "display/RecordsPanel.h"

#include "display/PanelHost.h"
#include "display/SecondaryScreens.h"
#include "game/BoardCode.h"
#include "game/DailyBoard.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/Statistics.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace display {

namespace {

// Written by the render thread, read by the user-interface thread's click.
std::atomic<int> codeLeft{0}, codeTop{0}, codeRight{0}, codeBottom{0};

// The widgets' design space is 1024 x 768 (kPanelDesignHeight).
constexpr int kDesignWidth = 1024;

constexpr const char* kLevelNames[] = {"Easy", "Medium", "Hard"};

// The hall-of-fame tabs run Same, Endless, Falling, Relapse.
game::BoardMode TabMode(int table) {
    static constexpr game::BoardMode kModes[] = {game::BoardMode::Same, game::BoardMode::Endless,
                                                 game::BoardMode::Falling,
                                                 game::BoardMode::Relapse};
    return kModes[table & 3];
}

std::string Line(const char* format, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

std::string PlayTimeText(int seconds) {
    if (seconds < 0) {
        return "-";
    }
    return Line("%02d:%02d", seconds / 60, seconds % 60);
}

void DrawBoardCodeText() {
    const int W = game::screenWidth, H = game::screenHeight;
    const std::optional<game::BoardCode> code = game::CurrentBoardCode();
    if (!code) {
        codeRight = codeLeft.load();
        return;
    }
    const std::string text = game::FormatBoardCode(*code);
    const int width = Measure(Font::Small, text);
    const int x = StatusTextX(W / 10 - width / 2, width);
    const int y = 3 * H / 4 + H / 6 + GlyphHeight(Font::Medium) + GlyphHeight(Font::Small) / 2;
    Text(Font::Small, text, x, y);
    codeLeft = x;
    codeTop = y;
    codeRight = x + width;
    codeBottom = y + GlyphHeight(Font::Small);
}

game::SharedText<24>& TypedBoardCode() {
    static game::SharedText<24> text;
    return text;
}

void DrawBoardCodeField(int designX, int designY) {
    const int W = game::screenWidth, H = game::screenHeight;
    const int u = Measure(Font::Small, "0");
    const int g = GlyphHeight(Font::Small);
    const int x = designX * W / kDesignWidth;
    const int y = designY * H / kPanelDesignHeight;
    const Box field = FramedBox({x, y, x + 17 * u + 6, y + g + 6}, 0, 1);
    Text(Font::Small, TypedBoardCode().Get() + "_", field.left + 2, field.top + 2);
}

Box BoardCodeTextBox() {
    return {codeLeft, codeTop, codeRight, codeBottom};
}

void DrawRecordsPanel(int table) {
    if (!game::theGame || table < 0 || table > 3) {
        return;
    }
    const game::Game& g = *game::theGame;
    const int level = game::scoringLevel;
    const game::StatisticsKey key{TabMode(table), level, g.columns, g.rows};
    std::vector<std::string> lines;
    lines.push_back(Line("%s, %d x %d", level >= 1 && level <= 3 ? kLevelNames[level - 1] : "?",
                         g.columns, g.rows));
    if (const game::StatisticsRecord* r = game::TheStatistics().Find(key)) {
        lines.push_back(Line("Played %d  Cleared %d", r->played, r->cleared));
        lines.push_back(Line("Best %d  Average %lld", r->bestScore,
                             static_cast<long long>(r->totalScore / (r->played > 0 ? r->played : 1))));
        lines.push_back("Best time " + PlayTimeText(r->bestSeconds));
        lines.push_back(Line("Streak %d  Longest %d", r->streak, r->longestStreak));
    } else {
        lines.push_back("No games yet");
    }
    const game::DailyResult& daily = game::TheDailyResult();
    if (daily.day == game::DayNumber(game::SecondsSince1970()) && daily.played > 0) {
        lines.push_back(Line("Daily best %d (%s)", daily.bestScore,
                             PlayTimeText(daily.bestSeconds).c_str()));
    } else {
        lines.push_back("Daily board not played today");
    }
    const int w = g.areaRight - g.areaLeft, h = g.areaBottom - g.areaTop;
    const int u = Measure(Font::Small, "0");
    const int x = g.areaLeft + w / 20 + 1 + u;
    int y = g.areaTop + h / 20 + 1 + GlyphHeight(Font::Small) / 2;
    for (const std::string& line : lines) {
        Text(Font::Small, line, x, y);
        y += GlyphHeight(Font::Small) + 2;
    }
}

} // namespace display
