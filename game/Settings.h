#pragma once

#include <string>

namespace game {

// The player's settings file ("same.ini"): fifteen numbers and two names.
// Both do nothing when theGame does not exist or the file cannot be opened.
// A file with a value outside the game's limits changes nothing.
void ReadSettings(const std::string& path);
void WriteSettings(const std::string& path);

} // namespace game
