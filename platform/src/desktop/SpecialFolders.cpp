/*
 * Finds the user's special folders the XDG way: environment variables holding absolute paths win,
 * then folders under the home folder. Root gets system-wide places for program files and menu
 * entries, and a program files folder stored in the registry overrides both.
 */
#include "platform/SpecialFolders.h"

#include "platform/Files.h"
#include "platform/Registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

namespace platform {

namespace {
// The key whose ProgramFilesDir value, when stored and not empty, ProgramFilesFolder returns as
// is.
constexpr const char* kVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // A relative or empty value is ignored, as if the variable were unset.
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    return {};
}

std::string WithoutTrailingSlash(std::string path) {
    // "/a/b//" becomes "/a/b"; "///" stays "/" since the loop keeps one character.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string ConfigHome() {
    std::string config = AbsoluteVariable("XDG_CONFIG_HOME");
    return config.empty() ? HomeFolder() + "/.config" : WithoutTrailingSlash(config);
}

// The desktop folder as the user's xdg-user-dirs settings name it, read the
// way xdg-user-dir reads them: a line XDG_DESKTOP_DIR="$HOME/path" or
// XDG_DESKTOP_DIR="/path", backslash escaping the next character, the last
// such line winning. Empty when the settings do not name it.
std::string NamedDesktopFolder() {
    std::vector<std::uint8_t> bytes;
    // A missing, unreadable or over-64 KiB settings file names no desktop.
    if (!ReadRegularFile(ConfigHome() + "/user-dirs.dirs", 64 * 1024, bytes)) {
        return {};
    }
    std::string named;
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(lines, line);) {
        // Leading spaces and tabs before the key are allowed.
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, kKey.size(), kKey) != 0) {
            continue;
        }
        at += kKey.size();
        std::string value;
        bool closed = false;
        for (; at < line.size(); ++at) {
            if (line[at] == '"') {
                closed = true;
                break;
            }
            // A backslash takes the next character literally; a lone trailing backslash is kept.
            if (line[at] == '\\' && at + 1 < line.size()) {
                ++at;
            }
            value += line[at];
        }
        // A value without its closing quote is skipped, leaving any earlier match standing.
        if (!closed) {
            continue;
        }
        if (value == "$HOME" || value.starts_with("$HOME/")) {
            // substr(5) drops "$HOME", so "$HOME/Work" becomes the home folder plus "/Work";
            // "$HOMEX" or a relative value is ignored.
            named = WithoutTrailingSlash(HomeFolder() + value.substr(5));
        } else if (value.starts_with("/")) {
            named = WithoutTrailingSlash(value);
        }
    }
    return named;
}
} // namespace

std::string HomeFolder() {
    std::string home = AbsoluteVariable("HOME");
    if (home.empty()) {
        // Without a usable HOME the password database is asked, and "/" is the last resort.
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
    // Reading the registry also touches DataHome, where the registry file lives.
    if (auto stored = RegistryRead(kVersionKey, "ProgramFilesDir"); stored && !stored->empty()) {
        return *stored;
    }
    if (geteuid() == 0) {
        return "/opt";
    }
    return HomeFolder() + "/.local/opt";
}

std::string ProgramsFolder() {
    // Root only gets the system menu folder when XDG_DATA_HOME does not point elsewhere.
    if (geteuid() == 0 && AbsoluteVariable("XDG_DATA_HOME").empty()) {
        return "/usr/local/share/applications";
    }
    return DataHome() + "/applications";
}

std::string DesktopFolder() {
    std::string named = NamedDesktopFolder();
    if (named.empty()) {
        return HomeFolder() + "/Desktop";
    }
    // Settings that point the desktop at the home folder turn it off.
    return named == HomeFolder() ? std::string() : named;
}

bool DesktopFolderIsNamed() {
    return !NamedDesktopFolder().empty();
}

std::string TempFolder() {
    std::string temp = AbsoluteVariable("TMPDIR");
    return temp.empty() ? std::string("/tmp") : WithoutTrailingSlash(temp);
}

} // namespace platform
