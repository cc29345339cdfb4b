/*
 * Reads and writes the one-line window choice. ReadWindowChoice loads at most 256 bytes of the
 * file in the player folder and hands them to ParseWindowChoice. ParseWindowChoice needs exactly
 * three words and changes choice only when all of them pass. WriteWindowChoice writes the line
 * FormatWindowChoice builds through platform::WriteFileAtomically.
 */
#include "game/WindowChoice.h"

#include "platform/Files.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace game {

namespace {

// A line and its line break, with room to spare.
constexpr std::size_t kMaxChoiceBytes = 256;

// Skips leading blanks, tabs and line breaks, then cuts the next run of other characters off the
// front of text. It is false when only white space is left, and that is how the fourth-word test
// finds trailing text.
bool Word(std::string_view& text, std::string_view& word) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(start);
    // npos is larger than any size, so min clamps it to the end when the word runs to the end of
    // text.
    const std::size_t end = std::min(text.find_first_of(" \t\r\n"), text.size());
    word = text.substr(0, end);
    text.remove_prefix(end);
    return true;
}

bool Side(std::string_view word, int smallest, int& value) {
    int parsed = 0;
    // from_chars allows no leading '+' and no white space, and it must use up the whole word. So
    // "1024x" and "+800" fail, as does any value below smallest or above 16384.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    if (error != std::errc{} || end != word.data() + word.size() || parsed < smallest ||
        parsed > kLargestWindowSide) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace

bool ParseWindowChoice(std::string_view text, WindowChoice& choice) {
    std::string_view mode, width, height, extra;
    // A fourth word makes the line invalid, so "window 800 600 x" fails, while a trailing line
    // break is allowed.
    if (!Word(text, mode) || !Word(text, width) || !Word(text, height) || Word(text, extra)) {
        return false;
    }
    WindowChoice read;
    if (mode == "window") {
        read.windowed = true;
    } else if (mode != "screen") {
        return false;
    }
    if (!Side(width, kSmallestWindowWidth, read.width) ||
        !Side(height, kSmallestWindowHeight, read.height)) {
        return false;
    }
    // read goes to choice only after both sides check out, so any failure leaves choice as it was.
    // For example, "window 1024 768" gives windowed true, width 1024 and height 768.
    choice = read;
    return true;
}

std::string FormatWindowChoice(const WindowChoice& choice) {
    return std::string(choice.windowed ? "window " : "screen ") + std::to_string(choice.width) +
           " " + std::to_string(choice.height) + "\n";
}

bool ReadWindowChoice(WindowChoice& choice) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadRegularFile(platform::InPlayerFolder(kWindowChoiceFile), kMaxChoiceBytes,
                                   bytes)) {
        return false;
    }
    return ParseWindowChoice(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), choice);
}

bool WriteWindowChoice(const WindowChoice& choice) {
    return platform::WriteFileAtomically(platform::InPlayerFolder(kWindowChoiceFile),
                                         FormatWindowChoice(choice));
}

} // namespace game
