// The button bar of the real program, headless: each button does what it
// says, and the file chooser is answered by the input script.
#include "tests/e2e/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// Centres of the bar's buttons at 1024 x 768: 150 x 30 images in a column
// from (35, 55), 34 pixels apart.
struct Point {
    int x, y;
};
constexpr Point Bar(int row) {
    return {35 + 75, 55 + 34 * row + 15};
}
constexpr Point kLoad = Bar(0), kSave = Bar(1), kFame = Bar(2), kRestart = Bar(3), kUndo = Bar(4),
                kHint = Bar(5), kPause = Bar(6), kMusic = Bar(7), kSound = Bar(8),
                kAnimation = Bar(9), kExit = Bar(12);
// Redo shares Undo's row, right of it.
constexpr Point kRedo{115 + 35, 191 + 15};
constexpr Point kMessageOk{770 + 50, 390 + 15};
constexpr Point kFameOk{750 + 50, 580 + 15};
constexpr Point kFameSame{300 + 60, 550 + 13}, kFameEndless{450 + 60, 550 + 13};
constexpr Point kClose{994 + 14, 0 + 9};

std::string Click(Point p) {
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// A press on the board acts where the mouse tracker last saw the pointer:
// on a busy machine it is given time to get there first, and the pointer
// stays until the press was handled (a move queued behind it would reach the
// tracker first when the window thread lags).
std::string ClickBoard(Point p) {
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
    return "move " + at + "\nwait 300\nclick " + at + "\n" + WaitFor("frame");
}

// Start-up, the first deal and the first rebuild of the scaled images; the
// board takes no clicks before.
const std::string kStart = "move 5 5\n" + WaitFor("board");
// A board replaced by loading or restarting is rebuilt before it takes clicks.
const std::string kRebuild = kStart;

std::string Settings(int endless, int columns, int rows, int kinds) {
    return std::to_string(endless) + " 0 0 " + std::to_string(columns) + " " +
           std::to_string(rows) + " " + std::to_string(kinds) +
           " 31 0 1 1 1 1 1 1 1 fruits1.tls\r\ndefault.bkg\r\n";
}

constexpr int kColumns = 16, kRows = 15;

// A board of two kinds in a checkerboard, which has no group, with a block
// of six tiles of a third kind (columns 5 to 7, rows 5 and 6) and a pair
// of it (column 12, rows 10 and 11).
int KnownKind(int x, int y) {
    if ((x >= 5 && x <= 7 && (y == 5 || y == 6)) || (x == 12 && (y == 10 || y == 11))) {
        return 2;
    }
    return (x + y) % 2;
}

// That board as a saved game: Same, no score, no play time yet.
std::string KnownGame(int (*kindAt)(int x, int y) = KnownKind) {
    std::ostringstream out;
    out << "0\n0 \n0\n0\n0\n0\n0\n0\n"
        << kColumns << "\n"
        << kRows << "\n3\n31\n0\n0\n"
        << " 0 1 2fruits1.tls\n";
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            out << "\n" << kindAt(x, y) << " 0 ";
            for (int i = 0; i < 6; ++i) {
                out << "0 0 ";
            }
        }
    }
    return out.str();
}

// What a saved game says: the header numbers and each tile's fourteen.
struct SavedGame {
    std::vector<int> header;             // the fourteen numbers before the palette
    std::vector<std::vector<int>> tiles; // [x * rows + y]
    int Kind(int x, int y) const { return tiles[x * header[9] + y][0]; }
    int Marked(int x, int y) const { return tiles[x * header[9] + y][1]; }
    int PlaySeconds() const { return header[5] * 3600 + header[6] * 60 + header[7]; }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> picture;
        for (int y = 0; y < header[9]; ++y) {
            std::string line;
            for (int x = 0; x < header[8]; ++x) {
                line += Kind(x, y) < 0 ? '.' : static_cast<char>('0' + Kind(x, y));
            }
            picture.push_back(line);
        }
        return picture;
    }
};

SavedGame Parse(const std::string& text) {
    SavedGame game;
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < 14 && std::getline(in, line); ++i) {
        game.header.push_back(std::stoi(line));
    }
    std::getline(in, line); // palette, preview pairs and the tileset name
    int number = 0;
    std::vector<int> tile;
    while (in >> number) {
        tile.push_back(number);
        if (tile.size() == 14) {
            game.tiles.push_back(tile);
            tile.clear();
        }
    }
    return game;
}

