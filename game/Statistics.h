#pragma once
// The player's statistics: per mode, difficulty and board size, the games
// played and boards cleared, best and average score, best time, and the
// current and longest run of cleared boards. Kept in "statistics.dat", a file
// of the game's own beside the halls of fame, written through a temporary
// file and a rename after every game that counts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/BoardCode.h"

namespace game {

class Game;

inline constexpr const char* kStatisticsFileName = "statistics.dat";

struct StatisticsKey {
    BoardMode mode = BoardMode::Same;
    int level = 1; // scoringLevel
    int columns = 16;
    int rows = 15;

    bool operator==(const StatisticsKey&) const = default;
};

struct StatisticsRecord {
    StatisticsKey key;
    int played = 0;
    int cleared = 0;
    int bestScore = 0;
    std::int64_t totalScore = 0; // for the average
    int bestSeconds = -1;        // the fastest cleared board; -1 before the first
    int streak = 0;              // cleared boards in a row, up to the last game
    int longestStreak = 0;

    bool operator==(const StatisticsRecord&) const = default;
};

class Statistics {
public:
    // Counts one game: its score, seconds played and whether it cleared the
    // board.
    void Record(const StatisticsKey& key, int score, int seconds, bool cleared);
    // Null when no game of that kind was counted.
    const StatisticsRecord* Find(const StatisticsKey& key) const;
    const std::vector<StatisticsRecord>& Records() const { return records; }

    std::string Text() const;
    // Reads the text written by Text(). False, and nothing changed, for
    // anything else: a bad line, a value out of range, the same key twice.
    bool Parse(std::string_view text);

private:
    std::vector<StatisticsRecord> records;
};

// Reads the file (false when it is missing or refused: the statistics are then
// empty) and writes it (false when the write failed; the old file stays).
bool LoadStatistics(Statistics& statistics, const std::string& fileName);
bool SaveStatistics(const Statistics& statistics, const std::string& fileName);

// The program's statistics, read from the working folder when the game is
// made (LoadPlayerRecords). User-interface thread, or under gameLock.
Statistics& TheStatistics();
StatisticsKey KeyOf(const Game& game);

// Reads statistics, the daily board's best and the hall of fame's codes from
// the working folder.
void LoadPlayerRecords();

// The end test answered `result` (1 finished, 2 no group left): the game
// counts, once. A board cleared is a finished game with no tile left.
void NoteGameEnded(const Game& game, int result);
// A new deal replaces the game: a game not yet counted that had a removal
// counts as played and not cleared (so starting over does not keep a run
// going).
void NoteGameReplaced(const Game& game);
// A saved game replaced the board: its code is not known, and it has not been
// counted.
void NoteBoardLoaded(const Game& game);

} // namespace game
