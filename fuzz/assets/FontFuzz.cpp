// A font image of any content: decoded, measured from its marker row, and
// every byte mapped to a glyph, as the display does with a ".fnt" file.
// Run with -close_fd_mask=2: the decoder writes a diagnostic line for every
// file that is not a PNG.
#include "assets/PngDecoder.h"
#include "display/FontGlyphTable.h"
#include "fuzz/assets/InputFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    assets::DecodedPng image;
    if (!DecodePng(InputFile(data, size), image)) {
        return 0;
    }
    const std::uint8_t* marker = image.pixels.data() + std::size_t(image.height - 1) * image.stride;
    display::FontGlyphTable table;
    MeasureMarkerRow(table, image.width, image.height, [marker](int column) {
        const std::uint8_t* p = marker + column * 3;
        return (p[0] | p[1] | p[2]) != 0;
    });
    if (table.count < 0 || table.count > display::FontGlyphTable::kMaxGlyphs) {
        std::abort();
    }
    long advance = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const int index = display::GlyphIndexForByte(static_cast<unsigned char>(byte));
        if (index >= display::FontGlyphTable::kMaxGlyphs) {
            std::abort();
        }
        if (index >= 0) {
            const display::GlyphRect& glyph = table.glyphs[index];
            if (glyph.width < 0 || glyph.x < 0 || glyph.x + glyph.width > image.width) {
                std::abort();
            }
            advance += glyph.width;
        }
    }
    return advance < 0 ? 1 : 0;
}
