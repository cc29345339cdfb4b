#include "platform/SpecialFolders.h"

#include "platform/Process.h"
#include "platform/Registry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {
constexpr const char* kVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    return {};
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// What a program writes to its standard output, at most a few kilobytes.
std::string ReadOutputOf(const char* program, const char* argument) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execlp(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0 && output.size() < 8192) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}
} // namespace

std::string HomeFolder() {
    std::string home = AbsoluteVariable("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid());
            entry != nullptr && entry->pw_dir != nullptr) {
            home = entry->pw_dir;
        }
    }
    return home.empty() ? std::string("/") : WithoutTrailingSlash(home);
}

std::string DataHome() {
    std::string data = AbsoluteVariable("XDG_DATA_HOME");
    if (!data.empty()) {
        return WithoutTrailingSlash(data);
    }
    return HomeFolder() + "/.local/share";
}

std::string ProgramFilesFolder() {
    if (auto stored = RegistryRead(kVersionKey, "ProgramFilesDir"); stored && !stored->empty()) {
        return *stored;
    }
    if (geteuid() == 0) {
        return "/opt";
    }
    return HomeFolder() + "/.local/opt";
}

std::string ProgramsFolder() {
    if (geteuid() == 0 && AbsoluteVariable("XDG_DATA_HOME").empty()) {
        return "/usr/local/share/applications";
    }
    return DataHome() + "/applications";
}

std::string DesktopFolder() {
    std::string answer = ReadOutputOf("xdg-user-dir", "DESKTOP");
    if (!answer.empty() && answer[0] == '/' && answer.find('\n') == std::string::npos) {
        return WithoutTrailingSlash(answer);
    }
    return HomeFolder() + "/Desktop";
}

std::string TempFolder() {
    std::string temp = AbsoluteVariable("TMPDIR");
    return temp.empty() ? std::string("/tmp") : WithoutTrailingSlash(temp);
}

} // namespace platform
