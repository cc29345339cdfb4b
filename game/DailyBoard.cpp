// The daily board's best result.
#include "game/DailyBoard.h"

#include "game/BoardCode.h"
#include "game/GameClock.h"
#include "game/RecordLines.h"
#include "platform/Files.h"

namespace game {

namespace {

constexpr std::string_view kHeader = "daily 1";
// Caps played so that the increment in AddDailyGame cannot overflow int; ParseDaily accepts counts
// up to the same cap.
constexpr int kMaxCount = 2000000000;

DailyResult theDailyResult;

} // namespace

void AddDailyGame(DailyResult& result, int day, int score, int seconds, bool cleared) {
    // A game of any other day discards the record and starts a new one for that day.
    if (result.day != day) {
        result = DailyResult{};
        result.day = day;
    }
    // At the cap the game is not counted and the best result is not updated.
    if (result.played >= kMaxCount) {
        return;
    }
    ++result.played;
    // The first game of a day is always the best so far. A later game must score more, or tie with
    // fewer seconds: a best of 500 in 120 s is replaced by 500 in 90 s but not by 490.
    const bool better = result.played == 1 || score > result.bestScore ||
                        (score == result.bestScore && seconds < result.bestSeconds);
    if (better) {
        // Negative values are stored as 0, inside the ranges ParseDaily accepts.
        result.bestScore = score < 0 ? 0 : score;
        result.bestSeconds = seconds < 0 ? 0 : seconds;
        result.cleared = cleared ? 1 : 0;
    }
}

std::string DailyText(const DailyResult& r) {
    std::string text(kHeader);
    text += '\n';
    text += std::to_string(r.day) + ' ' + std::to_string(r.played) + ' ' +
            std::to_string(r.bestScore) + ' ' + std::to_string(r.bestSeconds) + ' ' +
            std::to_string(r.cleared) + '\n';
    text += kRecordFileEnd;
    return text;
}

bool ParseDaily(std::string_view text, DailyResult& result) {
    std::vector<std::string_view> lines;
    if (!SplitRecordFile(text, kHeader, lines) || lines.size() != 1) {
        return false;
    }
    const std::vector<std::string_view> f = SplitFields(lines[0]);
    DailyResult r;
    if (f.size() != 5 || !ParseField(f[0], 19700101, 99991231, r.day) ||
        !ParseField(f[1], 1, kMaxCount, r.played) || !ParseField(f[2], 0, INT32_MAX, r.bestScore) ||
        !ParseField(f[3], 0, INT32_MAX, r.bestSeconds) || !ParseField(f[4], 0, 1, r.cleared)) {
        return false;
    }
    // day is read as yyyymmdd, and a month or day out of range is rejected; day 31 passes for
    // every month.
    const int month = r.day / 100 % 100, day = r.day % 100;
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    result = r;
    return true;
}

bool LoadDailyResult(DailyResult& result, const std::string& fileName) {
    // The record is cleared first, so a missing or unreadable file leaves an empty record rather
    // than a stale one.
    result = DailyResult{};
    std::string text;
    return ReadRecordFile(fileName, text) && ParseDaily(text, result);
}

bool SaveDailyResult(const DailyResult& result, const std::string& fileName) {
    return platform::WriteFileAtomically(platform::InPlayerFolder(fileName), DailyText(result));
}

DailyResult& TheDailyResult() {
    return theDailyResult;
}

bool PlayingDailyBoard() {
    const std::optional<BoardCode> code = CurrentBoardCode();
    // The whole code, seed included, is compared with today's, so once the UTC day changes the
    // board in play no longer counts as daily.
    return code && *code == DailyBoardCode(SecondsSince1970());
}

void RequestDailyDeal() {
    RequestCodedDeal(DailyBoardCode(SecondsSince1970()));
}

} // namespace game
