#pragma once

#include <string>
#include <string_view>

namespace game {

// Writes content to a temporary file "NAME.XXXXXX" beside the file and
// renames it over the file, so a crash or a full disk never leaves a
// half-written file behind. Returns false (and leaves any old file alone)
// when that fails. A durable write also waits until the data is on the disk
// before the rename.
//
// The player's choices about the file survive the replacement: a new file
// gets the permissions the umask allows, a replaced one keeps its own; a file
// nobody may write to is not replaced (the write fails as on a full disk);
// a symbolic link is followed and its target replaced, so it stays a link.
bool WriteFileAtomically(const std::string& path, std::string_view content, bool durable = true);

// True for a name WriteFileAtomically may leave behind when the program is
// killed half-way: a name of the game's own files followed by "." and six
// letters or digits.
bool IsTemporaryFileName(std::string_view name);

// Removes the temporary files an interrupted write left in folder, once
// they are older than a minute (so a write still under way is left alone).
void RemoveStaleTemporaryFiles(const std::string& folder);

} // namespace game
