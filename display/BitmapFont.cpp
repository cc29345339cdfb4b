/*
 * Measures the three bitmap fonts and draws text from them. MeasureFont resets a glyph table and
 * hands MeasureMarkerRow a test of whether a pixel on the font image's bottom row is lit.
 * DrawFontText walks a string byte by byte, maps each byte to a glyph index, and blits that
 * glyph's rectangle from whichever font image is on show. Glyph tables must be filled before
 * drawing, because drawing only reads them. The advance is the sum of glyph widths plus icon gaps,
 * so measuring and drawing answer the same number.
 */
#include "display/BitmapFont.h"

#include "display/Blit.h"
#include "display/DisplayDevice.h"
#include "game/Globals.h"
#include "platform/DeviceContext.h"

#include <cstring>
#include <string>

namespace display {

bool MeasureFont(FontGlyphTable& table, platform::Surface* font, int width, int height) {
    // Every glyph starts at the top row and spans all but the last row, which holds the markers.
    // The reset comes before the null checks, so a missing or unreadable font still leaves a table
    // with a count of 0.
    table.count = 0;
    for (GlyphRect& glyph : table.glyphs) {
        glyph.y = 0;
        glyph.height = height - 1;
    }
    if (font == nullptr) {
        return true;
    }
    std::unique_ptr<platform::DeviceContext> dc;
    // A surface whose device context can't be had is treated like a missing one: the table keeps
    // the reset values, and the call still answers true.
    if (font->GetDC(dc) != platform::kOk || !dc) {
        return true;
    }
    const int markerRow = height - 1;
    // Any colour other than black marks a glyph column. A read that comes back as kInvalidColor
    // also counts as unmarked.
    MeasureMarkerRow(table, width, height, [&dc, markerRow](int column) {
        const platform::Color colour = dc->GetPixel(column, markerRow);
        return colour != platform::Rgb(0, 0, 0) && colour != platform::kInvalidColor;
    });
    return true;
}

namespace {

// Picks the image that text is drawn from: the screen-sized copy when one exists, else the loaded
// font. No display or an unknown image number gives null, and DrawFontText then only measures.
platform::Surface* FontImage(int image) {
    if (!theDisplay) {
        return nullptr;
    }
    // The tables describe the copy grown to the screen when there is one.
    auto shown = [](const std::unique_ptr<platform::Surface>& scaled,
                    const std::unique_ptr<platform::Surface>& own) {
        return scaled ? scaled.get() : own.get();
    };
    switch (image) {
    case kSmallFont:
        return shown(theDisplay->smallFontScaled, theDisplay->smallFont);
    case kMediumFont:
        return shown(theDisplay->mediumFontScaled, theDisplay->mediumFont);
    case kLargeFont:
        return shown(theDisplay->largeFontScaled, theDisplay->largeFont);
    default:
        return nullptr;
    }
}

} // namespace

int DrawFontText(platform::Surface* destination, const FontGlyphTable& table, char* text, int x,
                 int y, bool markFirst, bool highlight, int measureOnly, int rightEdge, int image) {
    if (x < 0 || y < 0 || text == nullptr) {
        return 0;
    }
    // This writes into the caller's buffer. The first character is replaced by the mark byte, not
    // prefixed, so the advance still covers the same number of glyphs.
    if (markFirst && text[0] != '\0') {
        text[0] = highlight ? 2 : 1;
    }
    platform::Surface* font = FontImage(image);
    int advance = 0;
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const int index = GlyphIndexForByte(byte);
        if (index == kGlyphEndOfText) {
            break;
        }
        // Icon bytes draw nothing here, but they leave a gap of game::iconWidth pixels in the
        // advance.
        if (index == kGlyphIcon) {
            advance += game::iconWidth;
            continue;
        }
        const GlyphRect& glyph = table.glyphs[index];
        int left = x + advance;
        // Byte 3 with a right edge is placed from that edge instead of from the running advance.
        // With x = 10, rightEdge = 200 and a glyph height of 16, it lands at 10 - 16 + 200 - 5 =
        // 189. Its width is still added to the advance.
        if (byte == 3 && rightEdge >= 1) {
            left = x - glyph.height + rightEdge - 5;
        }
        // A null font or a glyph with no size is not blitted, but its width still counts toward
        // the advance.
        if (measureOnly == 0 && font != nullptr && glyph.width > 0 && glyph.height > 0) {
            const platform::Rect target{left, y, left + glyph.width, y + glyph.height};
            const platform::Rect source{glyph.x, glyph.y, glyph.x + glyph.width,
                                        glyph.y + glyph.height};
            BlitSurface(destination, &target, font, &source,
                        platform::kBlitWait | platform::kBlitSourceKey, nullptr);
        }
        advance += glyph.width;
    }
    return advance;
}

int DrawFontText(platform::Surface* destination, const FontGlyphTable& table, std::string_view text,
                 int x, int y, int image, bool measureOnly) {
    // The overload below may write into its text, so the view is first copied into a writable,
    // null-terminated buffer.
    std::string copy(text);
    return DrawFontText(destination, table, copy.data(), x, y, false, false, measureOnly ? 1 : 0, 0,
                        image);
}

int TextHeight(const FontGlyphTable& table, const char* /*text*/) {
    return table.count >= 1 ? table.glyphs[0].height : 0;
}

} // namespace display
