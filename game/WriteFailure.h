#pragma once

// A player's file that could not be written: a saved game, the settings, a
// hall-of-fame table. The old file is left as it was; the rules only say
// which file and why, and the program installs what tells the player. Until
// one is installed nothing is said.
#include <string>

namespace game {

// what: the sentence that says what was lost ("The game was not saved.");
// path: the file as the system names it; reason: the system's words for why.
using WriteFailureSink = void (*)(const std::string& what, const std::string& path,
                                  const std::string& reason);

// nullptr says nothing again.
void SetWriteFailureSink(WriteFailureSink sink);

// error: the errno value the write failed with.
void ReportWriteFailure(const std::string& what, const std::string& path, int error);

} // namespace game
