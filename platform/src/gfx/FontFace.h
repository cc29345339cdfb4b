#pragma once
// A loaded font face at one size with its rendered glyphs (internal).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct LogicalFont;

struct Glyph {
    int width = 0; // coverage bitmap size
    int height = 0;
    int left = 0;    // from the pen position to the bitmap's left edge
    int top = 0;     // from the baseline up to the bitmap's top row
    int advance = 0; // pen movement in pixels
    std::vector<std::uint8_t> coverage;
};

struct FontFace {
    ~FontFace();

    // The glyph of a code point; lock `mutex` around the call and the use.
    const Glyph& GlyphFor(char32_t codePoint);

    std::mutex mutex;
    void* face = nullptr; // FT_Face, kept opaque so FreeType stays inside its file
    std::string path;
    bool embolden = false;
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    std::unordered_map<char32_t, Glyph> glyphs;

    static std::shared_ptr<FontFace> Open(const LogicalFont& description);
    // The face a context draws with when no font is selected.
    static std::shared_ptr<FontFace> Default();
};

} // namespace platform
