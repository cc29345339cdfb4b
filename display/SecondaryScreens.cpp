#include "display/SecondaryScreens.h"

#include "display/Presentation.h"
#include "display/ScreenPen.h"
#include "game/Game.h"
#include "game/Globals.h"

#include <cstdio>
#include <string>
#include <string_view>

using screen::Box;
using screen::Font;

namespace {

// The message box's own state: frames left for a timed message.
int messageCountdown = 0;
int messageTimedMark = 0;

std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// hallOfFameTable counts Same, Endless, Falling, Relapse; the game keeps its
// tables as Same, Endless, Relapse, Falling.
int GameTableIndex(int table) {
    static constexpr int order[4] = {0, 1, 3, 2};
    return order[table];
}

} // namespace

void DrawStartupImage() {
    if (screen::CentredStartupImage())
        PresentBackBuffer();
}

void DrawLoadingAnimation() {
    if (!theGame)
        return;
    const Game& g = *theGame;
    Box box;
    box.left = g.areaLeft + (g.areaRight - g.areaLeft - 200) / 2;
    box.top = g.areaTop + (g.areaBottom - g.areaTop - 200) / 2;
    box.right = box.left + 200;
    box.bottom = box.top + 200;
    const Box inner = screen::FramedBox(box, 0);
    int f = tickCycle;
    if (f < 0 || f > 5)
        f = 0;
    screen::LoadingCell((f % 3) * 200, (f / 3) * 200, inner);
    PresentBackBuffer();
}

void DrawNameEntryBox() {
    if (!theGame)
        return;
    const Game& g = *theGame;
    const int u = screen::Measure(Font::Small, "0");
    const int gh = screen::GlyphHeight(Font::Small);
    Box box;
    box.left = g.areaLeft + (g.areaRight - 40 * u - g.areaLeft) / 2;
    box.top = g.areaTop + (g.areaBottom - 4 * gh - g.areaTop) / 2;
    box.right = box.left + 40 * u;
    box.bottom = box.top + 4 * gh;
    const Box inner = screen::FramedBox(box, 0x2C0B63);
    screen::Text(Font::Small, "Please enter your name:", inner.left + 10 * u, inner.top + gh);
    const Box field{box.left + 10 * u, box.top + 2 * gh, box.left + 30 * u, box.top + 3 * gh};
    screen::Fill(field, 0);
    // The buffer ends with the typing mark "_", which the box leaves out.
    std::string name = nameBuffer.Get();
    if (!name.empty())
        name.pop_back();
    screen::Text(Font::Medium, name, field.left, field.top);
}

void DrawMessageBox() {
    if (!firstLoadDone)
        return;
    if (messageTimed) {
        messageCountdown = 80;
        messageTimedMark = 1;
        messageTimed = 0;
    }
    if (!paused) {
        if (messageCountdown > 0)
            --messageCountdown;
        if (messageCountdown == 0) {
            messageTimedMark = 0;
            messageShown = 0; // this frame still shows it
        }
    }
    if (!theGame)
        return;
    const Game& g = *theGame;
    const int W = screenWidth, H = screenHeight;
    Box box;
    box.left = g.areaLeft + W / 10;
    box.right = g.areaRight - W / 10;
    box.top = g.areaBottom / 2 - H / 10;
    box.bottom = box.top + 2 * H / 10;
    const Box inner = screen::FramedBox(box, 0);
    const int gh = screen::GlyphHeight(Font::Small);
    const std::string message = messageText.Get();
    std::string_view text(message);
    for (int n = 1; !text.empty() || n == 1; ++n) {
        const auto end = text.find('\n');
        std::string line(text.substr(0, end));
        if (line.size() > 200)
            line.resize(200);
        screen::Text(Font::Small, line, inner.left + 150, inner.top + 30 + n * gh);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

void DrawHallOfFameTable(int table) {
    if (!theGame || table < 0 || table > 3)
        return;
    const Game& g = *theGame;
    const HallOfFame& fame = g.hallOfFame[GameTableIndex(table)];
    const HallOfFameEntry& top = fame.entries[0];
    const int W = screenWidth, H = screenHeight;
    const int u = screen::Measure(Font::Small, "0");
    const int gh = screen::GlyphHeight(Font::Small);
    auto width = [](const std::string& s) { return screen::Measure(Font::Small, s); };

    const int w1 = width(Format("%20.20s %04.4d %02d:%02d %10s %10.10s", top.name, top.score,
                                top.minutes, top.seconds, "10", top.boardSize));
    int x0 = ((g.areaRight - g.areaLeft) - (3 * W / 20 + w1)) / 2 + g.areaLeft;
    if (x0 < 0)
        x0 = 0;
    const int cN = x0 + width("000000");
    const int cS = cN - width("0000") + width(Format("%20.20s", top.name));
    const int cT = cS + width(Format("%05d", top.score)) + 2 * u;
    const int cK =
        cT + width(Format("%02d:%02d:%02d", top.minutes, top.hours, top.seconds)) + 2 * u;
    const int cB = cK + width("medium") + 2 * u;

    const int w = g.areaRight - g.areaLeft, h = g.areaBottom - g.areaTop;
    screen::FramedBox(
        {g.areaLeft + w / 20, g.areaTop + h / 20, g.areaRight - w / 20, g.areaBottom - h / 20}, 0,
        1);

    const int headY = H / 12 + H / 4 - screen::SmallImageHeight() + 1;
    screen::Text(Font::Medium, "Name", cN, headY);
    screen::Text(Font::Medium, "Score", W / 20 + cS, headY);
    screen::Text(Font::Medium, "Time", W / 20 + cT, headY);
    screen::Text(Font::Medium, "Balls", W / 20 + cK, headY);
    screen::Text(Font::Medium, "Board", W / 20 + cB, headY);

    for (int i = 0; i < 10; ++i) {
        const HallOfFameEntry& e = fame.entries[i];
        const Font font = i == highlightedRow ? Font::Medium : Font::Small;
        const int y = H / 10 + (gh + 3) * i + H / 4;
        screen::Text(font, Format("%-20s", e.name), cN, y);
        screen::Text(font, Format("%.4d", e.score), W / 20 + cS, y);
        screen::Text(font, Format("%02d:%02d", e.hours, e.minutes), W / 20 + cT, y);
        screen::Text(font, Format("%02d", e.kinds), W / 20 + cK, y);
        screen::Text(font, Format("%s", e.boardSize), W / 20 + cB, y);
    }
}
