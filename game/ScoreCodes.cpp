// The board codes of hall-of-fame entries.
#include "game/ScoreCodes.h"

#include <algorithm>
#include <cstdlib>

#include "game/Game.h"
#include "game/GameClock.h"
#include "game/RecordLines.h"
#include "platform/Files.h"

namespace game {

namespace {

constexpr std::string_view kHeader = "scorecodes 1";
// Ten entries in each of four tables, and as many finished games that were
// never entered, is far below this.
constexpr std::size_t kMaxLines = 400;

std::vector<ScoreCode> theScoreCodes;

// Table, score and date must agree, and the play time may differ by at most one second: an entry
// of 1:02:05 is 3725 seconds and matches lines holding 3724 to 3726.
bool Matches(const ScoreCode& line, int table, const HallOfFameEntry& entry) {
    const int seconds = entry.hours * 3600 + entry.minutes * 60 + entry.seconds;
    return line.table == table && line.score == entry.score && line.day == entry.day &&
           line.month == entry.month && line.year == entry.year &&
           std::abs(line.seconds - seconds) <= 1;
}

} // namespace

// Each line holds six numbers, each followed by a blank, and then the board code, between the
// header and end lines that ParseScoreCodes requires.
std::string ScoreCodesText(const std::vector<ScoreCode>& codes) {
    std::string text(kHeader);
    text += '\n';
    for (const ScoreCode& c : codes) {
        for (int v : {c.table, c.score, c.seconds, c.day, c.month, c.year}) {
            text += std::to_string(v);
            text += ' ';
        }
        text += FormatBoardCode(c.code);
        text += '\n';
    }
    text += kRecordFileEnd;
    return text;
}

// Lines are gathered in a separate vector, so any bad line returns false and leaves codes
// unchanged.
bool ParseScoreCodes(std::string_view text, std::vector<ScoreCode>& codes) {
    std::vector<std::string_view> lines;
    if (!SplitRecordFile(text, kHeader, lines) || lines.size() > kMaxLines) {
        return false;
    }
    std::vector<ScoreCode> read;
    for (std::string_view line : lines) {
        const std::vector<std::string_view> f = SplitFields(line);
        ScoreCode c;
        // Exactly seven fields, and the code field must be 15 characters long before
        // ParseBoardCode sees it.
        if (f.size() != 7 || !ParseField(f[0], 0, 3, c.table) ||
            !ParseField(f[1], 0, INT32_MAX, c.score) ||
            !ParseField(f[2], 0, INT32_MAX, c.seconds) || !ParseField(f[3], 1, 31, c.day) ||
            !ParseField(f[4], 1, 12, c.month) || !ParseField(f[5], 1970, 9999, c.year) ||
            f[6].size() != 15) {
            return false;
        }
        const std::optional<BoardCode> code = ParseBoardCode(f[6]);
        if (!code) {
            return false;
        }
        c.code = *code;
        read.push_back(c);
    }
    codes = std::move(read);
    return true;
}

// codes is emptied first, so a missing, oversized or damaged file leaves it empty.
bool LoadScoreCodes(std::vector<ScoreCode>& codes, const std::string& fileName) {
    codes.clear();
    std::string text;
    return ReadRecordFile(fileName, text) && ParseScoreCodes(text, codes);
}

bool SaveScoreCodes(const std::vector<ScoreCode>& codes, const std::string& fileName) {
    return platform::WriteFileAtomically(platform::InPlayerFolder(fileName), ScoreCodesText(codes));
}

std::vector<ScoreCode>& TheScoreCodes() {
    return theScoreCodes;
}

// The search runs from the newest line backwards, so when several lines match, the code noted most
// recently is returned.
std::optional<BoardCode> CodeOfEntry(int table, const HallOfFameEntry& entry) {
    for (auto line = theScoreCodes.rbegin(); line != theScoreCodes.rend(); ++line) {
        if (Matches(*line, table, entry)) {
            return line->code;
        }
    }
    return std::nullopt;
}

// Only the lines that still match an entry of their own table are kept, and none are kept without
// theGame. The new game is then appended and the whole file is rewritten.
void NoteFinishedGame(int table, int score, int seconds, const BoardCode& code) {
    std::vector<ScoreCode> kept;
    if (theGame) {
        for (const ScoreCode& line : theScoreCodes) {
            const HallOfFame& t = theGame->hallOfFame[line.table & 3];
            if (std::any_of(t.entries.begin(), t.entries.end(), [&](const HallOfFameEntry& e) {
                    return Matches(line, line.table, e);
                })) {
                kept.push_back(line);
            }
        }
    }
    // At the cap the oldest kept line is dropped, so the file stays within the kMaxLines that
    // ParseScoreCodes accepts.
    if (kept.size() >= kMaxLines) {
        kept.erase(kept.begin());
    }
    ScoreCode added;
    added.table = table;
    added.score = score;
    added.seconds = seconds;
    // The day number is taken apart as decimal digits: the year is all but the last four digits,
    // the month the two before the last two, and the day the last two.
    const int today = DayNumber(SecondsSince1970());
    added.year = today / 10000;
    added.month = today / 100 % 100;
    added.day = today % 100;
    added.code = code;
    kept.push_back(added);
    theScoreCodes = std::move(kept);
    SaveScoreCodes(theScoreCodes, kScoreCodesFileName);
}

} // namespace game
