/*
 * Replaces a file's whole content by writing a sibling temporary file and renaming it over the
 * target, so that readers see either the old content or the new. A symbolic link is first resolved
 * to its final target. Targets that are not regular files, or are read-only, are refused. The old
 * permission bits are copied onto the temporary, and the errno of the first failing step is
 * reported. Temporaries are named as the target plus a dot and six characters from
 * kNameCharacters; NameBeforeTemporarySuffix recognises that shape, so RemoveStaleFiles can delete
 * such files once they are over a minute old.
 */
#include "platform/Files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// CreateTemporary builds names with this length and NameBeforeTemporarySuffix checks for it, so
// the two stay in step through this one constant.
constexpr std::size_t kSuffixLength = 6;

// The file the write really replaces: a symbolic link's final target.
std::string TargetOf(const std::string& path) {
    struct stat info {};
    // A path that is missing, or is not a link, comes back unchanged; a missing target is later
    // created by the rename.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    // An empty result marks a link that could not be resolved, and the caller turns it into
    // ENOENT.
    return error ? std::string() : target.string();
}

// Creates "path.XXXXXX" like mkstemp, but with the mode a new file gets
// from the umask rather than mkstemp's 0600.
int CreateTemporary(const std::string& path, std::string& temporary) {
    // Each thread has its own generator, seeded once, so concurrent writers share no generator
    // state.
    thread_local std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + '.';
        for (std::size_t i = 0; i < kSuffixLength; ++i) {
            temporary += kNameCharacters[pick(random)];
        }
        // O_EXCL makes the create fail rather than reuse a name that already exists; the 0666 mode
        // is cut down by the umask.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash is retried; success or any other error returns at once, with errno as
        // open left it.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    // After 100 clashes in a row, errno still holds EEXIST from the last open.
    return -1;
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // write may store fewer bytes than asked, so the loop advances by the count it reports
        // until nothing is left.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, bool durable) {
    int error = 0;
    return WriteFileAtomically(path, content, durable, error);
}

bool WriteFileAtomically(const std::string& path, std::string_view content, bool durable,
                         int& error) {
    error = 0;
    const std::string target = TargetOf(path);
    if (target.empty()) {
        error = ENOENT; // a link to nowhere
        return false;
    }
    struct stat old {};
    // A missing target is allowed; the rename then creates it with the temporary's umask-reduced
    // mode.
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        error = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // A file with no write bit at all is refused even when access would still grant writing.
    if (replacing && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        error = EACCES; // read-only: the player's to keep
        return false;
    }
    std::string temporary;
    // The temporary sits beside the resolved target, so the rename stays within one folder and
    // replaces the link's target rather than the link.
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // The first step that fails says why; closing and removing the
    // temporary file must not overwrite that.
    const auto step = [&error](bool done) {
        if (!done && error == 0) {
            // A step that fails without setting errno is still reported, as EIO.
            error = errno != 0 ? errno : EIO;
        }
        return done;
    };
    // errno is cleared here so that step can tell whether the failed call set it.
    errno = 0;
    // Copies the replaced file's permission bits, including setuid, setgid and sticky, so the new
    // content keeps the old file's mode.
    bool ok = step(!replacing || ::fchmod(fd, old.st_mode & 07777) == 0);
    ok = ok && step(WriteAll(fd, content));
    ok = ok && step(!durable || ::fsync(fd) == 0);
    // close runs even after an earlier failure so the descriptor is always released; ok sits on
    // the right so the call is not short-circuited away.
    ok = step(::close(fd) == 0) && ok;
    // The rename replaces the target in one step, and it runs only if the write, the optional sync
    // and the close all succeeded.
    ok = ok && step(std::rename(temporary.c_str(), target.c_str()) == 0);
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

std::string_view NameBeforeTemporarySuffix(std::string_view name) {
    // The name needs at least one character before the dot and six suffix characters: "a.Ab12Cd"
    // gives "a", while ".Ab12Cd" (too short) and "a_Ab12Cd" (no dot) both give an empty view.
    if (name.size() < kSuffixLength + 2 || name[name.size() - kSuffixLength - 1] != '.') {
        return {};
    }
    const std::string_view suffix = name.substr(name.size() - kSuffixLength);
    if (suffix.find_first_not_of(kNameCharacters) != std::string_view::npos) {
        return {};
    }
    return name.substr(0, name.size() - kSuffixLength - 1);
}

void RemoveStaleFiles(const std::string& folder, bool (*isLeftOver)(std::string_view name)) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    // An empty folder means the current one; an iteration error ends the scan without any report.
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code entryError;
        // Symbolic links are skipped, because is_regular_file follows a link and is_symlink does
        // not, so the removal never acts through a link.
        if (!isLeftOver(entry.path().filename().string()) || !entry.is_regular_file(entryError) ||
            entry.is_symlink(entryError)) {
            continue;
        }
        const auto written = entry.last_write_time(entryError);
        // The one-minute age spares temporaries that a write still in progress may yet rename.
        if (!entryError && now - written > std::chrono::minutes(1)) {
            fs::remove(entry.path(), entryError);
        }
    }
}

} // namespace platform
