#include "platform/ShellOpen.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// A handler that finds nothing to open the document with says so within
// moments; one still running after this has shown it.
constexpr auto kSoonAfterStart = std::chrono::seconds(5);

} // namespace

bool OpenDocument(const std::string& path, std::function<void()> failed) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return false;
    }
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // The handler lives on its own: its own session, and nothing of ours
    // on its standard streams.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char program[] = "xdg-open";
    std::string document = path;
    char* arguments[] = {program, document.data(), nullptr};
    pid_t child = 0;
    const bool started =
        posix_spawnp(&child, program, &actions, &attributes, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (!started) {
        return false;
    }
    // Nobody waits for the handler, but its exit status must be collected.
    const auto startedAt = std::chrono::steady_clock::now();
    std::thread([child, startedAt, failed = std::move(failed)] {
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        const bool soon = std::chrono::steady_clock::now() - startedAt < kSoonAfterStart;
        const bool ok = ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (failed && soon && !ok) {
            failed();
        }
    }).detach();
    return true;
}

} // namespace platform
