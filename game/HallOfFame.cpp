// The four hall-of-fame tables: ten best scores per mode, read when the game
// starts and written when it ends.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <tuple>

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "game/TextScanner.h"
#include "game/WriteFailure.h"
#include "platform/Files.h"

namespace game {

namespace {

// Ten entries of ten numbers and three short lines fit in far less.
constexpr std::uint64_t kMaxHallOfFameBytes = 64 * 1024;

// Copies at most the limit's characters, cut at the first "." when asked.
void CopyText(char (&target)[kHallOfFameTextLimit + 1], const char* text, bool cutAtDot) {
    std::size_t n = 0;
    while (n < kHallOfFameTextLimit && text[n] != '\0' && !(cutAtDot && text[n] == '.')) {
        target[n] = text[n];
        ++n;
    }
    target[n] = '\0';
}

// One text line of an entry: the character that ends the previous item is
// skipped, then the line is taken up to its end. A line longer than the limit
// comes back longer than the limit so that FillEntry refuses it.
std::string ReadEntryText(game::TextScanner& in) {
    if (in.ReadChar() == '\r') {
        in.SkipIf('\n'); // a file that went through a Windows editor
    }
    std::string text;
    in.ReadRestOfLine(text, kHallOfFameTextLimit + 1);
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    return text;
}

} // namespace

void FillEntry(HallOfFameEntry& entry, int score, int hours, int minutes, int seconds, int day,
               int month, int year, int kinds, int spare1, int spare2, const char* name,
               const char* boardSize, const char* tileset) {
    if (std::strlen(name) > kHallOfFameTextLimit || std::strlen(boardSize) > kHallOfFameTextLimit ||
        std::strlen(tileset) > kHallOfFameTextLimit) {
        return;
    }
    std::tie(entry.score, entry.hours, entry.minutes, entry.seconds, entry.day, entry.month,
             entry.year, entry.kinds, entry.spare1, entry.spare2) =
        std::tie(score, hours, minutes, seconds, day, month, year, kinds, spare1, spare2);
    CopyText(entry.name, name, false);
    CopyText(entry.boardSize, boardSize, true);
    CopyText(entry.tileset, tileset, true);
}

void LoadHallOfFame(HallOfFame& table, const std::string& fileName) {
    table.entries.fill(HallOfFameEntry{});
    table.scratch = HallOfFameEntry{};
    table.formatTag = 1;
    table.fileName = fileName;
    game::TextScanner in(platform::InPlayerFolder(fileName), kMaxHallOfFameBytes);
    if (!in.IsOpen()) {
        return;
    }
    in.ReadInt(table.formatTag);
    HallOfFameEntry& s = table.scratch;
    for (HallOfFameEntry& entry : table.entries) {
        if (!in.ReadInts({&s.score, &s.hours, &s.minutes, &s.seconds, &s.day, &s.month, &s.year,
                          &s.kinds, &s.spare1, &s.spare2})) {
            // A short or damaged file: the rows it lacks stay empty rather
            // than repeating the last row read.
            break;
        }
        std::string name = ReadEntryText(in);
        std::string boardSize = ReadEntryText(in);
        std::string tileset = ReadEntryText(in);
        CopyText(s.name, name.c_str(), false);
        CopyText(s.boardSize, boardSize.c_str(), false);
        CopyText(s.tileset, tileset.c_str(), false);
        FillEntry(entry, s.score, s.hours, s.minutes, s.seconds, s.day, s.month, s.year, s.kinds,
                  s.spare1, s.spare2, name.c_str(), boardSize.c_str(), tileset.c_str());
    }
}

void SaveHallOfFame(const HallOfFame& table) {
    if (table.fileName.empty()) {
        return;
    }
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%d\n", table.formatTag);
    out += line;
    for (const HallOfFameEntry& e : table.entries) {
        std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d %d\n", e.score, e.hours,
                      e.minutes, e.seconds, e.day, e.month, e.year, e.kinds, e.spare1, e.spare2);
        out += line;
        for (const char* text : {e.name, e.boardSize, e.tileset}) {
            out += text;
            out += '\n';
        }
    }
    const std::string file = platform::InPlayerFolder(table.fileName);
    int error = 0;
    if (!platform::WriteFileAtomically(file, out, true, error)) {
        ReportWriteFailure("The hall of fame was not saved.", platform::AbsolutePath(file), error);
    }
}

int RankInHallOfFame(int score, const HallOfFame& table) {
    if (score > table.entries[0].score) {
        return 0;
    }
    if (score < table.entries[9].score) {
        return -1;
    }
    for (int i = 1; i < kHallOfFameRows; ++i) {
        if (table.entries[i].score < score) {
            return i;
        }
    }
    return -1;
}

void Game::StoreHallOfFameEntry() {
    // Name entry closes the finished game for good: undo must not bring it
    // back to be entered a second time.
    ClearUndoHistory();
    HallOfFame& table = CurrentHallOfFame();
    // The screen's tabs run Same, Endless, Falling, Relapse.
    const int tab = fallingMode ? 2 : relapseMode ? 3 : endlessMode ? 1 : 0;
    int rank = RankInHallOfFame(score, table);
    if (rank < 0) {
        highlightedRow = -1;
        nameEntryPending = 0;
        hallOfFameTable = tab;
        hallOfFameShown = 1;
        DealBehindHallOfFame();
        return;
    }
    highlightedRow = rank;
    highlightedTable = tab;

    // The time the status line showed when the game ended.
    std::uint32_t played = game::PlayedMilliseconds() / 1000u;
    const auto now = static_cast<std::time_t>(game::SecondsSince1970());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char boardSize[32];
    std::snprintf(boardSize, sizeof boardSize, "%d x %d", columns, rows);
    std::string name = nameBuffer.Get();
    std::string tileset = currentTileset.Get();

    // The new entry replaces the lowest row (the last of equal lowest ones),
    // then sinks or rises to its place.
    int lowest = 0;
    for (int i = 1; i < kHallOfFameRows; ++i) {
        if (table.entries[i].score <= table.entries[lowest].score) {
            lowest = i;
        }
    }
    if (score >= table.entries[lowest].score) {
        FillEntry(table.entries[lowest], score, static_cast<int>(played / 3600),
                  static_cast<int>(played / 60 % 60), static_cast<int>(played % 60), utc.tm_mday,
                  utc.tm_mon + 1, utc.tm_year + 1900, colourCount, 0, 0, name.c_str(), boardSize,
                  tileset.c_str());
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 0; i < kHallOfFameRows - 1; ++i) {
                if (table.entries[i].score < table.entries[i + 1].score) {
                    std::swap(table.entries[i], table.entries[i + 1]);
                    exchanged = true;
                }
            }
        }
        // On disk at once: a session that ends without its close sequence
        // (a crash, a killed terminal) keeps the entry.
        SaveHallOfFame(table);
    }

    nameBuffer.Set("");
    running = 0;
    nameEntryPending = 0;
    hallOfFameTable = tab;
    hallOfFameShown = 1;
    DealBehindHallOfFame();
}

void Game::DealBehindHallOfFame() {
    // The player sees the new board only when the screen closes: until then
    // no row enters and the clock stands at zero.
    NewGame();
    game::StopPlayClock();
    heldBehindHallOfFame = 1;
    redrawRequested = 1;
}

void Game::StartIfHallOfFameClosed() {
    if (heldBehindHallOfFame && !hallOfFameShown) {
        heldBehindHallOfFame = 0;
        game::StartPlayClock();
    }
}

} // namespace game
