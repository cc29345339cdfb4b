/*
 * Fills a uniquely named temporary file beside the target, then renames it over the target, so
 * readers see either the old content or all of the new; on any failure the temporary is unlinked.
 */
#include "game/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace game {

bool WriteFileAtomically(const std::string& path, std::string_view content, bool durable) {
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the XXXXXX in place, so temporary then holds the real name used below.
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    // Keep the permissions an ordinary new file would get.
    ::fchmod(fd, 0644);
    const char* data = content.data();
    std::size_t left = content.size();
    bool ok = true;
    // A write may take fewer bytes than asked; the loop resumes from where it stopped and retries
    // on EINTR.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ok = ok && (!durable || ::fsync(fd) == 0);
    // close comes first so it runs even after a failure, and its own error still counts.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

} // namespace game
