#pragma once
// The daily board's best result: the day it was played, how often, and the
// best score (the shorter time among equal scores). Kept in "daily.dat", a
// file of the game's own beside the halls of fame; a new day starts afresh.

#include <string>
#include <string_view>

namespace game {

inline constexpr const char* kDailyFileName = "daily.dat";

struct DailyResult {
    int day = 0; // year * 10000 + month * 100 + day (UTC); 0: never played
    int played = 0;
    int bestScore = 0;
    int bestSeconds = 0;
    int cleared = 0; // the best game cleared the board

    bool operator==(const DailyResult&) const = default;
};

// Counts a game of the daily board of `day`.
void AddDailyGame(DailyResult& result, int day, int score, int seconds, bool cleared);

std::string DailyText(const DailyResult& result);
// False, and result unchanged, for anything but what DailyText writes.
bool ParseDaily(std::string_view text, DailyResult& result);

bool LoadDailyResult(DailyResult& result, const std::string& fileName);
bool SaveDailyResult(const DailyResult& result, const std::string& fileName);

// The program's record, read with the other player records. User-interface
// thread, or under gameLock.
DailyResult& TheDailyResult();

// True while the board in play is today's daily board.
bool PlayingDailyBoard();
// Asks the next deal for today's board.
void RequestDailyDeal();

} // namespace game
