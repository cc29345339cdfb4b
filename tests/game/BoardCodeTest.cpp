/*
 * Checks the board code, a 15-character text of 13 symbols and two dashes that ends in a check
 * symbol and carries a deal's mode, level, kind count, columns, rows and seed. The text tests use
 * only FormatBoardCode and ParseBoardCode: round trips, forgiving input, typo detection and the
 * reason given for each refusal. DayNumber and DailyBoardCode are checked for a daily code that
 * depends on the date alone. The fixture tests deal real boards, read CurrentBoardCode, then pass
 * a code to RequestCodedDeal and call NewGame to get the same board back.
 */
#include "tests/game/GameFixture.h"

#include "game/BoardCode.h"

#include <set>
#include <string>

namespace {

using game::BoardCode;
using game::BoardMode;

TEST(BoardCodeText, EveryFieldSurvivesTheText) {
    // The cases reach the extremes of each field: a one-by-one and a 50 by 50 board, a seed of
    // zero, one with every bit set, and one with only its top and bottom bits.
    const BoardCode codes[] = {
        {BoardMode::Same, 1, 3, 16, 15, 0},
        {BoardMode::Endless, 3, 7, 50, 50, 0xFFFFFFFFu},
        {BoardMode::Falling, 2, 1, 1, 1, 12345},
        {BoardMode::Relapse, 3, 5, 30, 27, 0x80000001u},
    };
    for (const BoardCode& code : codes) {
        const std::string text = game::FormatBoardCode(code);
        EXPECT_EQ(text.size(), 15u) << text;
        EXPECT_EQ(game::ParseBoardCode(text), code) << text;
        // As a player might type it back.
        std::string sloppy;
        // Dashes are dropped, 0 becomes o, 1 becomes l and letters go lower case; the parser must
        // read this back to the same code, with spaces around it too.
        for (char c : text) {
            if (c != '-') {
                sloppy += static_cast<char>(c == '0' ? 'o' : c == '1' ? 'l' : std::tolower(c));
            }
        }
        EXPECT_EQ(game::ParseBoardCode(" " + sloppy + " "), code) << sloppy;
    }
}

TEST(BoardCodeText, AnyOneMistypedSymbolOrSwappedPairIsCaught) {
    const std::string text = game::FormatBoardCode({BoardMode::Same, 2, 4, 18, 16, 0xC0FFEE42u});
    // The alphabet has 32 symbols and no I, L, O or U; each one that differs from the original is
    // tried at every place that is not a dash.
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-') {
            continue;
        }
        for (char c : alphabet) {
            if (c == text[i]) {
                continue;
            }
            std::string typo = text;
            typo[i] = c;
            std::string why;
            EXPECT_FALSE(game::ParseBoardCode(typo, &why)) << typo;
            EXPECT_NE(why.find("Mistyped"), std::string::npos) << typo << ": " << why;
        }
        // The swap partner is the next symbol, skipping a dash, so pairs that straddle a dash are
        // tested as well; equal pairs are skipped because swapping them changes nothing.
        std::size_t j = i + 1 < text.size() && text[i + 1] == '-' ? i + 2 : i + 1;
        if (j < text.size() && text[i] != text[j]) {
            std::string swapped = text;
            std::swap(swapped[i], swapped[j]);
            EXPECT_FALSE(game::ParseBoardCode(swapped)) << swapped;
        }
    }
}

// Each of these has the right check symbol but something else is wrong: the
// right last symbol is found by trying all 32.
std::string WithCheckThatFits(std::string body, std::string* why) {
    // Returns the first completion that the parser refuses for a reason other than a bad check, or
    // an empty text when each of the 32 is either accepted or called mistyped.
    for (char c : std::string("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
        std::string reason;
        if (!game::ParseBoardCode(body + c, &reason) &&
            reason.find("Mistyped") == std::string::npos) {
            *why = reason;
            return body + c;
        }
    }
    return "";
}

TEST(BoardCodeText, RefusedCodesSayWhy) {
    const std::string good = game::FormatBoardCode({BoardMode::Same, 1, 3, 16, 15, 77});
    std::string body = good.substr(0, good.size() - 1);
    struct Case {
        std::string text;
        const char* reason;
    };
    std::string why;
    std::string foreign = body;
    // A first symbol other than 1 is read as another format version.
    foreign[0] = '2';
    foreign = WithCheckThatFits(foreign, &why);
    // Spare bits set: the last payload symbol before the check must be even
    // in its low four bits.
    std::string spare = body;
    spare.back() = spare.back() == 'Z' ? 'Y' : 'Z';
    spare = WithCheckThatFits(spare, &why);
    // 0 kinds: the whole payload zero but the version.
    const std::string noKinds = WithCheckThatFits("1000-0000-0000", &why);
    const Case cases[] = {
        {"", "No board code"},
        {"   ", "No board code"},
        {good + "7", "13 letters and digits, not 14"},
        {good.substr(0, 8), "13 letters"},
        {good.substr(0, 5) + "!" + good.substr(6), "letters, digits"},
        {good.substr(0, 5) + "U" + good.substr(6), "letters, digits"},
        {foreign, "another version"},
        {spare, "no board"},
        {noKinds, "no board"},
    };
    // Each refusal must name its own cause: empty or blank text, too many or too few symbols, a
    // sign outside the alphabet such as '!' or 'U', a foreign version, or a payload that describes
    // no board.
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(game::ParseBoardCode(c.text, &reason)) << c.text;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << ": " << reason;
    }
}