std::vector<std::string> KnownKinds(int (*kindAt)(int x, int y) = KnownKind) {
    std::vector<std::string> picture;
    for (int y = 0; y < kRows; ++y) {
        std::string line;
        for (int x = 0; x < kColumns; ++x) {
            line += static_cast<char>('0' + kindAt(x, y));
        }
        picture.push_back(line);
    }
    return picture;
}

// The lines of a saved game, without the three of its play time.
std::string WithoutPlayTime(const std::string& text) {
    std::istringstream in(text);
    std::string line, kept;
    for (int i = 0; std::getline(in, line); ++i) {
        if (i < 5 || i > 7) {
            kept += line + "\n";
        }
    }
    return kept;
}

} // namespace

TEST(ButtonBar, EveryGameButtonDoesWhatItSays) {
    GameRun run("bar");
    run.WriteFile("same.ini", Settings(0, 18, 15, 3));
    run.WriteFile("known.sav", KnownGame());
    const BoardGeometry g(1024, 768, kColumns, kRows);
    std::ostringstream script;
    script << kStart << Click(kLoad) << "choose known\n"
           << kRebuild
           << "shot loaded.png\n"
           // The hint marks the block of six, which then animates.
           << Click(kHint) << "move 5 5\nwait 300\n"
           << Click(kSave)
           << "choose hinted.sav\n"
           // A click on the pair removes it; undo brings it back.
           << ClickBoard({g.CentreX(12), g.CentreY(10)}) << "move 5 5\n"
           << WaitFor("board") << Click(kSave) << "choose removed.sav\n"
           << Click(kUndo) << WaitFor("frame") << Click(kSave)
           << "choose undone.sav\n"
           // Five seconds of pause, ended by the message box's ok button.
           << Click(kPause) << "move 5 5\n"
           << WaitFor("message")
           << "shot paused.png\nwait 4500\n"
           // Undo brought the hint's marks back, and marked tiles never stand
           // still: wait for a frame drawn after the ok, not for a still board.
           << Click(kMessageOk) << "move 5 5\n"
           << WaitFor("frame") << "shot resumed.png\n"
           << Click(kSave) << "choose resumed.sav\n"
           << Click(kRestart) << kRebuild << Click(kSave) << "choose restarted.sav\n"
           << Click(kMusic) << Click(kSound) << Click(kAnimation) << "move 5 5\n"
           << WaitFor("board") << "shot toggled.png\n"
           << Click(kExit);
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;

    // Loading through the chooser, the name typed without its extension.
    const SavedGame hinted = Parse(run.ReadFile("hinted.sav"));
    ASSERT_EQ(hinted.header.size(), 14u);
    ASSERT_EQ(hinted.tiles.size(), static_cast<size_t>(kColumns * kRows));
    EXPECT_EQ(hinted.Kinds(), KnownKinds());
    // The hint marks the largest group, and only it.
    int marked = 0;
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            marked += hinted.Marked(x, y) != 0;
        }
    }
    EXPECT_EQ(marked, 6);
    EXPECT_NE(hinted.Marked(6, 5), 0);
    EXPECT_EQ(hinted.Marked(12, 10), 0);

    const SavedGame removed = Parse(run.ReadFile("removed.sav"));
    ASSERT_EQ(removed.tiles.size(), hinted.tiles.size());
    EXPECT_NE(removed.Kinds(), KnownKinds()) << "the pair was removed";
    EXPECT_EQ(removed.header[4], 1) << "one move";
    const SavedGame undone = Parse(run.ReadFile("undone.sav"));
    ASSERT_EQ(undone.tiles.size(), hinted.tiles.size());
    EXPECT_EQ(undone.Kinds(), KnownKinds());
    EXPECT_EQ(undone.header[4], 0);

    // Pause shows its message; the paused span is not play time.
    const Image loaded = run.Shot("loaded.png"), paused = run.Shot("paused.png"),
                resumed = run.Shot("resumed.png");
    ASSERT_EQ(paused.width, 1024);
    EXPECT_GT(DifferenceIn(loaded, paused, 320, 315, 704, 453), 0.05) << "the message box";
    EXPECT_GT(DifferenceIn(paused, resumed, 320, 315, 704, 453), 0.05) << "closed by ok";
    const SavedGame afterPause = Parse(run.ReadFile("resumed.sav"));
    ASSERT_EQ(afterPause.header.size(), 14u);
    EXPECT_LE(afterPause.PlaySeconds() - undone.PlaySeconds(), 3)
        << "more than five seconds passed, nearly all of them paused";

    // Restart deals a fresh board of the same size.
    const SavedGame restarted = Parse(run.ReadFile("restarted.sav"));
    ASSERT_EQ(restarted.tiles.size(), hinted.tiles.size());
    EXPECT_NE(restarted.Kinds(), KnownKinds());
    EXPECT_EQ(restarted.header[3], 0);
    EXPECT_EQ(restarted.header[4], 0);

    // The three toggles flip their settings and their looks; exit saves.
    const Image toggled = run.Shot("toggled.png");
    for (Point p : {kMusic, kSound, kAnimation}) {
        EXPECT_GT(DifferenceIn(loaded, toggled, p.x - 75, p.y - 15, p.x + 75, p.y + 15), 0.02)
            << "button at " << p.y;
    }
    EXPECT_EQ(run.ReadFile("same.ini"),
              "0 0 0 16 15 3 31 0 0 0 1 1 0 1 1 fruits1.tls\r\ndefault.bkg\r\n");
    for (const char* file :
         {"scoressame.dat", "scoresend.dat", "scoresrelapse.dat", "scoresfalling.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(run.File(file))) << file;
    }
}

