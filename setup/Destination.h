#pragma once
// The destination rule of the destination page.
#include <string>

namespace setup {

// The program folder name as typed, without the characters a folder name
// cannot hold: " * / : < > ? \ |
std::string CleanFolderName(const std::string& typed);

// base + "/" + the cleaned name, with no doubled separator after a base
// that already ends with "/" (such as "/" itself).
std::string JoinDestination(const std::string& base, const std::string& typedName);

// Whether a destination can be used: absolute, no control characters, and
// its last part a plain folder name (not "." or "..").
bool IsUsableDestination(const std::string& destination);

} // namespace setup
