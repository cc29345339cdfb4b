#pragma once
// Fonts for device contexts. A logical description (face, height, weight) is
// matched by fontconfig against the fonts of the machine (Arial comes out as
// Liberation Sans, Verdana as DejaVu Sans, any face the machine lacks as its
// default sans) and rendered anti-aliased by FreeType.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class DeviceContext;
struct FontFace;

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

struct LogicalFont {
    // Positive: cell height (ascent + descent) in pixels; negative: the
    // character height (em size); 0: a default of 16.
    int height = 0;
    int weight = kFontWeightNormal;
    bool italic = false;
    std::string face;
};

struct TextMetrics {
    int height = 0; // ascent + descent: the line height
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
};

class Font {
public:
    explicit Font(std::shared_ptr<FontFace> face);
    ~Font(); // a context it is selected into falls back to the default font
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TextMetrics Metrics() const;
    // The font file fontconfig chose.
    std::string FilePath() const;

    // Internal.
    const std::shared_ptr<FontFace>& Face() const { return face; }
    void AddUser(DeviceContext* dc);
    void RemoveUser(DeviceContext* dc);

private:
    std::shared_ptr<FontFace> face;
    std::mutex usersMutex;
    std::vector<DeviceContext*> users;
};

// nullptr when no font file can be found or loaded.
std::unique_ptr<Font> CreateFont(const LogicalFont& description);

} // namespace platform
