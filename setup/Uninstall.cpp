#include "setup/Uninstall.h"

#include "platform/Files.h"
#include "platform/Registry.h"
#include "setup/Install.h"
#include "setup/ProjectFile.h"

#include <algorithm>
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

// An installed file or a link in its place (the link itself, never what it
// names), and a copy a stopped setup left beside it.
void RemoveInstalledFile(const std::string& path) {
    if (IsPlainFile(path) || IsLink(path)) {
        platform::RemoveFile(path);
    }
    if (IsPlainFile(path + kCopySuffix)) {
        platform::RemoveFile(path + kCopySuffix);
    }
}

struct ProductNames {
    std::string product; // entry 0
    std::string group;   // entry 16, "" when unknown
};

// The names setup gave the entries it made: from the project file it
// installed, else the product from the uninstall entry.
ProductNames NamesOf(const std::string& destination, const std::string& registered) {
    std::string message;
    if (auto project = LoadProjectFile(destination, &message)) {
        return {project->Entry(kProductName), project->Entry(kProgramFolder)};
    }
    return {registered, ""};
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
    const std::string& destination = places.destination;
    const std::string realDestination = platform::RealPath(destination);
    const std::string logFile = destination + "/" + kUninstallLog;

    std::string text;
    if (!realDestination.empty() && report.productName.empty() &&
        platform::KindOf(logFile, platform::LinkRule::Refuse) == platform::FileKind::Missing) {
        // An uninstall stopped between removing its log and itself: the
        // entry is gone too, so all that is left is this program.
        report.logReadable = true;
        report.onlyLeftovers = true;
    } else {
        report.logReadable = !realDestination.empty() && ReadLog(logFile, &text);
        if (!report.logReadable) {
            return report;
        }
    }

    // Outside the destination only what setup makes for this product goes.
    const ProductNames names = NamesOf(destination, report.productName);
    ShortcutFiles ours;
    if (IsPlainName(names.product) && IsPlainName(names.group)) {
        ours = ShortcutFilesOf(places.programsFolder, places.desktopFolder, names.group,
                               names.product);
    } else if (IsPlainName(names.product) && !places.desktopFolder.empty()) {
        ours.desktopLink = places.desktopFolder + "/" + names.product + kShortcutExtension;
    }
    const std::string realPrograms = platform::RealPath(places.programsFolder);
    const bool groupIsOurs = !ours.group.empty() && !realPrograms.empty() && !IsLink(ours.group) &&
                             platform::RealPath(Parent(ours.group)) == realPrograms;
    bool tryGroup = false;
    std::string baseFolder; // made by setup for this destination, removed when empty

    std::set<std::string> foldersToTry; // inside the destination, removed when empty
    // Removed after everything else: the project files, then the log, then
    // this program, so that an uninstall that is stopped can be run again.
    std::vector<std::string> last;
    std::set<std::string> done;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.empty() || !done.insert(line).second || line == destination) {
            continue;
        }
        if (!IsCleanAbsolute(line)) {
            report.leftAlone.push_back(Shown(line));
            continue;
        }
        const std::string parent = Parent(line);
        // Its folder may be gone already (an uninstall stopped half-way):
        // the nearest folder that is there tells where it lies.
        std::string there = parent;
        while (StartsWithFolder(there, destination) &&
               platform::KindOf(there, platform::LinkRule::Refuse) == platform::FileKind::Missing) {
            there = Parent(there);
        }
        const std::string realParent = platform::RealPath(there);
        if (StartsWithFolder(line, destination) &&
            (realParent == realDestination || StartsWithFolder(realParent, realDestination))) {
            if (parent == destination && EndsWith(line, ".prj")) {
                last.push_back(line); // it names the entries outside
            } else if (line != places.uninstallProgram && line != logFile) {
                RemoveInstalledFile(line);
            }
            for (std::string folder = parent; folder != destination; folder = Parent(folder)) {
                foldersToTry.insert(folder);
            }
        } else if (groupIsOurs && (line == ours.programLink || line == ours.uninstallLink)) {
            RemoveInstalledFile(line);
            tryGroup = true;
        } else if (groupIsOurs && line == ours.groupLine) {
            tryGroup = true;
        } else if (!ours.desktopLink.empty() && line == ours.desktopLink) {
            RemoveInstalledFile(line);
        } else if (line == Parent(destination)) {
            baseFolder = line;
        } else if (platform::KindOf(line, platform::LinkRule::Refuse) !=
                   platform::FileKind::Missing) {
            report.leftAlone.push_back(Shown(line)); // somebody else's
        }
    }
    for (auto it = foldersToTry.rbegin(); it != foldersToTry.rend(); ++it) {
        if (!IsLink(*it)) {
            platform::RemoveFolder(*it);
        }
    }
    if (tryGroup) {
        platform::RemoveFolder(ours.group);
    }
    if (!report.productName.empty()) {
        platform::RegistryDeleteKey(std::string(kUninstallKey) + "\\" + report.productName);
    }
    last.push_back(logFile);
    last.push_back(places.uninstallProgram);
    for (const std::string& file : last) {
        if (StartsWithFolder(file, destination) && IsPlainFile(file)) {
            platform::RemoveFile(file);
        }
    }
    report.destinationRemoved = platform::RemoveFolder(destination);
    if (report.destinationRemoved && !baseFolder.empty() && !IsLink(baseFolder)) {
        platform::RemoveFolder(baseFolder);
    }
    return report;
}

} // namespace setup
