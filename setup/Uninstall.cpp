#include "setup/Uninstall.h"

#include "platform/Registry.h"
#include "setup/Install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace setup {

namespace {
constexpr std::size_t kMaxLogSize = 16u << 20;
constexpr std::size_t kMaxLineLength = 4096;

// The log's bytes, or false when it is missing, not a plain file or larger
// than any log setup writes.
bool ReadLog(const std::string& file, std::string* text) {
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::size_t>(info.st_size) <= kMaxLogSize;
    char buffer[1 << 16];
    ssize_t got = 0;
    while (ok && (got = read(fd, buffer, sizeof buffer)) > 0) {
        text->append(buffer, static_cast<std::size_t>(got));
        ok = text->size() <= kMaxLogSize;
    }
    close(fd);
    return ok && got == 0;
}

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string Parent(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// An absolute path with no empty, "." or ".." part and no control character.
bool IsCleanAbsolute(const std::string& path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/' ||
        path.size() > kMaxLineLength) {
        return false;
    }
    for (char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() > folder.size() + 1 &&
           path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool IsPlainFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The line as it can be shown: control characters as "?", shortened.
std::string Shown(const std::string& line) {
    std::string shown;
    for (char c : line.substr(0, 300)) {
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    return line.size() > 300 ? shown + "..." : shown;
}
} // namespace

std::string FindInstalledProduct(const std::string& destination) {
    std::string uninstaller = destination + "/" + kUninstallProgram;
    for (const std::string& name : platform::RegistrySubkeys(kUninstallKey)) {
        auto value =
            platform::RegistryRead(std::string(kUninstallKey) + "\\" + name, "UninstallString");
        if (value && *value == uninstaller) {
            return name;
        }
    }
    return {};
}

UninstallReport Uninstall(const UninstallPlaces& places) {
    UninstallReport report;
    report.productName = FindInstalledProduct(places.destination);
    const std::string realDestination = RealPath(places.destination);
    const std::string realPrograms = RealPath(places.programsFolder);
    const std::string realDesktop = RealPath(places.desktopFolder);

    std::string text;
    report.logReadable =
        !realDestination.empty() && ReadLog(places.destination + "/" + kUninstallLog, &text);
    std::set<std::string> foldersToTry; // inside the destination, removed when empty
    std::set<std::string> groupsToTry;  // groups in the applications folder
    std::set<std::string> done;
    std::size_t at = 0;
    while (report.logReadable && at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.empty() || !done.insert(line).second) {
            continue;
        }
        if (line == places.destination) {
            continue; // removed at the end when empty
        }
        bool acted = false;
        if (IsCleanAbsolute(line)) {
            std::string parent = Parent(line);
            std::string realParent = RealPath(parent);
            bool inDestination =
                StartsWithFolder(line, places.destination) &&
                (realParent == realDestination || StartsWithFolder(realParent, realDestination));
            bool isEntry = EndsWith(line, kShortcutExtension);
            bool inDesktop = isEntry && !realDesktop.empty() && realParent == realDesktop &&
                             parent == places.desktopFolder;
            bool inGroup = !realPrograms.empty() && Parent(parent) == places.programsFolder &&
                           !IsLink(parent) && RealPath(Parent(parent)) == realPrograms;
            bool inPrograms =
                isEntry &&
                (inGroup || (parent == places.programsFolder && realParent == realPrograms));
            if (inDestination || inDesktop || inPrograms) {
                acted = true;
                if (IsPlainFile(line) || IsLink(line)) {
                    unlink(line.c_str()); // a link itself goes, never what it names
                }
                for (std::string folder = parent; inDestination && folder != places.destination;
                     folder = Parent(folder)) {
                    foldersToTry.insert(folder);
                }
            }
            if (inGroup) {
                acted = true; // a group's entries and its name line
                groupsToTry.insert(parent);
            }
        }
        if (!acted) {
            report.leftAlone.push_back(Shown(line));
        }
    }
    if (!report.logReadable) {
        return report;
    }
    for (auto it = foldersToTry.rbegin(); it != foldersToTry.rend(); ++it) {
        if (!IsLink(*it)) {
            rmdir(it->c_str());
        }
    }
    for (const std::string& group : groupsToTry) {
        rmdir(group.c_str());
    }
    if (!report.productName.empty()) {
        platform::RegistryDeleteKey(std::string(kUninstallKey) + "\\" + report.productName);
    }
    std::string log = places.destination + "/" + kUninstallLog;
    if (IsPlainFile(log)) {
        unlink(log.c_str());
    }
    if (StartsWithFolder(places.uninstallProgram, places.destination) &&
        IsPlainFile(places.uninstallProgram)) {
        unlink(places.uninstallProgram.c_str());
    }
    report.destinationRemoved = rmdir(places.destination.c_str()) == 0;
    return report;
}

} // namespace setup
