#include "platform/DesktopEntry.h"

#include "EscapedText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {
// Values of type string and localestring: control characters and the
// backslash are written as escapes.
std::string EscapeValue(const std::string& text) {
    return detail::EscapeText(text, false);
}
} // namespace

std::string QuoteExecArgument(const std::string& argument) {
    // Arguments with reserved characters go in double quotes, where ", `, $
    // and \ take a backslash; "%" is doubled everywhere (field codes).
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    std::string out = quote ? "\"" : "";
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            out += '\\';
        }
        out += c;
        if (c == '%') {
            out += '%';
        }
    }
    if (quote) {
        out += '"';
    }
    return out;
}

bool WriteDesktopEntry(const std::string& file, const DesktopEntry& entry) {
    std::string text = "[Desktop Entry]\nType=Application\n";
    text += "Name=" + EscapeValue(entry.name) + "\n";
    if (!entry.comment.empty()) {
        text += "Comment=" + EscapeValue(entry.comment) + "\n";
    }
    text += "Exec=" + EscapeValue(QuoteExecArgument(entry.target)) + "\n";
    if (!entry.workingFolder.empty()) {
        text += "Path=" + EscapeValue(entry.workingFolder) + "\n";
    }
    if (!entry.icon.empty()) {
        text += "Icon=" + EscapeValue(entry.icon) + "\n";
    }
    text += "Terminal=false\n";
    if (!entry.categories.empty()) {
        text += "Categories=" + EscapeValue(entry.categories) + "\n";
    }
    if (!entry.keywords.empty()) {
        text += "Keywords=" + EscapeValue(entry.keywords) + "\n";
    }

    // A new file beside the old one, renamed over it: an existing entry (or a
    // symbolic link planted in its place) is replaced, never written through.
    std::string temporary = file + ".new";
    unlink(temporary.c_str());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0755);
    if (fd < 0) {
        return false;
    }
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = fchmod(fd, 0755) == 0 && written;
    written = close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace platform
