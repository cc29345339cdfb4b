#include "platform/Registry.h"

#include "EscapedText.h"

#include "platform/SpecialFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

// The file holds one value a line: key, tab, name, tab, data, each with
// backslash, tab, CR and LF written as \\, \t, \r, \n.
namespace {
constexpr std::size_t kMaxFileSize = 4u << 20;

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

// Lines that do not have three fields are dropped; a file too large to be
// ours reads as empty and is left alone by writers (they fail).
bool Load(std::vector<Value>& values) {
    values.clear();
    std::ifstream in(RegistryFilePath(), std::ios::binary);
    if (!in) {
        return true;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > kMaxFileSize) {
        return false;
    }
    std::istringstream lines(text);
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

bool Save(const std::vector<Value>& values) {
    std::string path = RegistryFilePath();
    std::error_code ignored;
    if (values.empty()) {
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(std::filesystem::path(path).parent_path(), ignored);
        return true;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string text;
    for (const Value& value : values) {
        text += Escape(value.key) + '\t' + Escape(value.name) + '\t' + Escape(value.data) + '\n';
    }
    std::string temporary = path + ".tmp";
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
    return true;
}
} // namespace

std::string RegistryFilePath() {
    return DataHome() + "/registry/registry.txt";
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