// Undo goes back through every removal and redo forward again, from the
// keys (Ctrl+Z, F11; Ctrl+Y, Ctrl+Shift+Z) and the bar's buttons; each step
// is saved and read back.
TEST(ButtonBar, UndoAndRedoWalkTheRemovalsFromKeysAndButtons) {
    GameRun run("redo");
    run.WriteFile("same.ini", Settings(0, 18, 15, 3));
    // The known board and one pair more (column 1, rows 1 and 2), so that a
    // group is left after two removals.
    const auto kindAt = [](int x, int y) {
        return x == 1 && (y == 1 || y == 2) ? 2 : KnownKind(x, y);
    };
    run.WriteFile("known.sav", KnownGame(kindAt));
    const BoardGeometry g(1024, 768, kColumns, kRows);
    std::ostringstream script;
    const auto save = [](const char* name) { return Click(kSave) + "choose " + name + "\n"; };
    script << kStart << Click(kLoad) << "choose known\n"
           << kRebuild << ClickBoard({g.CentreX(12), g.CentreY(10)}) << "move 5 5\n"
           << WaitFor("board") << save("pair.sav") << ClickBoard({g.CentreX(6), g.CentreY(5)})
           << "move 5 5\n"
           << WaitFor("board") << save("both.sav") << "key ctrl+z\n"
           << save("undo1.sav") << "key ctrl+z\n"
           << save("undo2.sav") << "key ctrl+z\n"
           << save("undo3.sav") << "key ctrl+y\n"
           << save("redo1.sav") << "key ctrl+shift+z\n"
           << save("redo2.sav") << "key F11\n"
           << Click(kUndo) << save("undo4.sav") << Click(kRedo) << save("redo3.sav")
           << Click(kExit);
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;

    const SavedGame pair = Parse(run.ReadFile("pair.sav")), both = Parse(run.ReadFile("both.sav"));
    ASSERT_EQ(pair.header.size(), 14u);
    ASSERT_EQ(both.header.size(), 14u);
    ASSERT_EQ(both.header[4], 2) << "two removals";
    struct Step {
        const char* file;
        std::vector<std::string> kinds;
        int moves;
    };
    const Step steps[] = {
        {"undo1.sav", pair.Kinds(), 1},       {"undo2.sav", KnownKinds(kindAt), 0},
        {"undo3.sav", KnownKinds(kindAt), 0}, // nothing before the deal
        {"redo1.sav", pair.Kinds(), 1},       {"redo2.sav", both.Kinds(), 2},
        {"undo4.sav", KnownKinds(kindAt), 0}, {"redo3.sav", pair.Kinds(), 1},
    };
    for (const Step& step : steps) {
        const SavedGame saved = Parse(run.ReadFile(step.file));
        ASSERT_EQ(saved.header.size(), 14u) << step.file;
        EXPECT_EQ(saved.Kinds(), step.kinds) << step.file;
        EXPECT_EQ(saved.header[4], step.moves) << step.file;
    }
}

