// The player's statistics and the hooks that count finished games.
#include "game/Statistics.h"

#include <algorithm>

#include "game/DailyBoard.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/PlayClock.h"
#include "game/RecordLines.h"
#include "game/ScoreCodes.h"
#include "platform/Files.h"

namespace game {

namespace {

constexpr std::string_view kHeader = "statistics 1";
// Four modes, three difficulties and every size a board can have would be
// 30000 records; nobody plays that many kinds of game.
constexpr std::size_t kMaxRecords = 2000;
constexpr int kMaxCount = 2000000000;
constexpr std::int64_t kMaxTotal = INT64_C(4000000000000000000);

const char* const kModeWords[] = {"same", "endless", "falling", "relapse"};

Statistics theStatistics;
// The game in play has been counted; cleared by each deal and each load.
bool gameCounted = false;
// What a loaded game counts as: its mode and size, at the difficulty in
// effect when it was loaded.
std::optional<StatisticsKey> loadedKey;

// The kind of game in play as it was dealt or loaded: the options screen
// changes the game's settings before Play deals with them.
StatisticsKey PlayingKey(const Game& game) {
    if (const std::optional<BoardCode> code = CurrentBoardCode()) {
        return {code->mode, code->level, code->columns, code->rows};
    }
    return loadedKey ? *loadedKey : KeyOf(game);
}

} // namespace

void Statistics::Record(const StatisticsKey& key, int score, int seconds, bool cleared) {
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const StatisticsRecord& r) { return r.key == key; });
    if (found == records.end()) {
        if (records.size() >= kMaxRecords) {
            return;
        }
        records.push_back({});
        found = records.end() - 1;
        found->key = key;
    }
    StatisticsRecord& r = *found;
    score = std::max(score, 0);
    seconds = std::max(seconds, 0);
    if (r.played >= kMaxCount || r.totalScore > kMaxTotal - score) {
        return; // a lifetime's play and then some: the figures stay as they are
    }
    ++r.played;
    r.totalScore += score;
    r.bestScore = std::max(r.bestScore, score);
    if (cleared) {
        ++r.cleared;
        ++r.streak;
        r.longestStreak = std::max(r.longestStreak, r.streak);
        if (r.bestSeconds < 0 || seconds < r.bestSeconds) {
            r.bestSeconds = seconds;
        }
    } else {
        r.streak = 0;
    }
}

const StatisticsRecord* Statistics::Find(const StatisticsKey& key) const {
    for (const StatisticsRecord& r : records) {
        if (r.key == key) {
            return &r;
        }
    }
    return nullptr;
}

std::string Statistics::Text() const {
    std::string text(kHeader);
    text += '\n';
    for (const StatisticsRecord& r : records) {
        text += kModeWords[static_cast<int>(r.key.mode) & 3];
        for (std::int64_t v :
             {std::int64_t{r.key.level}, std::int64_t{r.key.columns}, std::int64_t{r.key.rows},
              std::int64_t{r.played}, std::int64_t{r.cleared}, std::int64_t{r.bestScore},
              r.totalScore, std::int64_t{r.bestSeconds}, std::int64_t{r.streak},
              std::int64_t{r.longestStreak}}) {
            text += ' ';
            text += std::to_string(v);
        }
        text += '\n';
    }
    text += kRecordFileEnd;
    return text;
}

bool Statistics::Parse(std::string_view text) {
    std::vector<std::string_view> lines;
    if (!SplitRecordFile(text, kHeader, lines) || lines.size() > kMaxRecords) {
        return false;
    }
    std::vector<StatisticsRecord> read;
    for (std::string_view line : lines) {
        const std::vector<std::string_view> f = SplitFields(line);
        if (f.size() != 11) {
            return false;
        }
        StatisticsRecord r;
        const auto mode = std::find(std::begin(kModeWords), std::end(kModeWords), f[0]);
        if (mode == std::end(kModeWords)) {
            return false;
        }
        r.key.mode = static_cast<BoardMode>(mode - std::begin(kModeWords));
        if (!ParseField(f[1], 1, 3, r.key.level) ||
            !ParseField(f[2], 1, kMaxBoardSize, r.key.columns) ||
            !ParseField(f[3], 1, kMaxBoardSize, r.key.rows) ||
            !ParseField(f[4], 0, kMaxCount, r.played) ||
            !ParseField(f[5], 0, r.played, r.cleared) ||
            !ParseField(f[6], 0, INT32_MAX, r.bestScore) ||
            !ParseField(f[7], 0, kMaxTotal, r.totalScore) ||
            !ParseField(f[8], -1, INT32_MAX, r.bestSeconds) ||
            !ParseField(f[10], 0, r.cleared, r.longestStreak) ||
            !ParseField(f[9], 0, r.longestStreak, r.streak)) {
            return false;
        }
        // The best of the games cannot beat their total, and a cleared board
        // has a time.
        if (r.bestScore > r.totalScore || (r.cleared > 0) != (r.bestSeconds >= 0)) {
            return false;
        }
        for (const StatisticsRecord& other : read) {
            if (other.key == r.key) {
                return false;
            }
        }
        read.push_back(r);
    }
    records = std::move(read);
    return true;
}

bool LoadStatistics(Statistics& statistics, const std::string& fileName) {
    statistics = Statistics{};
    std::string text;
    return ReadRecordFile(fileName, text) && statistics.Parse(text);
}

bool SaveStatistics(const Statistics& statistics, const std::string& fileName) {
    return platform::WriteFileAtomically(platform::InPlayerFolder(fileName), statistics.Text());
}

Statistics& TheStatistics() {
    return theStatistics;
}

StatisticsKey KeyOf(const Game& game) {
    return {ModeOf(game), scoringLevel, game.columns, game.rows};
}

void LoadPlayerRecords() {
    LoadStatistics(theStatistics, kStatisticsFileName);
    LoadDailyResult(TheDailyResult(), kDailyFileName);
    LoadScoreCodes(TheScoreCodes(), kScoreCodesFileName);
    gameCounted = false;
    loadedKey.reset();
}

void NoteGameEnded(const Game& game, int result) {
    if ((result != 1 && result != 2) || gameCounted) {
        return;
    }
    gameCounted = true;
    const bool cleared = result == 1 && game.CountTiles() == 0;
    const int seconds = static_cast<int>(PlayedMilliseconds() / 1000u);
    theStatistics.Record(PlayingKey(game), game.score, seconds, cleared);
    SaveStatistics(theStatistics, kStatisticsFileName);
    const std::optional<BoardCode> code = CurrentBoardCode();
    if (PlayingDailyBoard()) {
        AddDailyGame(TheDailyResult(), DayNumber(SecondsSince1970()), game.score, seconds, cleared);
        SaveDailyResult(TheDailyResult(), kDailyFileName);
    }
    if (result == 1 && code) {
        const int table = game.fallingMode   ? kFallingTable
                          : game.relapseMode ? kRelapseTable
                          : game.endlessMode ? kEndlessTable
                                             : kSameTable;
        if (RankInHallOfFame(game.score, game.hallOfFame[table]) >= 0) {
            NoteFinishedGame(table, game.score, seconds, *code);
        }
    }
}

void NoteGameReplaced(const Game& game) {
    // Not only a running game: opening the options screen stops the game
    // that Play then replaces.
    if (game.moves > 0 && !gameCounted) {
        NoteGameEnded(game, 2);
    }
    gameCounted = false;
    loadedKey.reset();
}

void NoteBoardLoaded(const Game& game) {
    ForgetCurrentBoardCode();
    loadedKey = KeyOf(game);
    gameCounted = false;
}

} // namespace game
