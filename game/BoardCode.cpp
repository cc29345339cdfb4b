// Board codes and the daily board.
#include "game/BoardCode.h"

#include <array>
#include <mutex>

#include "game/Game.h"

namespace game {

namespace {

// Crockford's base-32 alphabet: no I, L, O or U, so nothing reads as another.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Pack stores mode in 2 bits, level in 2, kinds in 3, columns-1 and rows-1 in 6 each and the seed
// in 32, which makes 51 bits. It then adds 4 zero bits, so the 55 bits split into 11 five-bit
// symbols.
constexpr int kPayloadSymbols = 11;               // 55 bits: the board, then 4 spare bits of 0
constexpr int kSymbols = 1 + kPayloadSymbols + 1; // version, payload, check

// Lower case is folded first, so 'o', 'i' and 'l' are read as look-alikes too. U and any character
// outside the alphabet give -1.
int SymbolValue(char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if (c == 'O') {
        return 0;
    }
    if (c == 'I' || c == 'L') {
        return 1;
    }
    for (int v = 0; v < 32; ++v) {
        if (kAlphabet[v] == c) {
            return v;
        }
    }
    return -1;
}

// Multiplication in GF(32) modulo x^5 + x^2 + 1.
int Multiply(int a, int b) {
    // Shift-and-add: each set bit of b adds the current a, which is multiplied by x each step and
    // folded with 0x25 once it reaches bit 5. Example: Multiply(16, 2) is x^4 times x, which gives
    // 32, folded to 5, that is x^2 + 1.
    int product = 0;
    for (int i = 0; i < 5; ++i) {
        if (b & (1 << i)) {
            product ^= a;
        }
        a <<= 1;
        if (a & 0x20) {
            a ^= 0x25;
        }
    }
    return product;
}

// The sum of symbol i times x^(i+1): the weights differ and none is 1, so one
// changed symbol or two swapped neighbours always change the sum.
int CheckSymbol(const std::array<int, kSymbols>& symbols) {
    int check = 0;
    int weight = 1;
    // Only the 12 symbols before the check are summed. Symbol 0 has weight x and symbol 11 has
    // x^12; each weight is the previous one times 2.
    for (int i = 0; i < kSymbols - 1; ++i) {
        weight = Multiply(weight, 2);
        check ^= Multiply(weight, symbols[i]);
    }
    return check;
}

std::uint64_t Pack(const BoardCode& code) {
    // Each field is masked to its width, so an out-of-range value cannot spill into its neighbour.
    // Columns and rows are stored less one, so 1 to 64 fit.
    std::uint64_t bits = static_cast<std::uint64_t>(code.mode) & 3;
    bits = (bits << 2) | (static_cast<std::uint64_t>(code.level) & 3);
    bits = (bits << 3) | (static_cast<std::uint64_t>(code.kinds) & 7);
    bits = (bits << 6) | (static_cast<std::uint64_t>(code.columns - 1) & 63);
    bits = (bits << 6) | (static_cast<std::uint64_t>(code.rows - 1) & 63);
    bits = (bits << 32) | code.seed;
    return bits << 4;
}

// These limits are narrower than the bit fields: level 0, kinds 0 and sizes above kMaxBoardSize
// are refused.
bool Valid(const BoardCode& code) {
    return code.level >= 1 && code.level <= 3 && code.kinds >= 1 && code.kinds <= kPaletteSize &&
           code.columns >= 1 && code.columns <= kMaxBoardSize && code.rows >= 1 &&
           code.rows <= kMaxBoardSize;
}

void Say(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// Guards both optionals below, because deals are requested from any thread.
std::mutex codeLock;
std::optional<BoardCode> pendingDeal; // under codeLock
std::optional<BoardCode> dealtBoard;  // under codeLock

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // The count is moved to start on March 1 of year 0, so a leap day ends its year, and era is
    // floored for negative days. mp counts months from March, so January and February belong to
    // the next year. Example: day 0 gives yearOfEra 369, dayOfYear 306 and mp 10, which is
    // 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
}

std::int64_t DaysSince1970(std::int64_t seconds) {
    // Floors instead of truncating: second -1 gives day -1 (1969-12-31), not day 0.
    return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
}

} // namespace

std::string FormatBoardCode(const BoardCode& code) {
    std::array<int, kSymbols> symbols{};
    symbols[0] = kBoardCodeVersion;
    const std::uint64_t bits = Pack(code);
    for (int i = 0; i < kPayloadSymbols; ++i) {
        symbols[1 + i] = static_cast<int>((bits >> (5 * (kPayloadSymbols - 1 - i))) & 31);
    }
    symbols[kSymbols - 1] = CheckSymbol(symbols);
    std::string text;
    for (int i = 0; i < kSymbols; ++i) {
        if (i == 4 || i == 8) {
            text += '-';
        }
        text += kAlphabet[symbols[i]];
    }
    return text;
}

std::optional<BoardCode> ParseBoardCode(std::string_view text, std::string* error) {
    std::array<int, kSymbols> symbols{};
    int count = 0;
    for (char c : text) {
        if (c == '-' || c == ' ' || c == '\t') {
            continue;
        }
        const int value = SymbolValue(c);
        if (value < 0) {
            Say(error, "Not a board code: use only letters, digits and dashes.");
            return std::nullopt;
        }
        // Extra symbols are counted but not stored, so the array is not overrun and the message
        // gives the real count.
        if (count < kSymbols) {
            symbols[count] = value;
        }
        ++count;
    }
    if (count == 0) {
        Say(error, "No board code was given.");
        return std::nullopt;
    }
    if (count != kSymbols) {
        Say(error, "Not a board code: a code has 13 letters and digits, not " +
                       std::to_string(count) + ".");
        return std::nullopt;
    }
    // The check symbol is tested before the version, so a mistyped version symbol is reported as a
    // typing mistake.
    if (CheckSymbol(symbols) != symbols[kSymbols - 1]) {
        Say(error, "Mistyped board code: its check letter does not match.");
        return std::nullopt;
    }
    if (symbols[0] != kBoardCodeVersion) {
        Say(error, "This board code comes from another version of the game; this version "
                   "reads codes that start with " +
                       std::string(1, kAlphabet[kBoardCodeVersion]) + ".");
        return std::nullopt;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < kPayloadSymbols; ++i) {
        bits = (bits << 5) | static_cast<std::uint64_t>(symbols[1 + i]);
    }
    BoardCode code;
    // Unpacking runs from the low end: the spare bits, then seed, rows, columns, kinds, level and
    // mode.
    const bool spareClear = (bits & 15) == 0;
    bits >>= 4;
    code.seed = static_cast<std::uint32_t>(bits);
    bits >>= 32;
    code.rows = static_cast<int>(bits & 63) + 1;
    bits >>= 6;
    code.columns = static_cast<int>(bits & 63) + 1;
    bits >>= 6;
    code.kinds = static_cast<int>(bits & 7);
    bits >>= 3;
    code.level = static_cast<int>(bits & 3);
    bits >>= 2;
    code.mode = static_cast<BoardMode>(bits & 3);
    // Nonzero spare bits are refused in the same way as out-of-range fields.
    if (!spareClear || !Valid(code)) {
        Say(error, "This board code names no board this game can deal.");
        return std::nullopt;
    }
    return code;
}

int DayNumber(std::int64_t secondsSince1970) {
    int year = 0, month = 0, day = 0;
    CivilFromDays(DaysSince1970(secondsSince1970), year, month, day);
    return year * 10000 + month * 100 + day;
}

BoardCode DailyBoardCode(std::int64_t secondsSince1970) {
    // A fixed mix of the day's number: every machine deals the same board,
    // and neighbouring days deal unrelated ones.
    auto x = static_cast<std::uint32_t>(DayNumber(secondsSince1970));
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    BoardCode code;
    code.mode = BoardMode::Same;
    code.level = 2;
    code.kinds = 4;
    code.columns = 18;
    code.rows = 16;
    code.seed = x;
    return code;
}

BoardMode ModeOf(const Game& game) {
    // The flags are tested in this order, so if several are set Endless wins, then Falling, then
    // Relapse.
    if (game.endlessMode) {
        return BoardMode::Endless;
    }
    if (game.fallingMode) {
        return BoardMode::Falling;
    }
    if (game.relapseMode) {
        return BoardMode::Relapse;
    }
    return BoardMode::Same;
}

void SetMode(Game& game, BoardMode mode) {
    // All three flags are written, so at most one stays set and ModeOf gives mode back.
    game.endlessMode = mode == BoardMode::Endless;
    game.fallingMode = mode == BoardMode::Falling;
    game.relapseMode = mode == BoardMode::Relapse;
}

const char* ModeName(BoardMode mode) {
    static const char* const kNames[] = {"Same", "Endless", "Falling", "Relapse"};
    return kNames[static_cast<int>(mode) & 3];
}

std::optional<BoardCode> CurrentBoardCode() {
    std::lock_guard lock(codeLock);
    return dealtBoard;
}

void ForgetCurrentBoardCode() {
    std::lock_guard lock(codeLock);
    dealtBoard.reset();
}

void RequestCodedDeal(const BoardCode& code) {
    std::lock_guard lock(codeLock);
    pendingDeal = code;
}

std::optional<BoardCode> TakeCodedDeal() {
    // The code is read and cleared under one lock, so each request is dealt once and a later one
    // stays pending.
    std::lock_guard lock(codeLock);
    std::optional<BoardCode> code = pendingDeal;
    pendingDeal.reset();
    return code;
}

void NoteDealtBoard(const BoardCode& code) {
    std::lock_guard lock(codeLock);
    // Only valid codes are kept, so CurrentBoardCode never offers a board that Valid refuses.
    if (Valid(code)) {
        dealtBoard = code;
    } else {
        dealtBoard.reset();
    }
}

} // namespace game
