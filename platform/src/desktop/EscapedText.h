#pragma once
// The backslash escapes the desktop's text files share (desktop entries, the
// registry file): "\\", "\t", "\n" and "\r".
#include <string>

namespace platform::detail {

// The other control characters are kept, or dropped when a format has no
// place for them.
inline std::string EscapeText(const std::string& text, bool keepOtherControls) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (keepOtherControls || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) {
                out += c;
            }
            break;
        }
    }
    return out;
}

} // namespace platform::detail
