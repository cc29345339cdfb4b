#pragma once
// Board codes: a short text that names a deal (mode, difficulty, kinds, board
// size and the seed it was dealt from), so the same board can be dealt again
// anywhere. Written as 13 symbols of a base-32 alphabet without I, L, O and U,
// grouped "VXXX-XXXX-XXXXC": V is the code's version, C a check symbol that
// catches any one mistyped symbol and any two neighbours swapped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class Game;

enum class BoardMode : std::uint8_t { Same = 0, Endless = 1, Falling = 2, Relapse = 3 };

struct BoardCode {
    BoardMode mode = BoardMode::Same;
    int level = 1;    // scoringLevel: 1 Easy, 2 Medium, 3 Hard
    int kinds = 3;    // colourCount, 1 to 7
    int columns = 16; // 1 to 50
    int rows = 15;    // 1 to 50
    std::uint32_t seed = 1;

    bool operator==(const BoardCode&) const = default;
};

// The version the codes of this game carry.
inline constexpr int kBoardCodeVersion = 1;

std::string FormatBoardCode(const BoardCode& code);

// The board a text names. Case, blanks and dashes do not matter, and the
// look-alikes I, L and O are read as 1, 1 and 0. Nothing when the text is not
// a code of this version; error then says why, in words for the player.
std::optional<BoardCode> ParseBoardCode(std::string_view text, std::string* error = nullptr);

// The code of the day that began `secondsSince1970` (UTC): the same on every
// machine. The daily board is a Same game, Medium, 18 x 16.
BoardCode DailyBoardCode(std::int64_t secondsSince1970);

// The day (UTC) as year * 10000 + month * 100 + day.
int DayNumber(std::int64_t secondsSince1970);

BoardMode ModeOf(const Game& game);
void SetMode(Game& game, BoardMode mode);
const char* ModeName(BoardMode mode); // "Same", "Endless", "Falling", "Relapse"

// The code of the board being played: set by every deal, cleared when a saved
// game replaces the board (its seed is not known). User-interface thread, or
// under gameLock.
std::optional<BoardCode> CurrentBoardCode();
void ForgetCurrentBoardCode();

// The next deal (NewGame) deals this board: mode, difficulty, kinds and size
// become the code's. Any thread.
void RequestCodedDeal(const BoardCode& code);

// What NewGame uses: the pending coded deal, if any, taken off.
std::optional<BoardCode> TakeCodedDeal();
void NoteDealtBoard(const BoardCode& code);

} // namespace game
