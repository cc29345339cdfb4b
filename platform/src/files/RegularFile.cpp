/*
 * Opens a file for reading only when it is a regular file no larger than a limit, with both checks
 * made on the open descriptor so the file checked is the file read. Both readers share one opener,
 * which uses O_NONBLOCK so a FIFO cannot stall the open and adds O_NOFOLLOW when links are
 * refused. The stream reader switches blocking back on before wrapping the descriptor in a FILE.
 */
#include "platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// An open descriptor of the file when it is a regular file of at most
// maxBytes bytes, its size in size; -1 otherwise.
int OpenRegular(const std::string& path, std::uint64_t maxBytes, LinkRule links,
                std::uint64_t& size) {
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                            (links == LinkRule::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    // An empty file is accepted; a file exactly maxBytes long passes, and one a byte longer fails.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

} // namespace

bool ReadRegularFile(const std::string& path, std::size_t maxBytes,
                     std::vector<std::uint8_t>& bytes, LinkRule links) {
    std::uint64_t size = 0;
    const int fd = OpenRegular(path, maxBytes, links, size);
    if (fd < 0) {
        return false;
    }
    // The buffer is sized from fstat: a file that shrinks meanwhile yields fewer bytes, and one
    // that grows is cut at the old size.
    std::vector<std::uint8_t> content(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file or a read error ends the loop, and the call still returns true with the
        // bytes read so far.
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    content.resize(done);
    ::close(fd);
    // bytes is overwritten only on success; on failure it keeps its earlier content.
    bytes = std::move(content);
    return true;
}

FilePtr OpenRegularFile(const std::string& path, std::uint64_t maxBytes, LinkRule links) {
    std::uint64_t size = 0;
    const int fd = OpenRegular(path, maxBytes, links, size);
    if (fd < 0) {
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Clears O_NONBLOCK so reads through the FILE run in ordinary blocking mode.
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    std::FILE* file = ::fdopen(fd, "rb");
    // Once fdopen succeeds the FILE owns the descriptor; otherwise the descriptor is closed here
    // and FilePtr holds null.
    if (file == nullptr) {
        ::close(fd);
    }
    return FilePtr(file);
}

} // namespace platform
