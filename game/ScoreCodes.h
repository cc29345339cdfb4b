#pragma once
// The board code of each hall-of-fame entry, kept in "scorecodes.dat" so the
// hall-of-fame files keep their format. A line names the table, the entry's
// score, play time and date, and the code of the board it was played on; an
// entry matches a line by table, score and date, and time to the second
// either side.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/BoardCode.h"

namespace game {

inline constexpr const char* kScoreCodesFileName = "scorecodes.dat";

struct HallOfFameEntry;

struct ScoreCode {
    int table = 0; // index of Game::hallOfFame
    int score = 0;
    int seconds = 0; // play time
    int day = 0, month = 0, year = 0;
    BoardCode code;

    bool operator==(const ScoreCode&) const = default;
};

std::string ScoreCodesText(const std::vector<ScoreCode>& codes);
// False, and codes unchanged, for anything but what ScoreCodesText writes.
bool ParseScoreCodes(std::string_view text, std::vector<ScoreCode>& codes);

bool LoadScoreCodes(std::vector<ScoreCode>& codes, const std::string& fileName);
bool SaveScoreCodes(const std::vector<ScoreCode>& codes, const std::string& fileName);

// The program's list, read with the other player records.
std::vector<ScoreCode>& TheScoreCodes();

// The code of the board an entry of a table was played on, when known.
std::optional<BoardCode> CodeOfEntry(int table, const HallOfFameEntry& entry);

// A finished game that may enter its table: remembered, with lines that match
// no entry of any table any more dropped, and the file written.
void NoteFinishedGame(int table, int score, int seconds, const BoardCode& code);

} // namespace game
