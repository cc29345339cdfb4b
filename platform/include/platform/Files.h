#pragma once
// Files and folders: how the programs read the files they are handed, how
// the player's files are written, and which folder names are relative to.
//
// Reading: only a regular file of a size its format can have is opened (a
// FIFO would block, a device such as /dev/urandom never ends, an oversized
// file is not one of the formats read). Links are followed.
//
// Writing: a file is replaced through a temporary "NAME.XXXXXX" beside it and
// a rename, so a crash or a full disk never leaves a half-written file.
//
// Folders: the game reads and writes its own files in its working folder,
// which is the folder of its executable (EnterProgramFolder at start-up)
// unless a test points it elsewhere.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// --- Reading ---

// Whether a path that ends in a symbolic link reaches the file it names.
enum class LinkRule { Follow, Refuse };

// Reads the whole file into bytes, but only when it is a regular file of at
// most maxBytes bytes. False (bytes unchanged) otherwise. The file is opened
// first and then looked at, without waiting for a FIFO's writer, so nothing
// swapped in between is read. A file that grows meanwhile is read no
// further than the size it had when opened.
bool ReadRegularFile(const std::string& path, std::size_t maxBytes,
                     std::vector<std::uint8_t>& bytes, LinkRule links = LinkRule::Follow);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens the file for reading as a stream, under the same rule as
// ReadRegularFile. Null otherwise.
FilePtr OpenRegularFile(const std::string& path, std::uint64_t maxBytes,
                        LinkRule links = LinkRule::Follow);

// --- Writing ---

// Writes content to a temporary file "NAME.XXXXXX" beside the file and
// renames it over the file. Returns false (and leaves any old file alone)
// when that fails. A durable write also waits until the data is on the disk
// before the rename.
//
// The player's choices about the file survive the replacement: a new file
// gets the permissions the umask allows, a replaced one keeps its own; a file
// nobody may write to is not replaced (the write fails as on a full disk);
// a symbolic link is followed and its target replaced, so it stays a link.
bool WriteFileAtomically(const std::string& path, std::string_view content, bool durable = true);

// The NAME of a name WriteFileAtomically may leave behind when the program
// is killed half-way ("NAME." and six letters or digits); empty for any
// other name.
std::string_view NameBeforeTemporarySuffix(std::string_view name);

// Removes from folder (empty: the current one) the regular files, not
// links, that isLeftOver picks by name, once they are older than a minute
// (so a write still under way is left alone).
void RemoveStaleFiles(const std::string& folder, bool (*isLeftOver)(std::string_view name));

// --- Folders ---

// Where the game reads and writes its own files ("sav.tmp", the hall-of-fame
// files, "same.ini", saved games, "videomem.txt", "music.ogg"). Empty, the
// default, means the process's current folder. Any thread.
void SetWorkingFolder(std::string_view folder);
std::string WorkingFolder();

// A relative name resolved in the working folder; an absolute path unchanged.
std::string InWorkingFolder(std::string_view name);

// Makes the folder of the running executable the process's current folder
// (argv0 names it when /proc/self/exe cannot be read). Left as it is when
// neither tells.
void EnterProgramFolder(const char* argv0);

} // namespace platform
