// Text layout and output: lines, word wrap, alignment, end ellipsis, and the
// anti-aliased glyphs blended in the text colour.
#include "platform/DrawText.h"

#include "platform/DeviceContext.h"
#include "platform/Font.h"

#include "FontFace.h"
#include "PixelBuffer.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

using Line = std::u32string;

// UTF-8; a byte that does not start a valid sequence stands for itself
// (Latin-1), so old single-byte texts still show.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Each step consumes at least one byte, so the output never holds more code points than the
    // input has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            length = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            cp = b & 0x07;
        }
        // A sequence is decoded only if its lead byte gives a length and all its bytes lie inside
        // the text; each continuation byte must have the form 10xxxxxx.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                valid = false;
            } else {
                // Example: C3 A9 starts with cp 0x03, then (0x03 << 6) | 0x29 gives 0xE9.
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        // Overlong forms and values above 0x10FFFF are refused. For C0 80 the value 0 is below
        // 0x80, so C0 is kept as itself, and 0x80 then fails as a lead byte too.
        if (valid && length > 1 &&
            (cp < (length == 2   ? 0x80u
                   : length == 3 ? 0x800u
                                 : 0x10000u) ||
             cp > 0x10FFFF)) {
            valid = false;
        }
        if (!valid) {
            // Only one byte is consumed on failure, so the bytes after it are examined again as
            // possible starts.
            out.push_back(b);
            ++i;
        } else {
            out.push_back(cp);
            i += length;
        }
    }
    return out;
}

// An '&' is dropped and the character after it is kept as is: "&File" gives "File", "&&" gives one
// '&', and a lone '&' at the end vanishes.
std::u32string StripPrefixes(const std::u32string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'&') {
            if (i + 1 < text.size()) {
                out.push_back(text[++i]);
            }
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

// Sums the glyph advances without kerning. Glyphs come through the face's cache, so the caller
// must hold the face mutex.
int Width(FontFace& face, const Line& line) {
    int width = 0;
    for (char32_t c : line) {
        width += face.GlyphFor(c).advance;
    }
    return width;
}

// Greedy wrap at blanks; a word wider than the line stays whole.
void Wrap(FontFace& face, const Line& paragraph, int maxWidth, std::vector<Line>& lines) {
    // Each pass of the outer loop emits one line that begins at `start`. The inner loop grows the
    // candidate by one run of blanks plus the following word at a time.
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        std::size_t lastFit = std::u32string::npos;
        while (end < paragraph.size()) {
            // The blanks before a word are counted with it, so the candidate's width includes the
            // gap.
            std::size_t wordEnd = end;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] == U' ') {
                ++wordEnd;
            }
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != U' ') {
                ++wordEnd;
            }
            const Line candidate = paragraph.substr(start, wordEnd - start);
            // A word that would overflow ends the line, but only once something already fits. The
            // first word is always taken, so every pass moves forward.
            if (lastFit != std::u32string::npos && Width(face, candidate) > maxWidth) {
                break;
            }
            lastFit = wordEnd;
            end = wordEnd;
            // A first word that is already too wide becomes a line by itself.
            if (Width(face, candidate) > maxWidth) {
                break;
            }
        }
        // Only an empty paragraph leaves lastFit unset, because `start` is moved past blanks
        // below. It still yields one empty line, so a blank line keeps its height.
        if (lastFit == std::u32string::npos) {
            lines.push_back(Line());
            return;
        }
        Line line = paragraph.substr(start, lastFit - start);
        // Trailing blanks are trimmed so that they count neither in the width nor in the
        // alignment.
        while (!line.empty() && line.back() == U' ') {
            line.pop_back();
        }
        lines.push_back(line);
        // Example: with 10-pixel glyphs and maxWidth 50, "ab cd ef" gives "ab cd" (50 fits, while
        // "ab cd ef" would be 80). The skip below then starts the next line at "ef".
        start = lastFit;
        while (start < paragraph.size() && paragraph[start] == U' ') {
            ++start;
        }
        if (start >= paragraph.size()) {
            return;
        }
    }
}