TEST(ButtonBar, HallOfFameOpensOnTheModesTableAndItsRadiosSwitchTables) {
    GameRun run("fame");
    run.WriteFile("same.ini", Settings(1, 18, 15, 3));
    // Endless has a record of its own; the others are empty.
    std::string endless = "1\n500 0 1 2 4 0 0 1 1 2026\nEndie\n18 x 15\nfruits1\n";
    for (int i = 1; i < 10; ++i) {
        endless += "0 0 0 0 0 0 0 0 0 0\n(no one)\n(none)\n(none)\n";
    }
    run.WriteFile("scoresend.dat", endless);
    std::ostringstream script;
    script << kStart << "shot board.png\n"
           << Click(kFame) << "move 5 5\n"
           << WaitFor("fame") << "shot open.png\n"
           << Click(kFameSame) << "move 5 5\n"
           << WaitFor("fame") << "shot same.png\n"
           << Click(kFameEndless) << "move 5 5\n"
           << WaitFor("fame") << "shot endless.png\n"
           << Click(kFameOk) << "move 5 5\n"
           << WaitFor("board") << "shot closed.png\n"
           << Click(kClose);
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    const Image board = run.Shot("board.png"), open = run.Shot("open.png"),
                same = run.Shot("same.png"), endlessShot = run.Shot("endless.png"),
                closed = run.Shot("closed.png");
    ASSERT_EQ(open.width, 1024);
    // The table above the radio buttons.
    auto table = [](const Image& a, const Image& b) {
        return DifferenceIn(a, b, 210, 20, 980, 540);
    };
    EXPECT_GT(table(board, open), 0.05) << "the hall of fame opened";
    EXPECT_GT(table(open, same), 0.0) << "Same shows another table";
    EXPECT_EQ(table(open, endlessShot), 0.0) << "it opened on the Endless table";
    EXPECT_EQ(table(board, closed), 0.0) << "ok closed it";
    EXPECT_NE(run.ReadFile("scoresend.dat").find("Endie"), std::string::npos);
}

TEST(ButtonBar, SavedGamesLoadBackAndCancelledChoosersChangeNothing) {
    GameRun run("files");
    run.WriteFile("same.ini", Settings(0, 18, 15, 3));
    // A folder beside the game's, where the player keeps a game of their own.
    const std::filesystem::path elsewhere = run.Folder().string() + "-elsewhere";
    std::filesystem::remove_all(elsewhere);
    std::filesystem::create_directories(elsewhere);
    // A saved game the player made read-only: it stays as it is.
    run.WriteFile("locked.sav", "old");
    std::filesystem::permissions(run.File("locked.sav"), std::filesystem::perms::owner_read);
    // So is a hall of fame: closing says so, once.
    run.WriteFile("scoresend.dat", "old");
    std::filesystem::permissions(run.File("scoresend.dat"), std::filesystem::perms::owner_read);
    std::ostringstream script;
    script << kStart << Click(kSave) << "choose " << (elsewhere / "first").string() << "\n"
           << Click(kRestart) << kRebuild << Click(kSave)
           << "choose restarted.sav\n"
           // Cancelled: nothing is loaded, nothing is saved.
           << Click(kLoad) << "cancel\n"
           << kRebuild << Click(kSave) << "cancel\n"
           << Click(kSave) << "choose aftercancel.sav\n"
           << Click(kLoad) << "choose " << (elsewhere / "first.sav").string() << "\n"
           << kRebuild << Click(kSave)
           << "choose second.sav\n"
           // Over a file: asked first (the headless box answers Yes).
           << Click(kSave) << "choose second.sav\n"
           << Click(kSave) << "choose locked.sav\n"
           << Click(kExit);
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(run.Folder())) {
        if (entry.path().extension() == ".sav") {
            saved.push_back(entry.path().filename().string());
        }
    }
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::string>{"aftercancel.sav", "locked.sav", "restarted.sav",
                                               "second.sav"}))
        << "the first game went where the player chose";
    std::ifstream firstFile(elsewhere / "first.sav");
    const std::string first((std::istreambuf_iterator<char>(firstFile)),
                            std::istreambuf_iterator<char>());
    std::filesystem::remove_all(elsewhere);
    const std::string second = run.ReadFile("second.sav");
    const std::string& errors = result.errorOutput;
    EXPECT_NE(errors.find("message box: Save: second.sav already exists.\\nDo you want to "
                          "replace it?"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("message box: Error: The game was not saved.\\n" +
                          run.File("locked.sav").string() + ":\\nPermission denied."),
              std::string::npos)
        << errors;
    EXPECT_EQ(run.ReadFile("locked.sav"), "old");
    const std::string fameFailure = "The hall of fame was not saved.\\n" +
                                    run.File("scoresend.dat").string() + ":\\nPermission denied.";
    const auto at = errors.find(fameFailure);
    EXPECT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(errors.find(fameFailure, at + 1), std::string::npos) << "said once";
    EXPECT_EQ(run.ReadFile("scoresend.dat"), "old");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(WithoutPlayTime(second), WithoutPlayTime(first))
        << "the loaded game is the saved one";
    EXPECT_GE(Parse(second).PlaySeconds(), Parse(first).PlaySeconds());
    EXPECT_NE(WithoutPlayTime(run.ReadFile("restarted.sav")), WithoutPlayTime(first));
    EXPECT_EQ(WithoutPlayTime(run.ReadFile("aftercancel.sav")),
              WithoutPlayTime(run.ReadFile("restarted.sav")));
}

