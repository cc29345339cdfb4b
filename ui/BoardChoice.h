#pragma once
// Which board the options screen's Play deals: a new one, today's daily
// board, or the board of a code the player types (or copied: an empty field
// takes the clipboard's code). And the status panel's code, copied by a click.

#include <cstdint>

namespace ui {

enum BoardChoice : int { kNewBoard = 0, kDailyBoard = 1, kCodedBoard = 2 };
inline constexpr const char* kBoardChoiceCaptions[3] = {"New board", "Daily board", "Board code:"};

// The radio buttons' choice, and the one in effect (New board at start).
void ChooseBoard(int choice);
int ChosenBoard();
// Makes the choice and marks its radio button (the screen builder keeps the
// radio groups).
void SelectBoardChoice(int choice);

// Play calls this before it deals: asks for the chosen board and answers
// true, or shows why the typed code names no board and answers false (Play
// then deals nothing and the options screen stays).
bool PrepareChosenBoard();

// A character typed while the options screen is open: letters, digits and
// dashes go into the code field (and choose the code), Backspace takes one
// back. False when the character is not the field's.
bool TypeBoardCodeCharacter(std::uint32_t character);

// A click at (x, y) on the board code under the status texts copies the code
// to the desktop's clipboard and says so; false when the click is elsewhere.
bool CopyBoardCodeAt(int x, int y);

} // namespace ui
