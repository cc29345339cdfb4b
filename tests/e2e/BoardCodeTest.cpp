// The game started on the board a code names, and refusing one that names
// none.
#include "tests/e2e/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using e2e::GameRun;
using e2e::WaitFor;

namespace {

// Runs gamecli on the input in a folder of its own; its output lines.
std::vector<std::string> GameCli(const std::string& input) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("codecli." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "in.txt") << input;
    const std::string command =
        "cd '" + folder.string() + "' && '" GAMECLI_PATH "' < in.txt > out.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(folder / "out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    std::filesystem::remove_all(folder);
    return lines;
}

// The kinds of a saved game's tiles, row by row as gamecli prints them.
std::vector<std::string> SavedPicture(const std::string& text) {
    std::istringstream in(text);
    std::vector<int> header;
    std::string line;
    for (int i = 0; i < 14 && std::getline(in, line); ++i) {
        header.push_back(std::atoi(line.c_str()));
    }
    std::getline(in, line); // palette, preview pairs and the tileset name
    if (header.size() < 10) {
        return {};
    }
    const int columns = header[8], rows = header[9];
    std::vector<std::string> picture(rows, std::string(columns, '?'));
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            int numbers[14] = {};
            for (int& n : numbers) {
                in >> n;
            }
            picture[y][x] = numbers[0] < 0 ? '.' : static_cast<char>('0' + numbers[0]);
        }
    }
    return picture;
}

} // namespace

TEST(BoardCode, TheGameStartsOnTheBoardItsCodeNames) {
    // A Relapse board of Hard's five kinds, as another machine dealt it.
    const std::vector<std::string> dealt =
        GameCli("mode relapse\nlevel 3\ncolours 5\nsize 20 18\nseed 31337\nnew\ncode\nprint\n");
    ASSERT_EQ(dealt.size(), 2u + 18);
    const std::string code = dealt[0].substr(5);

    GameRun run("coded");
    run.SetArguments({"--board", code});
    // The Save button of the bar, and the chooser answered.
    const auto result =
        run.Run("move 5 5\n" + WaitFor("board") + "click 110 104\nchoose coded.sav\n" +
                WaitFor("board") + "key Escape\n");
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_EQ(SavedPicture(run.ReadFile("coded.sav")),
              std::vector<std::string>(dealt.begin() + 2, dealt.end()));
}

TEST(BoardCode, ACodeThatNamesNoBoardStopsTheGameWithTheReason) {
    const std::string good = GameCli("new\ncode\n")[0].substr(5);
    std::string typo = good;
    typo[3] = typo[3] == 'A' ? 'B' : 'A';
    std::string cut = good.substr(0, 11);
    cut[0] = '2';
    const struct {
        std::string code;
        const char* reason;
    } cases[] = {{typo, "Mistyped"}, {cut, "13 letters"}};
    for (const auto& c : cases) {
        GameRun run("badcode");
        run.SetArguments({"--board", c.code});
        const auto result = run.Run("key Escape\n", 1024, 768, 30);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.errorOutput.find(c.reason), std::string::npos) << result.errorOutput;
        EXPECT_FALSE(std::filesystem::exists(run.File("videomem.txt")));
    }
}
