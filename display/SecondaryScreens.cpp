#include "display/SecondaryScreens.h"

#include "display/FontGlyphTable.h"
#include "display/FramePicture.h"
#include "display/PanelHost.h"
#include "display/Presentation.h"
#include "display/ScreenPen.h"
#include "game/Game.h"
#include "game/Globals.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace display {

namespace {

std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

const char* const kHeadings[5] = {"Name", "Score", "Time", "Balls", "Board"};
const char kNamePrompt[] = "Please enter your name:";

// hallOfFameTable counts Same, Endless, Falling, Relapse; the game keeps its
// tables as Same, Endless, Relapse, Falling.
int GameTableIndex(int table) {
    static constexpr int kOrder[4] = {0, 1, 3, 2};
    return kOrder[table];
}

} // namespace

bool DrawStartupImage() {
    if (CentredStartupImage()) {
        PresentBackBuffer();
        return true;
    }
    return false;
}

void DrawLoadingAnimation() {
    if (!game::theGame) {
        return;
    }
    const game::Game& g = *game::theGame;
    Box box;
    box.left = g.areaLeft + (g.areaRight - g.areaLeft - 200) / 2;
    box.top = g.areaTop + (g.areaBottom - g.areaTop - 200) / 2;
    box.right = box.left + 200;
    box.bottom = box.top + 200;
    const Box inner = FramedBox(box, 0);
    int f = game::tickCycle;
    if (f < 0 || f > 5) {
        f = 0;
    }
    LoadingCell((f % 3) * 200, (f / 3) * 200, inner);
    PresentBackBuffer();
}

std::string NameEntryScoreLine() {
    if (!game::theGame) {
        return {};
    }
    const game::Game& g = *game::theGame;
    const int index = g.fallingMode   ? game::kFallingTable
                      : g.relapseMode ? game::kRelapseTable
                      : g.endlessMode ? game::kEndlessTable
                                      : game::kSameTable;
    const int rank = game::RankInHallOfFame(g.score, g.hallOfFame[index]);
    if (rank < 0) {
        return Format("Your score: %d", g.score);
    }
    return Format("Score %d: place %d in the Hall of Fame", g.score, rank + 1);
}

NameEntryLayout LayOutNameEntry() {
    NameEntryLayout layout{};
    if (!game::theGame) {
        return layout;
    }
    const game::Game& g = *game::theGame;
    const int W = game::screenWidth, H = game::screenHeight;
    const int u = Measure(Font::Small, "0");
    const int gh = GlyphHeight(Font::Small);
    // The field holds the longest name of the widest characters in the
    // medium font, with the typing mark after it; the box grows around it.
    int widest = 0;
    for (int c = 1; c < 256; ++c) {
        if (FontDrawsCharacter(static_cast<unsigned char>(c))) {
            widest = std::max(widest, Measure(Font::Medium, std::string(1, char(c))));
        }
    }
    const int pad = std::max(2, u / 2);
    const int fieldWidth =
        std::max(20 * u, game::kNameLimit * widest + Measure(Font::Medium, "_") + 2 * pad);
    const int fieldHeight = std::max(gh, GlyphHeight(Font::Medium) + 2);
    // The ok button is a widget of the design; the box is built around the
    // lines above it and the button.
    Box& ok = layout.ok;
    ok.left = kNameEntryOkLeft * W / kPanelDesignWidth;
    ok.top = kNameEntryOkTop * H / kPanelDesignHeight;
    ok.right = ok.left + kNameEntryOkWidth * W / kPanelDesignWidth;
    ok.bottom = ok.top + kNameEntryOkHeight * H / kPanelDesignHeight;
    const int content = std::max({fieldWidth, Measure(Font::Small, NameEntryScoreLine()),
                                  Measure(Font::Small, kNamePrompt), ok.right - ok.left});
    const int width = std::min(std::max(40 * u, content + 4 * u), g.areaRight - g.areaLeft);
    // Two lines of text, each a little more than a glyph apart; the prompt's
    // descenders reach a glyph height down, so the field starts a little
    // below them; then the button under the field.
    const int lineStep = gh + gh / 4;
    const int fieldTop = gh / 2 + 2 * lineStep + 3;
    const int okTop = fieldTop + fieldHeight + gh / 2 + 2;
    Box& box = layout.box;
    box.left = g.areaLeft + (g.areaRight - width - g.areaLeft) / 2;
    box.right = box.left + width;
    box.top = std::max(g.areaTop, ok.top - okTop);
    box.bottom = std::max(box.top + 4 * gh, ok.bottom + 1 + gh / 2 + 2);
    layout.textLeft = box.left + (width - content) / 2;
    layout.scoreY = box.top + gh / 2;
    layout.promptY = layout.scoreY + lineStep;
    layout.field = {layout.textLeft, box.top + fieldTop, layout.textLeft + fieldWidth,
                    box.top + fieldTop + fieldHeight};
    layout.textX = layout.field.left + pad;
    layout.textY = layout.field.top + (fieldHeight - GlyphHeight(Font::Medium)) / 2;
    return layout;
}

