#include "display/SurfaceLayout.h"

#include "assets/Alert.h"
#include "platform/Files.h"
#include "platform/Window.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <string_view>

namespace display {

std::unique_ptr<SurfaceLayout> theSurfaceLayout;

namespace {

// Keys of the file by entry; empty where the file cannot name the entry.
constexpr std::array<std::string_view, SurfaceLayout::kEntries> kKeys = {
    "Primary", "Back",   "Tiles", "Background", "BackgroundScaled",
    "One",     "Scaled", "",      "",           "",
    "",        "",       "",      "",           "",
    "",        "",       "",      "Font",       "Font1",
    "Font2",   "",       ""};

struct ReportLine {
    int index;
    const char* name;
};

constexpr ReportLine kReportLines[] = {
    {0, "Primary"},        {1, "Back"},    {4, "BackgroundScaled"}, {6, "Scaled"},
    {7, "Scaled1"},        {8, "Scaled2"}, {9, "Scaled3"},          {11, "MiscScaled"},
    {13, "ObjectsScaled"}, {14, "Skin"},   {15, "SkinHigh"},        {16, "MenuSkin"},
    {17, "MenuSkinHigh"},  {18, "Font"},   {19, "Font1"},           {20, "Font2"},
};

// A record token is at most 40 characters; a longer run of non-blank
// characters reads as several tokens.
constexpr std::size_t kMaxToken = 40;

bool NextToken(std::FILE* file, std::string& token) {
    token.clear();
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c)) {
        c = std::fgetc(file);
    }
    while (c != EOF && !std::isspace(c)) {
        token.push_back(static_cast<char>(c));
        if (token.size() == kMaxToken) {
            return true;
        }
        c = std::fgetc(file);
    }
    return !token.empty();
}

// A signed decimal at the start of the token, held within 32 bits.
std::optional<std::int32_t> LeadingNumber(const std::string& token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
        value = std::min<long long>(value * 10 + (token[i] - '0'), 1LL << 32);
    }
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

void SurfaceLayout::Read(std::FILE* file) {
    entries = {};
    // A value that is not a number repeats the previous record's value;
    // before the first record that is -1.
    std::int32_t value = -1;
    std::string key;
    std::string text;
    while (NextToken(file, key) && NextToken(file, text)) {
        if (const auto number = LeadingNumber(text)) {
            value = *number;
        }
        for (int i = 0; i < kEntries; ++i) {
            if (!kKeys[i].empty() && kKeys[i] == key) {
                entries[i].preferVideoMemory = value;
            }
        }
    }
}

bool SurfaceLayout::ReadFile(const std::string& path) {
    entries = {};
    // A handful of short records; a larger file is not a layout file, and a
    // device such as /dev/urandom would never end.
    constexpr std::uint64_t kMaxLayoutBytes = 64 * 1024;
    const platform::FilePtr file = platform::OpenRegularFile(path, kMaxLayoutBytes);
    if (!file) {
        return false;
    }
    Read(file.get());
    return true;
}

std::string SurfaceLayout::Report() const {
    std::string text;
    for (const ReportLine& line : kReportLines) {
        const assets::SurfacePlacement& entry = entries[line.index];
        text += entry.preferVideoMemory != 0 ? "HARD/" : "soft/";
        text += entry.inVideoMemory != 0 ? "HARD..." : "soft...";
        text += line.name;
        text += '+';
        text += std::to_string(entry.preferVideoMemory);
        text += '\n';
    }
    return text;
}

void LoadSurfaceLayout() {
    theSurfaceLayout = std::make_unique<SurfaceLayout>();
    if (!theSurfaceLayout->ReadFile(platform::InWorkingFolder("hard.cfg"))) {
        assets::ShowAlert(nullptr, "hard.cfg not found", "ERROR");
    }
}

void ShowSurfaceLayoutReport() {
    if (theSurfaceLayout) {
        assets::ShowAlert(platform::GetMainWindow(), theSurfaceLayout->Report(), "Hard/soft");
    }
}

} // namespace display
