#pragma once
// Strict reading of the game's own record files (statistics, the daily board,
// the hall of fame's codes): one record a line, fields apart by single blanks,
// numbers in decimal without signs or leading zeros, nothing else.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace game {

// Each of these files is far below this size; anything larger is not one.
inline constexpr std::size_t kMaxRecordFileBytes = 256 * 1024;

// The lines of a text that ends in a line feed (a last line without one, or
// a carriage return anywhere, makes it refused: empty result, false).
inline bool SplitRecordLines(std::string_view text, std::vector<std::string_view>& lines) {
    lines.clear();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.clear();
            return false;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    for (std::string_view line : lines) {
        if (line.find('\r') != std::string_view::npos ||
            line.find('\0') != std::string_view::npos) {
            lines.clear();
            return false;
        }
    }
    return true;
}

// The record lines between the header line and the line "end" that every
// record file closes with, so a file cut short at a line's end is refused
// too. False (no lines) when the frame is not there.
inline constexpr std::string_view kRecordFileEnd = "end\n";

inline bool SplitRecordFile(std::string_view text, std::string_view header,
                            std::vector<std::string_view>& lines) {
    if (!SplitRecordLines(text, lines) || lines.size() < 2 || lines.front() != header ||
        lines.back() != "end") {
        lines.clear();
        return false;
    }
    lines.pop_back();
    lines.erase(lines.begin());
    return true;
}

inline std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t end = line.find(' ');
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
}

// A number from low to high, written as the writers write it.
inline bool ParseField(std::string_view field, std::int64_t low, std::int64_t high,
                       std::int64_t& value) {
    if (field == "-1") {
        if (low > -1) {
            return false;
        }
        value = -1;
        return true;
    }
    if (field.empty() || field.size() > 19 || (field.size() > 1 && field[0] == '0')) {
        return false;
    }
    for (char c : field) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), parsed);
    if (error != std::errc() || end != field.data() + field.size() || parsed < low ||
        parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

inline bool ParseField(std::string_view field, int low, int high, int& value) {
    std::int64_t wide = 0;
    if (!ParseField(field, low, high, wide)) {
        return false;
    }
    value = static_cast<int>(wide);
    return true;
}

// Reads a record file: false when it is missing, not a regular file or too
// large.
inline bool ReadRecordFile(const std::string& fileName, std::string& text) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadRegularFile(platform::InPlayerFolder(fileName), kMaxRecordFileBytes,
                                   bytes)) {
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace game
