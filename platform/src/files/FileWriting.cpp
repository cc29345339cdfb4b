/*
 * Writes, appends and copies files with plain POSIX calls, returning success as a bool and, on
 * most paths, leaving the cause in errno. A failed append is rolled back by truncating the file to
 * the size it had before the write. A copy goes to a newly created file that is given the source's
 * mode and is fsynced. CopyFileReplacing builds that copy under a temporary name and renames it
 * over the destination, so the destination is never seen half-written. SyncFolder flushes a folder
 * itself, which is what makes a rename inside it durable.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool WriteToFile(const std::string& path, std::string_view text, WriteMode mode) {
    // "wb" creates or truncates, and "ab" creates or appends; the file's mode comes from the
    // umask.
    std::FILE* file = std::fopen(path.c_str(), mode == WriteMode::Replace ? "wb" : "ab");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose flushes stdio's buffer, so a write error may surface only here; it runs even when
    // fwrite fell short.
    return std::fclose(file) == 0 && written;
}

bool AppendToLog(const std::string& path, std::string_view text) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // Whole or not at all: a full disk must not leave half a line that the
    // next line would be glued to.
    struct stat before {};
    // If the size cannot be read, a failed write is left as it is.
    const bool known = ::fstat(fd, &before) == 0;
    // This is a single write with O_APPEND, and a short count counts as failure; for example, 10
    // of 20 bytes triggers the rollback.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!written && known) {
        // write's errno is saved so the truncate cannot replace it.
        const int error = errno;
        (void)!::ftruncate(fd, before.st_size);
        errno = error;
    }
    return ::close(fd) == 0 && written;
}

bool CopyFileTo(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    struct stat info {};
    const int looked = ::fstat(in, &info) == 0 ? 0 : errno;
    if (looked != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        // A source that is not a regular file, such as a folder or a device, fails with EINVAL.
        errno = looked != 0 ? looked : EINVAL;
        return false;
    }
    ::unlink(to.c_str());
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           info.st_mode & 0777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        errno = error;
        return false;
    }
    int error = 0;
    char buffer[1 << 16];
    ssize_t got = 0;
    // Reads until end of file, where read returns 0; EINTR is retried, and any other error stops
    // both loops.
    while (error == 0 && (got = ::read(in, buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            error = errno == EINTR ? 0 : errno;
            continue;
        }
        for (ssize_t done = 0; error == 0 && done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) {
                error = errno;
            }
            // A write interrupted by EINTR adds nothing to done, so the same bytes are tried
            // again.
            done += put > 0 ? put : 0;
        }
    }
    // The mode is set again because the mode given at open was reduced by the umask.
    if (error == 0 && ::fchmod(out, info.st_mode & 0777) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(out) != 0) {
        error = errno;
    }
    if (::close(out) != 0 && error == 0) {
        error = errno;
    }
    ::close(in);
    // On any failure the partial copy is removed, and errno is set from the first failing step.
    if (error != 0) {
        ::unlink(to.c_str());
        errno = error;
        return false;
    }
    return true;
}

bool CopyFileReplacing(const std::string& from, const std::string& to,
                       const std::string& temporary) {
    // The temporary receives the full copy before it replaces to; the rename requires both paths
    // to be on one file system.
    if (!CopyFileTo(from, temporary)) {
        return false;
    }
    if (std::rename(temporary.c_str(), to.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    return true;
}

std::string WriteUniqueFile(std::string pattern,
                            const std::function<std::string(const std::string& name)>& content) {
    // pattern must end in XXXXXX; mkstemp rewrites those characters in place, so pattern becomes
    // the created name.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return {};
    }
    // The callback receives the final file name before any text is written.
    const std::string text = content(pattern);
    // This is a single write; a short count fails the whole call and removes the file.
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(pattern.c_str());
        return {};
    }
    return pattern;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // close may change errno, so fsync's errno is saved around it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace platform