// Characters are removed from the end until the text plus "..." fits. If nothing fits, the line
// becomes "..." alone, which can still be wider than maxWidth.
void Ellipsize(FontFace& face, Line& line, int maxWidth) {
    if (Width(face, line) <= maxWidth) {
        return;
    }
    const Line dots = U"...";
    const int dotsWidth = Width(face, dots);
    while (!line.empty() && Width(face, line) + dotsWidth > maxWidth) {
        line.pop_back();
    }
    line += dots;
}

// Mixes each channel by alpha with rounding, and leaves the top byte zero. Example: ink 255, dst
// 0, alpha 128 gives (32640 + 127) / 255 = 128.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t ink, unsigned alpha) {
    const unsigned inverse = 255 - alpha;
    auto channel = [&](int shift) {
        const unsigned d = (dst >> shift) & 0xFF;
        const unsigned t = (ink >> shift) & 0xFF;
        return ((t * alpha + d * inverse + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void DrawLine(DeviceContext& dc, PixelBuffer& target, FontFace& face, const Line& line, int x,
              int y, const Rect& clip) {
    const int lineHeight = face.ascent + face.descent;
    const bool mono = target.mono;
    const std::uint32_t ink = ColorToPixel(dc.GetTextColor() & 0xFFFFFFu);
    // In a mono buffer, a text colour whose channel sum is at least 384 (an average of at least
    // 128) draws 1 bits, and a darker one draws 0 bits.
    const std::uint32_t monoInk =
        RedOf(dc.GetTextColor()) + GreenOf(dc.GetTextColor()) + BlueOf(dc.GetTextColor()) >= 384
            ? kMonoOne
            : 0u;
    // In opaque mode the line's box, clipped, is filled with the background colour before any
    // glyph is drawn.
    if (dc.GetBackgroundMode() == BackgroundMode::Opaque) {
        const Rect box{std::max(x, clip.left), std::max(y, clip.top),
                       std::min(x + Width(face, line), clip.right),
                       std::min(y + lineHeight, clip.bottom)};
        dc.FillRect(box, dc.GetBackgroundColor());
    }
    const int baseline = y + face.ascent;
    int pen = x;
    for (char32_t c : line) {
        const Glyph& glyph = face.GlyphFor(c);
        const int gx = pen + glyph.left;
        // `top` counts upward from the baseline, so the bitmap's top row sits at baseline - top.
        const int gy = baseline - glyph.top;
        // The glyph box is cut to the clip. An empty intersection leaves the pixel loops without
        // passes, but the pen still advances.
        const int x0 = std::max(gx, clip.left);
        const int x1 = std::min(gx + glyph.width, clip.right);
        const int y0 = std::max(gy, clip.top);
        const int y1 = std::min(gy + glyph.height, clip.bottom);
        dc.NoteDrawn({x0, y0, x1, y1});
        for (int py = y0; py < y1; ++py) {
            // The pointer is offset by -gx so that coverage[px] reads column px - gx of glyph row
            // py - gy.
            const std::uint8_t* coverage =
                glyph.coverage.data() + static_cast<std::size_t>(py - gy) * glyph.width - gx;
            std::uint32_t* row = target.Row(py);
            for (int px = x0; px < x1; ++px) {
                const unsigned alpha = coverage[px];
                if (alpha == 0) {
                    continue;
                }
                if (mono) {
                    // Mono output sets a pixel only where coverage is at least 128, and leaves
                    // lighter coverage untouched, with no blending.
                    if (alpha >= 128) {
                        row[px] = monoInk;
                    }
                } else {
                    // Full coverage writes the ink directly and skips the blend.
                    row[px] = alpha == 255 ? ink : Blend(row[px], ink, alpha);
                }
            }
        }
        pen += glyph.advance;
    }
}

// Returns null only when no font is selected and the default face failed to open.
std::shared_ptr<FontFace> FaceOf(DeviceContext& dc) {
    if (Font* font = dc.SelectedFont()) {
        return font->Face();
    }
    return FontFace::Default();
}

} // namespace

int DrawText(DeviceContext& dc, std::string_view text, Rect& rect, std::uint32_t flags) {
    const std::shared_ptr<FontFace> face = FaceOf(dc);
    if (!face) {
        return 0;
    }
    // The lock is held through layout and drawing, because Width and DrawLine fill the glyph cache
    // through GlyphFor.
    std::lock_guard lock(face->mutex);
    std::u32string chars = Decode(text);
    // '&' prefixes are processed unless kTextNoPrefix is set.
    if (!(flags & kTextNoPrefix)) {
        chars = StripPrefixes(chars);
    }
    const int lineHeight = face->ascent + face->descent;
    const int rectWidth = rect.right - rect.left;

    std::vector<Line> lines;
    // On a single line, CR and LF are dropped rather than turned into blanks, and nothing wraps.
    if (flags & kTextSingleLine) {
        Line line;
        for (char32_t c : chars) {
            if (c != U'\r' && c != U'\n') {
                line.push_back(c);
            }
        }
        lines.push_back(line);
    } else {
        Line paragraph;
        // A paragraph ends at each LF, and CR is skipped, so CRLF and LF break alike. Wrapping
        // uses the rectangle's width.
        auto flush = [&] {
            if (flags & kTextWordBreak) {
                Wrap(*face, paragraph, rectWidth, lines);
            } else {
                lines.push_back(paragraph);
            }
            paragraph.clear();
        };
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] == U'\r') {
                continue;
            }
            if (chars[i] == U'\n') {
                flush();
                continue;
            }
            paragraph.push_back(chars[i]);
        }
        // The final flush always runs, so `lines` holds at least one line even for empty text
        // before Ellipsize takes the last one.
        flush();
    }
    // Only the last line is shortened.
    if (flags & kTextEndEllipsis) {
        Ellipsize(*face, lines.back(), rectWidth);
    }

    // Every line counts toward the height, including the empty line left by a final LF.
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    // This mode draws nothing: it sets the rectangle to the widest line by the total height and
    // keeps left and top.
    if (flags & kTextCalcRect) {
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, Width(*face, line));
        }
        rect.right = rect.left + widest;
        rect.bottom = rect.top + textHeight;
        return textHeight;
    }

    PixelBuffer* target = dc.Target();
    if (target == nullptr) {
        return 0;
    }
    Rect clip = dc.DrawingArea();
    // Drawing is limited to the rectangle unless kTextNoClip is set; the device's drawing area
    // bounds it in either case.
    if (!(flags & kTextNoClip)) {
        clip = {std::max(clip.left, rect.left), std::max(clip.top, rect.top),
                std::min(clip.right, rect.right), std::min(clip.bottom, rect.bottom)};
    }
    int y = rect.top;
    // Vertical alignment applies only to a single line, and multi-line text always starts at the
    // top. Example: a 30-pixel rectangle with a 16-pixel line centres at top + 7.
    if (flags & kTextSingleLine) {
        if (flags & kTextVCenter) {
            y = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
        } else if (flags & kTextBottom) {
            y = rect.bottom - lineHeight;
        }
    }
    for (const Line& line : lines) {
        const int width = Width(*face, line);
        int x = rect.left;
        if (flags & kTextCenter) {
            // Example: rectWidth 101 and width 40 give left + 30. Text wider than the rectangle
            // gets a negative offset and spills over both sides.
            x = rect.left + (rectWidth - width) / 2;
        } else if (flags & kTextRight) {
            x = rect.right - width;
        }
        // An empty clip skips drawing, but y still advances for each line.
        if (clip.right > clip.left && clip.bottom > clip.top) {
            DrawLine(dc, *target, *face, line, x, y, clip);
        }
        y += lineHeight;
    }
    return textHeight;
}

// Measures the text as one run: no '&' processing, no line splitting, and a height of one line.
Size MeasureText(DeviceContext& dc, std::string_view text) {
    const std::shared_ptr<FontFace> face = FaceOf(dc);
    if (!face) {
        return {};
    }
    std::lock_guard lock(face->mutex);
    return {Width(*face, Decode(text)), face->ascent + face->descent};
}

// Reads only the metric fields and not the glyph cache, so it takes no lock.
TextMetrics GetTextMetrics(DeviceContext& dc) {
    const std::shared_ptr<FontFace> face = FaceOf(dc);
    if (!face) {
        return {};
    }
    return {face->ascent + face->descent, face->ascent, face->descent, face->averageCharWidth};
}

} // namespace platform
