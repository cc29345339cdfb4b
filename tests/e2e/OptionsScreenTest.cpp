// The options screen in the real program: choices made with the mouse deal
// the next board and are kept in the settings file.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

using e2e::BoardGeometry;
using e2e::GameRun;
using e2e::Image;
using e2e::WaitFor;

namespace {

// The middle of a widget placed at design (x, y) with its size, on a
// 1024 x 768 screen (design and screen are the same there).
std::string Click(int x, int y, int width, int height) {
    std::ostringstream s;
    s << "move " << x + width / 2 << ' ' << y + height / 2 << "\nwait 150\nclick " << x + width / 2
      << ' ' << y + height / 2 << "\nwait 300\n";
    return s.str();
}
// Radio buttons: the mark at the left of their 120 x 26 image.
std::string ClickRadio(int x, int y) {
    std::ostringstream s;
    s << "move " << x + 15 << ' ' << y + 13 << "\nwait 150\nclick " << x + 15 << ' ' << y + 13
      << "\nwait 300\n";
    return s.str();
}

// What a saved game says of its board: the header numbers, the tileset and
// the kind of every tile.
struct SavedBoard {
    int endless = -1, columns = 0, rows = 0, colours = 0;
    std::string tileset;
    std::vector<int> kinds;
};

SavedBoard ReadSavedBoard(const std::string& text) {
    std::istringstream in(text);
    SavedBoard b;
    int relapse, falling, score, moves, h, m, s, frames, pending, nextCount;
    in >> b.endless >> relapse >> falling >> score >> moves >> h >> m >> s >> b.columns >> b.rows >>
        b.colours >> frames >> pending >> nextCount;
    for (int i = 0; i < b.colours; ++i) {
        int entry;
        in >> entry;
    }
    for (int i = 0; i < 2 * nextCount; ++i) {
        int entry;
        in >> entry;
    }
    in >> b.tileset;
    for (int t = 0; in && t < b.columns * b.rows; ++t) {
        int fields[14];
        for (int& f : fields) {
            in >> f;
        }
        if (in) {
            b.kinds.push_back(fields[0]);
        }
    }
    return b;
}

} // namespace

TEST(OptionsScreen, ChoicesDealTheNextBoardAndAreKeptInTheSettings) {
    GameRun run("options");
    std::string script = "move 1000 5\n" + WaitFor("board");
    script += Click(35, 395, 150, 30); // Options
    script += WaitFor("options");
    // The colour count follows the mode at the moment of the difficulty:
    // Endless first, then Hard, gives six kinds.
    script += ClickRadio(455, 236);      // Endless
    script += ClickRadio(275, 267);      // Hard
    script += ClickRadio(635, 205 + 93); // 24 x 21
    script += ClickRadio(815, 205 + 93); // Jewels 1
    script += Click(790, 600, 150, 30);  // play
    script += "move 1000 5\n" + WaitFor("board") + "shot board.png\n";
    script += Click(35, 89, 150, 30); // Save, answered at once
    script += "choose after.sav\nwait 500\nkey Escape\n";
    const auto result = run.Run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;

    const SavedBoard board = ReadSavedBoard(run.ReadFile("after.sav"));
    EXPECT_EQ(board.endless, 1);
    EXPECT_EQ(board.columns, 24);
    EXPECT_EQ(board.rows, 21);
    EXPECT_EQ(board.colours, 6);
    EXPECT_EQ(board.tileset, "jewels1.tls");
    ASSERT_EQ(board.kinds.size(), 24u * 21u);
    const std::set<int> kinds(board.kinds.begin(), board.kinds.end());
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_EQ(kinds.count(-1), 0u); // no place is empty

    // The board shown is the new one: tiles fill the 24 x 21 places.
    const Image shot = run.Shot("board.png");
    ASSERT_EQ(shot.width, 1024);
    const BoardGeometry g(1024, 768, 24, 21);
    const int dark = g.CountCells([&](int x, int y) {
        const std::uint32_t c = shot.At(g.CentreX(x), g.CentreY(y));
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 60;
    });
    EXPECT_LT(dark, 24);

    EXPECT_EQ(run.ReadFile("same.ini"),
              "1 0 0 24 21 6 31 0 1 1 1 1 1 1 3 jewels1.tls\r\ndefault.bkg\r\n");
}
