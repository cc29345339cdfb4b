/*
 * Maps text bytes to glyph indices and builds glyph tables from a font image's marker row.
 * GlyphIndexForByte and FontDrawsCharacter decide which glyph a byte uses. MeasureMarkerRow fills
 * one of the three shared tables.
 */
#include "display/FontGlyphTable.h"

#include <cstring>

namespace display {

FontGlyphTable smallFontGlyphs;
FontGlyphTable mediumFontGlyphs;
FontGlyphTable largeFontGlyphs;

int GlyphIndexForByte(unsigned char byte) {
    static constexpr char kPunctuation[] = "/:_!?.()*,;=-+";
    constexpr int kQuestionMark = 66;
    if (byte >= '0' && byte <= '9') {
        return byte - '0';
    }
    if (byte >= 'A' && byte <= 'Z') {
        return 10 + (byte - 'A');
    }
    if (byte >= 'a' && byte <= 'z') {
        return 36 + (byte - 'a');
    }
    // The guard is needed because strchr also matches the terminating null, which would turn byte
    // 0 into index 76.
    if (byte != 0) {
        if (const char* p = std::strchr(kPunctuation, byte)) {
            // The 14 marks take indices 62 to 75, so '?' at position 4 gives 66, the same index as
            // the fallback.
            return 62 + static_cast<int>(p - kPunctuation);
        }
    }
    switch (byte) {
    case 1:
        return 76;
    case 2:
        return 77;
    case 3:
        return 78;
    case ' ':
        return 79;
    case 5:
        return 80;
    case 6:
        return 81;
    case 4:
        return 82;
    case '\n':
        return kGlyphEndOfText;
    default:
        break;
    }
    if (byte >= 0xC8) {
        return kGlyphIcon;
    }
    return kQuestionMark;
}

bool FontDrawsCharacter(unsigned char byte) {
    // "?" is the fallback glyph as well as its own character.
    const int index = GlyphIndexForByte(byte);
    // The space maps to 79, outside 0 to 75, so it is checked on its own.
    return byte == '?' || byte == ' ' || (index >= 0 && index <= 75 && index != 66);
}

void MeasureMarkerRow(FontGlyphTable& table, int width, int height,
                      const std::function<bool(int)>& lit) {
    table.count = 0;
    // All 256 entries are reset, including those past count.
    for (GlyphRect& glyph : table.glyphs) {
        glyph.y = 0;
        glyph.height = height - 1;
    }
    auto add = [&table](int x, int run) {
        if (table.count < FontGlyphTable::kMaxGlyphs) {
            table.glyphs[table.count].x = x;
            table.glyphs[table.count].width = run;
            ++table.count;
        }
    };
    int run = 0;
    for (int c = 0; c < width; ++c) {
        if (lit(c)) {
            ++run;
        } else if (run > 0) {
            // A run ending at unlit column c began at c - run. With lit columns 2 to 4, column 5
            // adds x 2, width 3.
            add(c - run, run);
            run = 0;
        }
    }
    // This flushes a run that reaches the right edge, which no unlit column ends.
    if (run > 0) {
        add(width - run, run);
    }
}

} // namespace display
