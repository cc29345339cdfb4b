// gamecli: drives the game rules from commands on standard input, one per
// line, and prints the board on request. Works in the current folder as the
// game's working folder, with a clock that only moves when told to and the
// random generator at seed 1 unless told otherwise, so a replay deals the
// same boards every time. `date SECONDS` stops its wall clock at that moment.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "game/BoardCode.h"
#include "game/DailyBoard.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/Random.h"
#include "game/Settings.h"
#include "game/Solver.h"
#include "game/Statistics.h"

namespace {

std::atomic<std::uint32_t> cliClock{0};
std::uint32_t CliClock() {
    return cliClock;
}

// The wall clock (seconds since 1970, UTC) once `date` has set it.
std::atomic<std::int64_t> cliDate{0};
std::int64_t CliDate() {
    return cliDate;
}

void Error(const std::string& line) {
    std::cout << "error: " << line << '\n';
}

// Reads exactly `count` integers and nothing else from the rest of a line.
template <std::size_t N>
bool ReadInts(std::istringstream& in, int (&values)[N], std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!(in >> values[i])) {
            return false;
        }
    }
    std::string extra;
    return !(in >> extra);
}

bool ReadWord(std::istringstream& in, std::string& word) {
    std::string extra;
    return (in >> word) && !(in >> extra);
}

void Print(const game::Game& g) {
    std::cout << "score " << g.score << " moves " << g.moves << " running " << g.running << " last "
              << g.lastPoints << " next " << g.nextRowCount << " hint " << g.hintColumn << ' '
              << g.hintRow << ' ' << int(g.hintActive) << " message "
              << (game::messageShown ? game::messageText.Get() : std::string("-")) << '\n';
    for (int y = 0; y < g.rows; ++y) {
        std::string line;
        for (int x = 0; x < g.columns; ++x) {
            int kind = g.TileAt(x, y).kind;
            line += kind == game::EMPTY ? '.' : static_cast<char>('0' + kind);
        }
        std::cout << line << '\n';
    }
}

void PrintMarks(const game::Game& g) {
    for (int y = 0; y < g.rows; ++y) {
        std::string line;
        for (int x = 0; x < g.columns; ++x) {
            line += g.TileAt(x, y).marked ? '#' : '.';
        }
        std::cout << line << '\n';
    }
}

// One line per kind of game counted, then the daily board's record.
void PrintStatistics() {
    for (const game::StatisticsRecord& r : game::TheStatistics().Records()) {
        std::cout << "stats " << game::ModeName(r.key.mode) << ' ' << r.key.level << ' '
                  << r.key.columns << 'x' << r.key.rows << " played " << r.played << " cleared "
                  << r.cleared << " best " << r.bestScore << " total " << r.totalScore << " time "
                  << r.bestSeconds << " streak " << r.streak << " longest " << r.longestStreak
                  << '\n';
    }
    const game::DailyResult& d = game::TheDailyResult();
    std::cout << "daily " << d.day << " played " << d.played << " best " << d.bestScore << " time "
              << d.bestSeconds << " cleared " << d.cleared << '\n';
}

// Typing into the name box and pressing Enter, as the keyboard does.
void TypeName(game::Game& g, const std::string& text) {
    if (!game::nameEntryPending) {
        return;
    }
    for (char c : text) {
        game::nameBuffer.Modify([&](char* buffer, std::size_t) {
            if (buffer[0] == '\0') {
                game::nameLength = 0;
            }
            int length = game::nameLength;
            if (length >= game::kNameLimit) {
                return;
            }
            buffer[length] = c;
            buffer[length + 1] = '_';
            buffer[length + 2] = '\0';
            game::nameLength = length + 1;
        });
    }
    game::nameBuffer.Modify([&](char* buffer, std::size_t) {
        if (buffer[0] == '\0') {
            game::nameLength = 0;
        }
        int length =
            game::nameLength > game::kNameLimit ? game::kNameLimit : game::nameLength.load();
        game::nameLength = length;
        buffer[length] = '\0';
    });
    g.StoreHallOfFameEntry();
}

// The best line the solver finds in `ms` milliseconds from the board in play,
// as the total score it reaches and the slots to click. False when the board
// is not a Same board the solver can read.
bool PrintSolution(const game::Game& g, int ms) {
    if (g.running != 1) {
        // Clicks do nothing on a finished game.
        std::cout << "solve " << g.score << " exact\n";
        return true;
    }
    game::SolverBoard board;
    if (!game::ReadSolverBoard(g, board)) {
        return false;
    }
    game::SolverLimits limits;
    limits.milliseconds = ms;
    const game::SolverResult result =
        game::Solve(board, {game::scoringLevel.load(), g.colourCount}, limits);
    std::cout << "solve " << g.score + result.gain << (result.exact ? " exact" : " estimate");
    for (const game::SolverSlot& slot : result.line) {
        std::cout << ' ' << slot.x << ',' << slot.y;
    }
    std::cout << '\n';
    return true;
}

