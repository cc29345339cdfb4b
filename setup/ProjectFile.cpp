/*
 * Finds and parses the project file of a package folder. LoadProjectFile takes the lexically
 * smallest path among the plain files ending in ".prj" and reads at most 8 MiB of it. Parse splits
 * the bytes into pieces and drops the header and the comment lines that the header counts.
 * MissingEntry and CheckProjectNames then refuse a file that is too short or whose file-naming
 * entries are not plain names. The helpers below them check or clean other entries for the callers
 * that use them.
 */
#include "setup/ProjectFile.h"

#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace setup {

namespace {
constexpr std::size_t kMaxFileSize = 8u << 20;
// Has(38) needs at least 39 entries, so the first missing required index is simply the entry
// count.
constexpr int kLastRequired = 38;

// Reads the text the way the file was always read: in pieces of at most
// kMaxEntryLength bytes, each ending at a line feed or where the piece is
// full; a piece's text then ends at its first CR, LF or NUL.
std::vector<std::string> Pieces(const std::string& bytes) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        // A 1500-byte line with no line feed gives two pieces: its first 998 bytes, then the
        // remaining 502.
        while (end < bytes.size() && end - at < kMaxEntryLength) {
            // The post-increment keeps the line feed inside the piece; the erase below cuts it off
            // together with anything after a CR or NUL.
            if (bytes[end++] == '\n') {
                break;
            }
        }
        std::string piece = bytes.substr(at, end - at);
        // The length 3 is needed because the const char* constructor would stop at the NUL and
        // leave only "\r\n" to search for.
        piece.erase(std::min(piece.find_first_of(std::string("\r\n\0", 3)), piece.size()));
        pieces.push_back(std::move(piece));
        at = end;
    }
    return pieces;
}

// The second of the two numbers on the first line, or 0.
long CommentCount(const std::string& firstLine) {
    const char* text = firstLine.c_str();
    char* end = nullptr;
    // Reset so that the ERANGE check below sees an overflow from either strtol call, not an old
    // errno.
    errno = 0;
    std::strtol(text, &end, 10);
    if (end == text) {
        return 0;
    }
    const char* second = end;
    // "12 3" gives 3; a missing, overflowing or negative second number gives 0, so nothing is
    // skipped.
    long count = std::strtol(second, &end, 10);
    if (end == second || errno == ERANGE || count < 0) {
        return 0;
    }
    return count;
}

// "NAME.prj" with a NAME: a name that only starts with a dot, such as
// ".prj", is a hidden file without an extension.
bool HasProjectExtension(std::string_view name) {
    constexpr std::string_view kExtension = ".prj";
    return name.size() > kExtension.size() && name.ends_with(kExtension);
}
} // namespace

ProjectFile ProjectFile::Parse(const std::string& bytes) {
    ProjectFile project;
    std::vector<std::string> pieces = Pieces(bytes);
    if (pieces.empty()) {
        return project;
    }
    long skip = CommentCount(pieces.front());
    // The first piece is only the header and is never an entry. Empty pieces are passed over
    // before the skip count is used, so blank lines never count as comments. For example, "1
    // 2\n\nA\nB\nC" skips A and B, and C becomes entry 0.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].empty()) {
            continue;
        }
        if (skip > 0) {
            --skip;
            continue;
        }
        project.entries_.push_back(std::move(pieces[i]));
    }
    return project;
}

const std::string& ProjectFile::Entry(int index) const {
    // A static, so the reference returned for a missing entry stays valid after the call.
    static const std::string kNone;
    return Has(index) ? entries_[static_cast<std::size_t>(index)] : kNone;
}

std::optional<int> ProjectFile::MissingEntry() const {
    if (!Has(kLastRequired)) {
        // A file with 20 entries reports entry 20 as missing.
        return static_cast<int>(entries_.size());
    }
    if (!Has(kMainProgram)) {
        return kMainProgram;
    }
    return std::nullopt;
}

std::string FileNamePart(const std::string& entry) {
    std::size_t slash = entry.find_last_of("\\/");
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

std::string CategoryList(const std::string& entry) {
    std::string list;
    std::size_t start = 0;
    // Using <= keeps the item after the last ';'. "Game;Foo Bar;;Puzzle" gives "Game;Puzzle;".
    while (start <= entry.size()) {
        std::size_t end = std::min(entry.find(';', start), entry.size());
        std::string item = entry.substr(start, end - start);
        bool name = !item.empty() && std::all_of(item.begin(), item.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        });
        if (name) {
            list += item + ";";
        }
        start = end + 1;
    }
    return list;
}

std::string RelativePlainPath(const std::string& entry) {
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = entry.find('/', start);
        // At the last part, slash is npos, so the length wraps and substr takes the rest. An empty
        // entry or a leading "/" makes an empty part and returns "".
        if (!IsPlainName(entry.substr(start, slash - start))) {
            return {};
        }
        if (slash == std::string::npos) {
            return entry;
        }
        start = slash + 1;
    }
}

std::string CheckProjectNames(const ProjectFile& project) {
    struct Named {
        int entry;
        std::string value;
        const char* what;
    };
    const Named names[] = {
        {kProductName, project.Entry(kProductName), "product name"},
        {kProgramFolder, project.Entry(kProgramFolder), "program folder name"},
        {kMainProgram, FileNamePart(project.Entry(kMainProgram)), "main program name"},
    };
    for (const Named& named : names) {
        if (!IsPlainName(named.value)) {
            return "The project file's " + std::string(named.what) + " (entry " +
                   std::to_string(named.entry) +
                   ") cannot be used as a file name: it is empty, \".\" or \"..\", or "
                   "holds \"/\", \"\\\" or a control character.";
        }
    }
    return {};
}

std::optional<ProjectFile> LoadProjectFile(const std::string& packageFolder, std::string* message) {
    std::vector<std::string> candidates;
    for (const std::string& entry : platform::FolderEntries(packageFolder)) {
        if (HasProjectExtension(platform::FileNameOf(entry)) &&
            platform::KindOf(entry) == platform::FileKind::Regular) {
            candidates.push_back(entry);
        }
    }
    if (candidates.empty()) {
        *message = "No project file (\"*.prj\") was found in the folder " + packageFolder +
                   ". Setup ends without changes.";
        return std::nullopt;
    }
    // Sorted as whole path strings, so the choice does not depend on the order that FolderEntries
    // returns.
    const std::string file = *std::min_element(candidates.begin(), candidates.end());
    // Opened before it is looked at: what was a plain file a moment ago
    // may have been swapped for a FIFO.
    std::vector<std::uint8_t> content;
    if (!platform::ReadRegularFile(file, kMaxFileSize, content)) {
        *message = "The project file " + file +
                   " cannot be read or is too large. Setup ends without changes.";
        return std::nullopt;
    }
    ProjectFile project = ProjectFile::Parse(std::string(content.begin(), content.end()));
    if (auto missing = project.MissingEntry()) {
        *message = "The project file " + file + " has no entry " + std::to_string(*missing) +
                   ". Setup ends without changes.";
        return std::nullopt;
    }
    if (std::string names = CheckProjectNames(project); !names.empty()) {
        *message = names + " (" + file + ") Setup ends without changes.";
        return std::nullopt;
    }
    return project;
}

} // namespace setup
