/*
 * Wraps a C FILE opened through platform::OpenRegularFile and counts down a byte budget in left,
 * so every read goes through Get and Unget and stops at maxBytes. ReadInt follows "%d" scanning
 * with a sticky failed flag and records whether a failure was an overflow (damaged) or a non-digit
 * (notANumber). The line readers draw on the same budget.
 */
#include "game/TextScanner.h"

#include <cctype>
#include <climits>

namespace game {

TextScanner::TextScanner(const std::string& path, std::uint64_t maxBytes)
    : fileHolder(platform::OpenRegularFile(path, maxBytes)), left(maxBytes) {
    // file stays null when the open failed, and every reader checks it before touching the stream.
    file = fileHolder.get();
}

int TextScanner::Get() {
    if (left == 0) {
        return EOF;
    }
    const int c = std::getc(file);
    if (c != EOF) {
        --left;
    }
    return c;
}

void TextScanner::Unget(int c) {
    // left grows back only when ungetc succeeded, so a refused push-back does not give the budget
    // a byte it never returns.
    if (c != EOF && std::ungetc(c, file) != EOF) {
        ++left;
    }
}

bool TextScanner::AtEnd() const {
    return file == nullptr || left == 0 || std::feof(file);
}

bool TextScanner::ReadInt(int& value) {
    if (!file || failed) {
        return false;
    }
    int c;
    do {
        c = Get();
    } while (c != EOF && std::isspace(c));
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = Get();
    }
    if (c == EOF || !std::isdigit(c)) {
        Unget(c);
        // EOF here is a plain end of input, not a foreign file, so only a real character sets
        // notANumber.
        notANumber = c != EOF;
        failed = true;
        return false;
    }
    long long number = 0;
    while (c != EOF && std::isdigit(c)) {
        // Digits stop adding up once past INT_MAX + 1, which keeps number inside long long for any
        // count of digits while it still exceeds INT_MAX. Allowing INT_MAX + 1 lets "-2147483648"
        // pass as INT_MIN after negation.
        if (number <= static_cast<long long>(INT_MAX) + 1) {
            number = number * 10 + (c - '0');
        }
        c = Get();
    }
    Unget(c);
    if (negative) {
        number = -number;
    }
    if (number > INT_MAX || number < INT_MIN) {
        failed = true;
        damaged = true;
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

int TextScanner::ReadChar() {
    return file ? Get() : EOF;
}

bool TextScanner::ReadLine(std::string& text, std::size_t maxChars) {
    if (!file) {
        return false;
    }
    std::string line;
    while (line.size() < maxChars) {
        int c = Get();
        if (c == EOF) {
            break;
        }
        line.push_back(static_cast<char>(c));
        if (c == '\n') {
            break;
        }
    }
    if (line.empty()) {
        return false;
    }
    text = std::move(line);
    return true;
}

bool TextScanner::ReadRestOfLine(std::string& text, std::size_t keepChars) {
    if (!file) {
        return false;
    }
    std::string line;
    int c;
    bool any = false;
    while ((c = Get()) != EOF && c != '\n') {
        any = true;
        if (line.size() < keepChars) {
            line.push_back(static_cast<char>(c));
        }
    }
    // The line feed is pushed back for the caller to read and counts as a line, so an empty line
    // still returns true with empty text.
    if (c == '\n') {
        Unget(c);
        any = true;
    }
    if (!any) {
        return false;
    }
    text = std::move(line);
    return true;
}

void TextScanner::SkipIf(char c) {
    if (!file) {
        return;
    }
    int next = Get();
    if (next != c) {
        Unget(next);
    }
}

std::string CutAtLineEnd(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace game