// Runs one command; returns false when the line was not understood.
bool Run(game::Game& g, const std::string& line) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command)) {
        return true; // blank line
    }
    int v[2] = {};
    std::string word;
    if (command == "screen") {
        if (!ReadInts(in, v, 2) || v[0] <= 0 || v[1] <= 0) {
            return false;
        }
        game::screenWidth = v[0];
        game::screenHeight = v[1];
    } else if (command == "size") {
        if (!ReadInts(in, v, 2) || v[0] < 1 || v[0] > game::kMaxBoardSize || v[1] < 1 ||
            v[1] > game::kMaxBoardSize) {
            return false;
        }
        g.columns = v[0];
        g.rows = v[1];
    } else if (command == "colours") {
        if (!ReadInts(in, v, 1) || v[0] < 1 || v[0] > game::kPaletteSize) {
            return false;
        }
        g.colourCount = v[0];
    } else if (command == "level") {
        if (!ReadInts(in, v, 1) || v[0] < 1 || v[0] > 3) {
            return false;
        }
        game::scoringLevel = v[0];
    } else if (command == "mode") {
        if (!ReadWord(in, word)) {
            return false;
        }
        if (word != "same" && word != "endless" && word != "falling" && word != "relapse") {
            return false;
        }
        g.endlessMode = word == "endless";
        g.fallingMode = word == "falling";
        g.relapseMode = word == "relapse";
    } else if (command == "clock" || command == "seed") {
        // Any unsigned 32-bit value, 0 to 4294967295.
        if (!ReadWord(in, word) || word.find_first_not_of("0123456789") != std::string::npos ||
            word.size() > 10 || std::stoull(word) > UINT32_MAX) {
            return false;
        }
        const auto value = static_cast<std::uint32_t>(std::stoull(word));
        if (command == "clock") {
            cliClock = value;
        } else {
            game::SeedRandom(value);
        }
    } else if (command == "new" || command == "restart" || command == "clear" ||
               command == "shown" || command == "hint" || command == "undo" || command == "redo" ||
               command == "print" || command == "marks") {
        if (in >> word) {
            return false;
        }
        if (command == "new") {
            g.NewGame();
        } else if (command == "restart") {
            g.RestartGame();
        } else if (command == "clear") {
            g.ClearBoard();
        } else if (command == "shown") {
            game::boardChanged = 0;
        } else if (command == "hint") {
            g.ShowHint();
        } else if (command == "undo") {
            g.Undo();
        } else if (command == "redo") {
            g.Redo();
        } else if (command == "print") {
            Print(g);
        } else {
            PrintMarks(g);
        }
    } else if (command == "dismiss") {
        // The player's click on a stuck game's "Game Over!" box.
        if (in >> word) {
            return false;
        }
        g.DismissGameOver();
    } else if (command == "click") {
        if (!ReadInts(in, v, 2)) {
            return false;
        }
        int width = game::tileWidth, height = game::tileHeight;
        game::cursorX = g.originX + v[0] * width + width / 2;
        game::cursorY = g.originY + v[1] * height + height / 2;
        g.ClickBoard(game::cursorX, game::cursorY);
        if (g.running == 1) {
            g.ResolveGameEnd("Game Over !");
        }
    } else if (command == "preview") {
        // What removing the group at slot (X, Y) would give now; a lone tile
        // or an empty slot gives nothing.
        if (!ReadInts(in, v, 2) || !g.OnBoard(v[0], v[1])) {
            return false;
        }
        const int tiles = g.GroupSizeAt(v[0], v[1]);
        std::cout << "preview " << tiles << ' ' << (tiles > 0 ? g.PointsFor(tiles) : 0) << '\n';
    } else if (command == "tick") {
        int n = 1;
        if (in >> n) {
            if (in >> word || n < 0) {
                return false;
            }
        } else if (!in.eof()) {
            return false;
        }
        for (int i = 0; i < n; ++i) {
            g.GameTick();
        }
    } else if (command == "save" || command == "load" || command == "readsettings" ||
               command == "writesettings") {
        if (!ReadWord(in, word)) {
            return false;
        }
        if (command == "save") {
            if (!g.SaveGame(word)) {
                std::cout << "error: cannot save " << word << '\n';
            }
        } else if (command == "load") {
            if (g.LoadGame(word)) {
                g.ComputeLayout();
                game::NoteBoardLoaded(g);
            } else {
                std::cout << "error: cannot load " << word << '\n';
            }
        } else if (command == "readsettings") {
            game::ReadSettings(word);
        } else {
            game::WriteSettings(word);
        }
    } else if (command == "solve") {
        if (!ReadInts(in, v, 1) || v[0] < 0 || v[0] > 600000) {
            return false;
        }
        return PrintSolution(g, v[0]);
    } else if (command == "date") {
        if (!ReadWord(in, word) || word.find_first_not_of("0123456789") != std::string::npos ||
            word.size() > 12) {
            return false;
        }
        cliDate = std::stoll(word);
        game::SetDateSource(&CliDate);
    } else if (command == "code") {
        if (in >> word) {
            return false;
        }
        const std::optional<game::BoardCode> code = game::CurrentBoardCode();
        std::cout << "code " << (code ? game::FormatBoardCode(*code) : std::string("-")) << '\n';
    } else if (command == "deal") {
        // The rest of the line is the code, blanks and all.
        std::string text;
        std::getline(in, text);
        std::string why;
        const std::optional<game::BoardCode> code = game::ParseBoardCode(text, &why);
        if (!code) {
            std::cout << "error: " << why << '\n';
            return true;
        }
        game::RequestCodedDeal(*code);
        g.NewGame();
    } else if (command == "daily") {
        if (in >> word) {
            return false;
        }
        game::RequestDailyDeal();
        g.NewGame();
    } else if (command == "stats") {
        if (in >> word) {
            return false;
        }
        PrintStatistics();
    } else if (command == "name") {
        std::string text = line.substr(line.find("name") + 4);
        if (!text.empty() && text.front() == ' ') {
            text.erase(0, 1);
        }
        TypeName(g, text);
    } else {
        return false;
    }
    return true;
}

} // namespace

int main() {
    game::SetClockSources(&CliClock, &CliClock);
    game::theGame = std::make_unique<game::Game>();
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!Run(*game::theGame, line)) {
            Error(line);
        }
        std::cout.flush();
    }
    game::theGame.reset(); // writes the four hall-of-fame files
    return 0;
}
