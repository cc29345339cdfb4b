#pragma once
// Rules about the names of the game's files.

#include <string>
#include <string_view>

namespace game {

// True for a name that stays inside the game's folder: no folder part, not
// "." or "..". Tileset and background names come from files the player may
// have been handed (saved games, settings) and are opened as they stand.
bool IsPlainFileName(std::string_view name);

// True for a name an interrupted write of one of the game's own files
// leaves behind: "same.ini", "sav.tmp", a hall-of-fame file, the statistics,
// the daily board's record, the hall of fame's codes or a "*.sav"
// followed by "." and six letters or digits.
bool IsTemporaryFileName(std::string_view name);

// True for the files a player's own folder starts with, copied from the
// game's folder: "same.ini", the hall-of-fame files and saved games "*.sav"
// (not the undo file of a run, nor the memory report).
bool IsSeedFileName(std::string_view name);

// Removes the temporary files an interrupted write left in folder, once
// they are older than a minute (so a write still under way is left alone).
void RemoveStaleTemporaryFiles(const std::string& folder);

} // namespace game
