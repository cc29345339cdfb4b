#include "shell/NameTyping.h"

#include "display/FontGlyphTable.h"

namespace shell {

NameKey TypeNameCharacter(char* buffer, int& length, unsigned char ch) {
    if (buffer[0] == 0) {
        length = 0;
    }
    if (length < 0 || length > kMaxNameLength) {
        length = 0;
    }
    switch (ch) {
    case 8:
        length -= 1;
        if (length >= 0) {
            buffer[length] = '_';
            buffer[length + 1] = 0;
        } else {
            length = 0;
            buffer[0] = '_';
            buffer[1] = 0;
        }
        return NameKey::Typed;
    case 13:
        buffer[length] = 0;
        return NameKey::Enter;
    default:
        // The name is drawn with the bitmap fonts: a character they cannot
        // draw (an accented letter, a tab) would show as a blank or a "?".
        if (!display::FontDrawsCharacter(ch)) {
            return NameKey::Typed;
        }
        if (length >= kMaxNameLength) {
            return NameKey::Typed;
        }
        buffer[length] = static_cast<char>(ch);
        buffer[length + 1] = '_';
        buffer[length + 2] = 0;
        length += 1;
        return NameKey::Typed;
    }
}

} // namespace shell