TEST(DailyBoard, OneCodePerUtcDay) {
    const std::int64_t day = 20439 * INT64_C(86400); // 2025-12-17 00:00 UTC
    EXPECT_EQ(game::DayNumber(day), 20251217);
    EXPECT_EQ(game::DayNumber(0), 19700101);
    // A leap day, and at -1 a time before the epoch that falls on the previous day rather than
    // being rounded toward zero.
    EXPECT_EQ(game::DayNumber(951782400), 20000229);
    EXPECT_EQ(game::DayNumber(-1), 19691231);
    // The first and the last second of a day give the same code.
    EXPECT_EQ(game::DailyBoardCode(day), game::DailyBoardCode(day + 86399));
    std::set<std::uint32_t> seeds;
    // Sixty consecutive days must each get a distinct seed.
    for (int d = 0; d < 60; ++d) {
        seeds.insert(game::DailyBoardCode(day + d * INT64_C(86400)).seed);
    }
    EXPECT_EQ(seeds.size(), 60u);
    // The same on every machine: the seed is a function of the date alone.
    EXPECT_EQ(game::FormatBoardCode(game::DailyBoardCode(day)),
              game::FormatBoardCode(game::DailyBoardCode(day + 3600)));
}

using CodedDeal = GameFixture;

TEST_F(CodedDeal, ACodeDealsTheSameBoardAgainInEveryMode) {
    const BoardMode modes[] = {BoardMode::Same, BoardMode::Endless, BoardMode::Falling,
                               BoardMode::Relapse};
    for (BoardMode mode : modes) {
        game::SetMode(*game, mode);
        game::scoringLevel = 3;
        Deal(20, 18, 5);
        const std::vector<std::string> board = Kinds();
        const std::vector<int> palette(game->palette, game->palette + 5);
        const auto code = game::CurrentBoardCode();
        ASSERT_TRUE(code);
        EXPECT_EQ(code->mode, mode);
        EXPECT_EQ(code->level, 3);
        EXPECT_EQ(code->kinds, 5);

        // Other settings, other boards, another clock; then the code.
        clockNow = 987654;
        game::SetMode(*game, BoardMode::Same);
        game::scoringLevel = 1;
        Deal(16, 15, 3);
        Deal(16, 15, 3);
        // The code passes through its text form first, so the round trip is part of the check; the
        // deal itself happens in the NewGame that follows.
        game::RequestCodedDeal(*game::ParseBoardCode(game::FormatBoardCode(*code)));
        game->NewGame();
        EXPECT_EQ(game::ModeOf(*game), mode);
        EXPECT_EQ(int(game::scoringLevel), 3);
        EXPECT_EQ(game->colourCount, 5);
        EXPECT_EQ(game->columns, 20);
        EXPECT_EQ(game->rows, 18);
        EXPECT_EQ(Kinds(), board) << game::ModeName(mode);
        // The five palette entries must come back too, not only the kinds.
        EXPECT_EQ(std::vector<int>(game->palette, game->palette + 5), palette);
        EXPECT_EQ(game::CurrentBoardCode(), code);
        // Resetting the clock lets the next mode's first deal start from the same state as this
        // one.
        clockNow = 0;
    }
}

TEST_F(CodedDeal, BoardsDealtOneAfterAnotherHaveTheirOwnCodes) {
    Deal(16, 15, 3);
    const auto first = game::CurrentBoardCode();
    const std::vector<std::string> firstBoard = Kinds();
    Deal(16, 15, 3);
    ASSERT_TRUE(first && game::CurrentBoardCode());
    // Two deals with the same settings draw different seeds, and their boards differ as well.
    EXPECT_NE(first->seed, game::CurrentBoardCode()->seed);
    EXPECT_NE(Kinds(), firstBoard);
}

} // namespace