void DrawNameEntryBox() {
    if (!game::theGame) {
        return;
    }
    const NameEntryLayout layout = LayOutNameEntry();
    FramedBox(layout.box, 0x2C0B63);
    // What the finished game earned, and what the box is for; the ok button
    // (a widget) finishes it as Enter does.
    Text(Font::Small, NameEntryScoreLine(), layout.textLeft, layout.scoreY);
    Text(Font::Small, kNamePrompt, layout.textLeft, layout.promptY);
    Fill(layout.field, 0);
    // The buffer ends with the typing mark "_": it shows where the next
    // character goes.
    Text(Font::Medium, game::nameBuffer.Get(), layout.textX, layout.textY);
}

void DrawMessageBox() {
    if (!game::firstLoadDone) {
        return;
    }
    if (game::messageTimed) {
        game::messageFramesLeft = 80;
        game::messageTimed = 0;
    }
    // A stuck game's box stays until the player dismisses it.
    if (!game::paused && !game::gameOverWaiting) {
        if (game::messageFramesLeft > 0) {
            --game::messageFramesLeft;
        }
        if (game::messageFramesLeft == 0) {
            game::messageShown = 0; // this frame still shows it
        }
    }
    if (!game::theGame) {
        return;
    }
    const game::Game& g = *game::theGame;
    const int W = game::screenWidth, H = game::screenHeight;
    Box box;
    box.left = g.areaLeft + W / 10;
    box.right = g.areaRight - W / 10;
    box.top = g.areaBottom / 2 - H / 10;
    box.bottom = box.top + 2 * H / 10;
    const Box inner = FramedBox(box, 0);
    const int gh = GlyphHeight(Font::Small);
    // The text starts a fixed way in, or past the box's icon where the icon,
    // which grows with the screen, reaches further.
    int textLeft = inner.left + 150;
    if (const PanelHost* host = GetPanelHost()) {
        const int gap = Measure(Font::Small, "0");
        for (const platform::Rect& picture : host->PictureAreas(kMessageScreen)) {
            if (picture.top < inner.bottom && picture.bottom > inner.top &&
                picture.left < textLeft) {
                textLeft = std::max(textLeft, picture.right + gap);
            }
        }
    }
    const std::string message = game::messageText.Get();
    std::string_view text(message);
    for (int n = 1; !text.empty() || n == 1; ++n) {
        const auto end = text.find('\n');
        std::string line(text.substr(0, end));
        if (line.size() > 200) {
            line.resize(200);
        }
        Text(Font::Small, line, textLeft, inner.top + 30 + n * gh);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

HallOfFameRowTexts RowTexts(const game::HallOfFameEntry& e) {
    // The file keeps hours, minutes and seconds; the table shows minutes and
    // seconds, as games are mostly shorter than an hour. Names longer than
    // the twenty characters name entry allows (a hand-edited file) are cut.
    const long long minutes = static_cast<long long>(e.hours) * 60 + e.minutes;
    return {{Format("%.20s", e.name), Format("%.4d", e.score),
             Format("%02lld:%02d", minutes, e.seconds), Format("%02d", e.kinds),
             Format("%.10s", e.boardSize)}};
}

HallOfFameLayout LayOutHallOfFame(const game::HallOfFame& fame, int highlighted) {
    HallOfFameLayout layout{};
    if (!game::theGame) {
        return layout;
    }
    const game::Game& g = *game::theGame;
    const int H = game::screenHeight;
    const int u = Measure(Font::Small, "0");
    const int w = g.areaRight - g.areaLeft, h = g.areaBottom - g.areaTop;
    layout.inner = {g.areaLeft + w / 20 + 1, g.areaTop + h / 20 + 1, g.areaRight - w / 20 - 1,
                    g.areaBottom - h / 20 - 1};

    // Each column as wide as its widest text: the heading (medium font) and
    // every row in the font it is drawn in.
    int tallest = GlyphHeight(Font::Small);
    for (int c = 0; c < 5; ++c) {
        layout.columnWidth[c] = Measure(Font::Medium, kHeadings[c]);
    }
    for (int i = 0; i < game::kHallOfFameRows; ++i) {
        const Font font = i == highlighted ? Font::Medium : Font::Small;
        tallest = std::max(tallest, GlyphHeight(font));
        const HallOfFameRowTexts row = RowTexts(fame.entries[i]);
        for (int c = 0; c < 5; ++c) {
            layout.columnWidth[c] = std::max(layout.columnWidth[c], Measure(font, row.columns[c]));
        }
    }
    int content = 0;
    for (int width : layout.columnWidth) {
        content += width;
    }
    // Two digits of air between columns, less when the box is narrow, but
    // never so little that two columns touch.
    const int room = layout.inner.right - layout.inner.left - 2 * u;
    const int gap = std::max(std::max(2, u / 3), std::min(2 * u, (room - content) / 4));
    const int total = content + 4 * gap;
    int x = std::max(layout.inner.left + 1,
                     layout.inner.left + (layout.inner.right - layout.inner.left - total) / 2);
    for (int c = 0; c < 5; ++c) {
        layout.columnX[c] = x;
        x += layout.columnWidth[c] + gap;
    }
    layout.headingY = H / 12 + H / 4 - SmallImageHeight() + 1;
    // Rows are the tallest glyph they use plus three pixels apart, so the
    // highlighted row in the larger font does not reach the next. Where that
    // would run into the radio buttons below the table (short screens), each
    // row takes its own font's height plus three instead: only the
    // highlighted row is taller.
    const int radioTop = kHallOfFameRadioTop * H / kPanelDesignHeight;
    const int firstRowY = H / 10 + H / 4;
    const bool even = firstRowY + game::kHallOfFameRows * (tallest + 3) <= radioTop;
    static_assert(std::tuple_size_v<decltype(layout.rowY)> == game::kHallOfFameRows);
    int y = firstRowY;
    for (int i = 0; i < game::kHallOfFameRows; ++i) {
        const int height =
            even ? tallest : GlyphHeight(i == highlighted ? Font::Medium : Font::Small);
        layout.rowY[i] = y;
        layout.rowsBottom = y + height;
        y += height + 3;
    }
    return layout;
}

void DrawHallOfFameTable(int table) {
    if (!game::theGame || table < 0 || table > 3) {
        return;
    }
    const game::HallOfFame& fame = game::theGame->hallOfFame[GameTableIndex(table)];
    // Only the entry just stored stands out, and only in its own table.
    const int row = table == game::highlightedTable ? game::highlightedRow.load() : -1;
    const HallOfFameLayout layout = LayOutHallOfFame(fame, row);
    const Box& inner = layout.inner;
    FramedBox({inner.left - 1, inner.top - 1, inner.right + 1, inner.bottom + 1}, 0, 1);
    for (int c = 0; c < 5; ++c) {
        Text(Font::Medium, kHeadings[c], layout.columnX[c], layout.headingY);
    }
    for (int i = 0; i < game::kHallOfFameRows; ++i) {
        const Font font = i == row ? Font::Medium : Font::Small;
        const int y = layout.rowY[i];
        const HallOfFameRowTexts texts = RowTexts(fame.entries[i]);
        for (int c = 0; c < 5; ++c) {
            Text(font, texts.columns[c], layout.columnX[c], y);
        }
    }
}

Box StatusPanel() {
    const int W = game::screenWidth, H = game::screenHeight;
    return {(kStatusInsetLeft + kStatusInsetRim) * W / kFramePictureWidth,
            (kStatusInsetTop + kStatusInsetRim) * H / kFramePictureHeight,
            (kStatusInsetRight - kStatusInsetRim) * W / kFramePictureWidth,
            (kStatusInsetBottom - kStatusInsetRim) * H / kFramePictureHeight};
}

int StatusTextX(int x, int width) {
    const Box panel = StatusPanel();
    const int margin = std::max(2, Measure(Font::Small, "0") / 2);
    if (x + width > panel.right - margin) {
        x = panel.right - margin - width;
    }
    return std::max(x, panel.left + margin);
}

} // namespace display
