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
// unless a test points it elsewhere; the files the player makes go to the
// player's folder, the working folder unless the player may not write it.
// The installer makes, lists and removes folders and files with the calls
// below, and nothing else of the programs touches the file system but
// through this header.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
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

// --- Looking ---

// What a path names. With LinkRule::Follow a link counts as what it reaches
// (Missing when it reaches nothing); with LinkRule::Refuse a link is a Link.
enum class FileKind { Missing, Regular, Folder, Link, Other };
FileKind KindOf(const std::string& path, LinkRule links = LinkRule::Follow);

// The paths ("folder/NAME") of everything a folder holds, in the order the
// system lists them; as many as could be read (none for a missing folder).
std::vector<std::string> FolderEntries(const std::string& folder);

// The absolute path with every link, "." and ".." resolved; empty when a
// part of it is missing.
std::string RealPath(const std::string& path);

// The process's current folder; empty when it cannot be told.
std::string CurrentFolder();

// A relative path put after the current folder (nothing resolved); an
// absolute one unchanged. Empty when the current folder cannot be told.
std::string AbsolutePath(const std::string& path);

// --- Names only: nothing here asks the system ---

// The last part of a path ("/a/b.txt" -> "b.txt"; "" when it ends in "/").
std::string FileNameOf(const std::string& path);

// The path without its last part ("/a/b" -> "/a", "/a" -> "/", "b" -> "").
std::string ParentFolder(const std::string& path);

// name inside folder ("folder/name"); an absolute name stands alone.
std::string JoinPath(const std::string& folder, const std::string& name);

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
// The same; when it fails, `error` says why (an errno value: EACCES for a
// file nobody may write to, ENOSPC for a full disk, ...).
bool WriteFileAtomically(const std::string& path, std::string_view content, bool durable,
                         int& error);

// The NAME of a name WriteFileAtomically may leave behind when the program
// is killed half-way ("NAME." and six letters or digits); empty for any
// other name.
std::string_view NameBeforeTemporarySuffix(std::string_view name);

// Removes from folder (empty: the current one) the regular files, not
// links, that isLeftOver picks by name, once they are older than a minute
// (so a write still under way is left alone).
void RemoveStaleFiles(const std::string& folder, bool (*isLeftOver)(std::string_view name));

// How WriteToFile starts: on an emptied file or after what the file holds.
enum class WriteMode { Replace, Append };

// Writes text straight into the file (a link is followed), made when missing
// with the permissions the umask allows. For reports whose cut-off end harms
// nobody; the player's files go through WriteFileAtomically. False when the
// file cannot be opened or written.
bool WriteToFile(const std::string& path, std::string_view text, WriteMode mode);

// Appends text to a log, opened afresh each time and never through a
// symbolic link; a new log is rw-r--r-- (0644). The text goes in whole or
// not at all: a write that fails half-way (a full disk) is cut back off.
bool AppendToLog(const std::string& path, std::string_view text);

// Copies a regular file (not through a link) into a new file `to`: whatever
// stood at `to` (an older file, a link) is removed first, never written
// through. The copy keeps the file's permission bits, so programs stay
// executable, and is on the disk when this returns. False, with errno
// telling why and nothing left at `to`, when any step fails.
bool CopyFileTo(const std::string& from, const std::string& to);

// CopyFileTo into `temporary`, then renamed over `to`: whatever stood at
// `to` is replaced, not written through. False, errno telling why, and no
// temporary file left, when any step fails.
bool CopyFileReplacing(const std::string& from, const std::string& to,
                       const std::string& temporary);

// Waits until the folder's list of names (files renamed into it, removed
// from it) is on the disk. False, errno telling why, when that fails.
bool SyncFolder(const std::string& folder);

// Makes a new file from pattern, whose last six characters "XXXXXX" become a
// name nobody else has, readable and writable by its owner only, and writes
// content(the file's name) into it. The name; empty, and no file left, when
// that fails.
std::string WriteUniqueFile(std::string pattern,
                            const std::function<std::string(const std::string& name)>& content);

// Removes a file or a symbolic link (the link itself, never what it names);
// never a folder. False when nothing was removed.
bool RemoveFile(const std::string& path);

// Renames a file over another in the same file system, replacing it in one
// step (a link at `to` is replaced, not followed). False, errno telling why,
// when it fails.
bool RenameFile(const std::string& from, const std::string& to);

// --- Folders ---

// Makes one folder, rwxr-xr-x (0755). True when it was made or something of
// that name is there already: the caller looks at what it is.
bool MakeFolder(const std::string& path);

// Makes a folder and every missing folder on its way, with the permissions
// the umask allows. Whether it is there afterwards is for the caller to look.
void MakeFolders(const std::string& path);

// Removes a folder when it is empty. False when it was not removed.
bool RemoveFolder(const std::string& path);

// Where the game reads its data files ("music.ogg", "hard.cfg", pictures,
// ...) and, unless a player's folder is set, keeps the player's files. Empty,
// the default, means the process's current folder. Any thread.
void SetWorkingFolder(std::string_view folder);
std::string WorkingFolder();

// A relative name resolved in the working folder; an absolute path unchanged.
std::string InWorkingFolder(std::string_view name);

// Where the game keeps the files the player makes ("same.ini", the
// hall-of-fame files, saved games, "sav.tmp", "videomem.txt"): the working
// folder unless another one is set (a system-wide game folder the player
// may not write). Empty resets it to the working folder. Any thread.
void SetPlayerFolder(std::string_view folder);
// The player's folder in use; empty means the process's current folder.
std::string PlayerFolder();

// A relative name resolved in the player's folder; an absolute path
// unchanged.
std::string InPlayerFolder(std::string_view name);

// Picks the player's folder for a game whose files are in gameFolder: the
// game's folder itself when this process may write there, else ownFolder.
// ownFolder is made when missing (with its parents, the last one private to
// the user) and then gets a writable copy of each file of gameFolder that
// seed picks by name, so the player starts from the folder's settings and
// tables. Returns the folder picked; gameFolder when ownFolder cannot be
// made either.
std::string PickPlayerFolder(const std::string& gameFolder, const std::string& ownFolder,
                             bool (*seed)(std::string_view name));

// Makes the folder of the running executable the process's current folder
// (argv0 names it when /proc/self/exe cannot be read). Left as it is when
// neither tells.
void EnterProgramFolder(const char* argv0);

} // namespace platform
