#include "setup/Uninstall.h"

#include "platform/Files.h"
#include "platform/Registry.h"
#include "setup/Install.h"

#include <cstdint>
#include <set>
#include <vector>

namespace setup {

namespace {
constexpr std::size_t kMaxLogSize = 16u << 20;
constexpr std::size_t kMaxLineLength = 4096;

// The log's bytes, or false when it is missing, not a plain file or larger
// than any log setup writes.
bool ReadLog(const std::string& file, std::string* text) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadRegularFile(file, kMaxLogSize, bytes, platform::LinkRule::Refuse)) {
        return false;
    }
    text->assign(bytes.begin(), bytes.end());
    return true;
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
    return platform::KindOf(path, platform::LinkRule::Refuse) == platform::FileKind::Regular;
}

bool IsLink(const std::string& path) {
    return platform::KindOf(path, platform::LinkRule::Refuse) == platform::FileKind::Link;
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
    const std::string realDestination = platform::RealPath(places.destination);
    const std::string realPrograms = platform::RealPath(places.programsFolder);
    const std::string realDesktop = platform::RealPath(places.desktopFolder);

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
            std::string realParent = platform::RealPath(parent);
            bool inDestination =
                StartsWithFolder(line, places.destination) &&
                (realParent == realDestination || StartsWithFolder(realParent, realDestination));
            bool isEntry = EndsWith(line, kShortcutExtension);
            bool inDesktop = isEntry && !realDesktop.empty() && realParent == realDesktop &&
                             parent == places.desktopFolder;
            bool inGroup = !realPrograms.empty() && Parent(parent) == places.programsFolder &&
                           !IsLink(parent) && platform::RealPath(Parent(parent)) == realPrograms;
            bool inPrograms =
                isEntry &&
                (inGroup || (parent == places.programsFolder && realParent == realPrograms));
            if (inDestination || inDesktop || inPrograms) {
                acted = true;
                if (IsPlainFile(line) || IsLink(line)) {
                    platform::RemoveFile(line); // a link itself goes, never what it names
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
            platform::RemoveFolder(*it);
        }
    }
    for (const std::string& group : groupsToTry) {
        platform::RemoveFolder(group);
    }
    if (!report.productName.empty()) {
        platform::RegistryDeleteKey(std::string(kUninstallKey) + "\\" + report.productName);
    }
    std::string log = places.destination + "/" + kUninstallLog;
    if (IsPlainFile(log)) {
        platform::RemoveFile(log);
    }
    if (StartsWithFolder(places.uninstallProgram, places.destination) &&
        IsPlainFile(places.uninstallProgram)) {
        platform::RemoveFile(places.uninstallProgram);
    }
    report.destinationRemoved = platform::RemoveFolder(places.destination);
    return report;
}

} // namespace setup
