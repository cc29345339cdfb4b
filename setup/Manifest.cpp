#include "setup/Manifest.h"

#include "setup/ProjectFile.h"

#include "platform/Files.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>

namespace setup {

namespace {
constexpr std::size_t kMaxManifestSize = 4u << 20;
constexpr std::size_t kMaxPathLength = 4000;

// The line as it can be shown in a message: control characters as "?",
// and no longer than a screen line.
std::string Shown(const std::string& line) {
    std::string shown;
    for (char c : line.substr(0, 200)) {
        auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return line.size() > 200 ? shown + "..." : shown;
}

// Every part a plain name, every folder on the way a real folder, the file
// a plain file: no link is followed, so a link anywhere refuses. When gone
// is allowed, a path that stops at a missing part passes too.
bool IsPackageFile(const std::string& packageFolder, const std::string& relative, bool gone) {
    if (relative.empty() || relative.size() > kMaxPathLength || relative.front() == '/') {
        return false;
    }
    std::string path = packageFolder;
    bool missing = false; // a part was missing: the rest is only named
    std::size_t start = 0;
    while (true) {
        std::size_t slash = relative.find('/', start);
        std::string part =
            relative.substr(start, slash == std::string::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos ||
            !IsPlainName(part)) {
            return false;
        }
        if (!missing) {
            path += "/" + part;
            const platform::FileKind kind = platform::KindOf(path, platform::LinkRule::Refuse);
            const platform::FileKind wanted = slash == std::string::npos
                                                  ? platform::FileKind::Regular
                                                  : platform::FileKind::Folder;
            missing = gone && kind == platform::FileKind::Missing;
            if (kind != wanted && !missing) {
                return false;
            }
        }
        if (slash == std::string::npos) {
            return true;
        }
        start = slash + 1;
    }
}
} // namespace

std::optional<Manifest> LoadManifest(const std::string& packageFolder, std::string* message,
                                     bool filesMayBeGone) {
    std::string file = packageFolder + "/" + kManifestName;
    // A plain file, not a link; opened before it is looked at.
    const platform::FilePtr in = platform::OpenRegularFile(
        file, std::numeric_limits<std::uint64_t>::max(), platform::LinkRule::Refuse);
    if (!in) {
        *message = "This folder holds no package manifest (\"" + std::string(kManifestName) +
                   "\"), so setup cannot tell the package's files from others in " + packageFolder +
                   ". Setup ends without changes.";
        return std::nullopt;
    }
    std::string text;
    text.resize(kMaxManifestSize + 1);
    text.resize(std::fread(text.data(), 1, text.size(), in.get()));
    if (text.size() > kMaxManifestSize) {
        *message = "The package manifest " + file + " is too large. Setup ends without changes.";
        return std::nullopt;
    }
    Manifest manifest;
    std::set<std::string> seen;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (line == kManifestName || line == kInstalledMarkName ||
            !IsPackageFile(packageFolder, line, filesMayBeGone)) {
            *message = "The package manifest names \"" + Shown(line) +
                       "\", which is not a file inside the package folder. Setup ends "
                       "without changes.";
            return std::nullopt;
        }
        if (seen.insert(line).second) {
            manifest.files.push_back(line);
        }
    }
    return manifest;
}

} // namespace setup
