/*
 * Reads a whole regular file into a byte vector when it is no larger than maxBytes. The file is
 * opened without blocking and checked with fstat on the same descriptor, then read up to the size
 * fstat reported. `bytes` is replaced only on success and otherwise left as it was.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool ReadRegularFile(const std::string& path, std::size_t maxBytes,
                     std::vector<std::uint8_t>& bytes) {
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // S_ISREG refuses directories, devices and FIFOs, and checking the open descriptor means the
    // read is of the same file that passed the check.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uint64_t>(info.st_size) <= maxBytes;
    std::vector<std::uint8_t> content;
    if (ok) {
        content.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        // A file that grows meanwhile is read no further than its size.
        while (done < content.size()) {
            const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // End of file (a file that shrank) or a read error ends the loop, and the bytes read
            // so far are kept.
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        content.resize(done);
    }
    ::close(fd);
    if (ok) {
        bytes = std::move(content);
    }
    return ok;
}

} // namespace platform