// A stuck game stays on the screen under its "Game Over!" box, well past
// the time a timed message lasts, with its score kept out of the hall of
// fame; the click that dismisses it deals the next board and never reaches
// that board.
TEST(EndOfGame, AStuckGameWaitsUnderItsBoxAndTheDismissingClickGoesNowhere) {
    GameRun run("stuck");
    // No fragments: the board stands still once its tiles have slid down.
    run.WriteFile("same.ini", "0 0 0 18 15 3 31 0 1 1 1 1 0 1 1 fruits1.tls\r\ndefault.bkg\r\n");
    run.WriteFile("known.sav", KnownGame());
    const BoardGeometry g(1024, 768, kColumns, kRows);
    std::ostringstream script;
    // The block of six, then the pair: the checkerboard left has no group.
    script << kStart << Click(kLoad) << "choose known.sav\n"
           << kRebuild << ClickBoard({g.CentreX(6), g.CentreY(5)})
           << ClickBoard({g.CentreX(12), g.CentreY(10)})
           << "move 5 5\n"
           // The tiles have slid down after a second; a timed message would
           // be gone after about 2.6 s.
           << WaitFor("message") << "wait 1000\nshot over.png\nwait 3000\n"
           << WaitFor("message")
           << "shot still.png\n"
           // The press on a tile of the stuck board only dismisses the box.
           << ClickBoard({g.CentreX(3), g.CentreY(3)}) << "move 5 5\n"
           << Click(kSave) << "choose after.sav\n"
           << WaitFor("board") << Click(kExit);
    const auto result = run.Run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;

    const Image over = run.Shot("over.png"), still = run.Shot("still.png");
    ASSERT_EQ(over.width, 1024);
    ASSERT_EQ(still.width, 1024);
    // The box (its frame at 306, 310) is up in both, and the stuck board
    // beside it has not changed meanwhile (the clock stands too).
    EXPECT_EQ(over.At(306, 310) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(still.At(306, 310) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(DifferenceIn(over, still, g.originX, g.originY, g.originX + kColumns * g.tile, 290),
              0.0);
    EXPECT_EQ(DifferenceIn(over, still, 0, 540, 204, 768), 0.0);

    // The next board, untouched: every place full, no move, no score.
    const SavedGame after = Parse(run.ReadFile("after.sav"));
    ASSERT_EQ(after.header.size(), 14u);
    EXPECT_EQ(after.header[3], 0); // score
    EXPECT_EQ(after.header[4], 0); // moves
    for (const std::string& row : after.Kinds()) {
        EXPECT_EQ(row.find('.'), std::string::npos) << row;
    }
    EXPECT_EQ(run.ReadFile("scoressame.dat").substr(0, 31), "1\n0 0 0 0 0 0 0 0 0 0\n(no one)\n");
}
