/*
 * Starts programs detached from this process and reports the executable's path, the process id and
 * whether the effective user is root. A close-on-exec pipe carries a failed exec's errno back to
 * the caller.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace platform {

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, bool lowPriority) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through a close-on-exec pipe:
    // nothing read means the program is running.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        // The first child has started a new session and exits at once, so the parent can reap it
        // straight away; the grandchild, orphaned, is never the parent's to wait for.
        if (fork() != 0) {
            _exit(0);
        }
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            if (null > STDERR_FILENO) {
                close(null);
            }
        }
        if (lowPriority) {
            // Nice value 19, the lowest scheduling priority.
            setpriority(PRIO_PROCESS, 0, 19);
        }
        int error = 0;
        if (chdir(workingFolder.c_str()) == 0) {
            // execv returns only on failure; a failed chdir skips it and sends chdir's errno
            // instead.
            execv(program.c_str(), argv.data());
        }
        error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    // Reaps the first child, which exits right after its fork; EINTR restarts the wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    // Blocks until the grandchild's write end closes: a successful exec closes it with nothing
    // written, so read gives 0; a failure sends the errno int first.
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == 0;
}

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the returned length bounds the string; an error gives an
    // empty path.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

long ProcessId() {
    return static_cast<long>(getpid());
}

bool RunsAsAdministrator() {
    return geteuid() == 0;
}

} // namespace platform
