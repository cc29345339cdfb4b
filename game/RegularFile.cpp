/*
 * Opens the path without blocking, then checks the type and size of the descriptor actually opened
 * before handing it out as a FilePtr.
 */
#include "game/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace game {

FilePtr OpenRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return nullptr;
    }
    // Blocking reads are restored for the stream; if F_GETFL fails, the descriptor stays as it
    // was.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    std::FILE* file = ::fdopen(fd, "rb");
    // Here the descriptor is closed by hand and a null FilePtr is returned.
    if (file == nullptr) {
        ::close(fd);
    }
    return FilePtr(file);
}

} // namespace game
