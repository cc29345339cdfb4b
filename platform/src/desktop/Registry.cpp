#include "platform/Registry.h"

#include "EscapedText.h"

#include "platform/Files.h"
#include "platform/SpecialFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace platform {

// The file holds one value a line: key, tab, name, tab, data, each with
// backslash, tab, CR and LF written as \\, \t, \r, \n.
namespace {
constexpr std::size_t kMaxFileSize = 4u << 20;
// The installer's own folder in the user's data folder.
constexpr const char* kFolder = "dravolin";

struct Value {
    std::string key;
    std::string name;
    std::string data;
};

std::string Escape(const std::string& text) {
    return detail::EscapeText(text, true);
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The file of earlier versions, in a folder whose name said nothing of who
// kept it. It is still read while the new file does not exist, so an
// installation made then can be uninstalled; the first write moves it.
std::string OldFilePath() {
    return DataHome() + "/registry/registry.txt";
}

// Lines that do not have three fields are dropped. A file that is not a
// regular file of a size ours can have (a folder, a device, a FIFO, a huge
// file) reads as empty and is left alone by writers (they fail):
// RegistryProblem says why.
bool Load(std::vector<Value>& values) {
    values.clear();
    std::string path = RegistryFilePath();
    if (KindOf(path) == FileKind::Missing) {
        path = OldFilePath();
        if (KindOf(path) != FileKind::Regular) {
            return true;
        }
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(path, kMaxFileSize, bytes)) {
        return false;
    }
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t first = line.find('\t');
        std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        values.push_back({Unescape(line.substr(0, first)),
                          Unescape(line.substr(first + 1, second - first - 1)),
                          Unescape(line.substr(second + 1))});
    }
    return true;
}

// The file of earlier versions goes once the new one holds what it held.
void RemoveOldFile() {
    const std::string old = OldFilePath();
    if (KindOf(old, LinkRule::Refuse) == FileKind::Regular) {
        RemoveFile(old);
        RemoveFolder(ParentFolder(old));
    }
}

bool Save(const std::vector<Value>& values) {
    std::string path = RegistryFilePath();
    std::string temporary = path + ".tmp";
    std::error_code ignored;
    if (values.empty()) {
        // A temporary file a killed writer left goes too, or the folder stays.
        std::filesystem::remove(temporary, ignored);
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(std::filesystem::path(path).parent_path(), ignored);
        RemoveOldFile();
        return true;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string text;
    for (const Value& value : values) {
        text += Escape(value.key) + '\t' + Escape(value.name) + '\t' + Escape(value.data) + '\n';
    }
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = fsync(fd) == 0 && written;
    written = close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    RemoveOldFile();
    return true;
}
} // namespace

std::string RegistryFilePath() {
    return DataHome() + "/" + kFolder + "/registry.txt";
}

std::string RegistryProblem() {
    std::string path = RegistryFilePath();
    FileKind kind = KindOf(path);
    if (kind == FileKind::Missing) {
        path = OldFilePath();
        kind = KindOf(path);
        if (kind != FileKind::Regular) {
            return {}; // not there yet; an old folder of that name is not ours
        }
    }
    if (kind == FileKind::Folder) {
        return "The registry file " + path + " is a folder.";
    }
    if (kind != FileKind::Regular) {
        return "The registry file " + path +
               " is not a regular file (a device, a pipe or a socket).";
    }
    std::vector<std::uint8_t> bytes;
    errno = 0;
    if (!ReadRegularFile(path, kMaxFileSize, bytes)) {
        if (errno != 0) {
            return "The registry file " + path + " cannot be read: " + std::strerror(errno) + ".";
        }
        return "The registry file " + path + " is larger than " +
               std::to_string(kMaxFileSize >> 20) + " MB, far more than it can hold.";
    }
    return {};
}

std::optional<std::string> RegistryRead(const std::string& key, const std::string& name) {
    std::vector<Value> values;
    Load(values);
    for (const Value& value : values) {
        if (SameIgnoringCase(value.key, key) && SameIgnoringCase(value.name, name)) {
            return value.data;
        }
    }
    return std::nullopt;
}

bool RegistryWrite(const std::string& key, const RegistryValues& newValues) {
    std::vector<Value> values;
    if (!Load(values)) {
        return false;
    }
    for (const auto& entry : newValues) {
        // A named pair, not a structured binding: clang (the fuzz build)
        // does not let a lambda capture a binding yet.
        const auto& name = entry.first;
        const auto& data = entry.second;
        auto same = std::find_if(values.begin(), values.end(), [&](const Value& value) {
            return SameIgnoringCase(value.key, key) && SameIgnoringCase(value.name, name);
        });
        if (same != values.end()) {
            same->data = data;
        } else {
            values.push_back({key, name, data});
        }
    }
    return Save(values);
}

bool RegistryDeleteKey(const std::string& key) {
    std::vector<Value> values;
    if (!Load(values)) {
        return false;
    }
    std::erase_if(values, [&](const Value& value) { return SameIgnoringCase(value.key, key); });
    return Save(values);
}

std::vector<std::string> RegistrySubkeys(const std::string& key) {
    std::vector<Value> values;
    Load(values);
    std::vector<std::string> names;
    std::string prefix = key + "\\";
    for (const Value& value : values) {
        if (value.key.size() <= prefix.size() ||
            !SameIgnoringCase(value.key.substr(0, prefix.size()), prefix)) {
            continue;
        }
        std::string rest = value.key.substr(prefix.size());
        if (rest.find('\\') == std::string::npos &&
            std::find(names.begin(), names.end(), rest) == names.end()) {
            names.push_back(rest);
        }
    }
    return names;
}

} // namespace platform
