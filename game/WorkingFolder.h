#pragma once

#include <string>
#include <string_view>

// Where the game reads and writes its own files ("sav.tmp", the hall-of-fame
// files, "same.ini", saved games). Empty, the default, means the process's
// current folder, which the program makes the game's folder at start-up.
// Tests point it at a scratch folder.
namespace game {

void SetWorkingFolder(std::string_view folder);
std::string WorkingFolder();

// A relative name resolved in the working folder; an absolute path unchanged.
std::string InWorkingFolder(std::string_view name);

// True for a name that stays inside the game's folder: no folder part, not
// "." or "..". Tileset and background names come from files the player may
// have been handed (saved games, settings) and are opened as they stand.
bool IsPlainFileName(std::string_view name);

} // namespace game
