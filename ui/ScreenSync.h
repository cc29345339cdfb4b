#pragma once
// Bringing the screens' radio buttons in line with the game and the
// settings, when a screen opens.
namespace ui {

// Marks the options screen's radio buttons that match the current
// difficulty, theme, game mode and board size, and starts the screen's form
// from them; nothing is chosen.
void SyncOptionsRadios();

// Selects the hall-of-fame screen's radio button of the current game mode;
// the table shown follows it.
void SyncHallOfFameRadio();

// The hall-of-fame table of the current game mode: 0 Same, 1 Endless,
// 2 Falling, 3 Relapse.
int CurrentModeTable();

} // namespace ui
