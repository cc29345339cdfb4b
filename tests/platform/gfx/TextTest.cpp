// Fonts and DrawText.
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/DrawText.h"
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWhite = Rgb(255, 255, 255);

struct Canvas {
    // The bitmap starts black; the measuring test expects Ink() to be empty before any drawing.
    // White text with a transparent background changes only the glyph pixels.
    Canvas(int w, int h) : bitmap(CreateCompatibleBitmap(nullptr, w, h)), dc(CreateMemoryDC()) {
        dc->SelectBitmap(bitmap.get());
        dc->SetTextColor(kWhite);
        dc->SetBackgroundMode(BackgroundMode::Transparent);
    }
    // The bounding box of every non-black pixel, empty when there is none.
    Rect Ink() const {
        // The box starts past any coordinate, at 1 << 20, with right and bottom at -1. A single
        // ink pixel at (5, 7) yields {5, 7, 6, 8}. If no pixel is found, right stays negative and
        // an empty Rect is returned.
        Rect box{1 << 20, 1 << 20, -1, -1};
        const Size s = dc->TargetSize();
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                if (dc->GetPixel(x, y) != kBlack) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                }
            }
        }
        return box.right < 0 ? Rect{} : box;
    }
    // Compares over this canvas's size, so `other` must be at least as large.
    bool SamePixels(const Canvas& other) const {
        const Size s = dc->TargetSize();
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                if (dc->GetPixel(x, y) != other.dc->GetPixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<DeviceContext> dc;
};

// The 12-pixel bold label font that most of the text tests select.
std::unique_ptr<Font> Label() {
    return CreateFont({12, kFontWeightBold, false, "Arial"});
}

TEST(Fonts, FacesAreMatchedAndSizedByCellHeight) {
    struct Case {
        LogicalFont description;
        const char* fileContains;
    };
    // find("") always returns 0, so the unknown face only checks that some font is returned and
    // has the requested cell height, whatever its file.
    const Case cases[] = {
        {{12, kFontWeightBold, false, "Arial"}, "LiberationSans-Bold"},
        {{18, kFontWeightBold, false, "Arial"}, "LiberationSans-Bold"},
        {{12, kFontWeightNormal, false, "Verdana"}, "DejaVuSans"},
        {{12, kFontWeightNormal, false, "No Such Face At All"}, ""},
    };
    for (const Case& c : cases) {
        auto font = CreateFont(c.description);
        ASSERT_NE(font, nullptr) << c.description.face;
        EXPECT_NE(font->FilePath().find(c.fileContains), std::string::npos) << font->FilePath();
        const TextMetrics m = font->Metrics();
        EXPECT_EQ(m.height, c.description.height) << c.description.face;
        EXPECT_EQ(m.ascent + m.descent, m.height);
        EXPECT_GT(m.averageCharWidth, 0);
    }
    auto verdanaBold = CreateFont({12, kFontWeightBold, false, "Verdana"});
    ASSERT_NE(verdanaBold, nullptr);
    // Asking for bold in the second family picks that family's bold file.
    EXPECT_NE(verdanaBold->FilePath().find("DejaVuSans-Bold"), std::string::npos);
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    Canvas c(200, 100);
    auto font = Label();
    ScopedFont selected(*c.dc, font.get());
    const int line = font->Metrics().height;

    Rect single{10, 20, 15, 25};
    // With kTextCalcRect the call returns the text's height and moves only right and bottom. left
    // and top stay 10 and 20, and the Ink check at 572 shows nothing was drawn.
    EXPECT_EQ(DrawText(*c.dc, "Play again", single,
                       kTextCalcRect | kTextSingleLine | kTextVCenter | kTextNoPrefix),
              line);
    EXPECT_EQ(single.left, 10);
    EXPECT_EQ(single.top, 20);
    EXPECT_EQ(single.Width(), MeasureText(*c.dc, "Play again").width);
    EXPECT_GT(single.Width(), 30);
    EXPECT_EQ(single.Height(), line);
    EXPECT_TRUE(c.Ink().IsEmpty());

    // Word wrap: each word on its own line in a narrow rectangle.
    const int word = MeasureText(*c.dc, "wwww").width;
    Rect wrapped{0, 0, word + 2, 0};
    // One word fits within word + 2 but two words and a space do not, so there are three lines.
    // The width comes back as the widest line, word, not the box's word + 2.
    EXPECT_EQ(DrawText(*c.dc, "wwww wwww wwww", wrapped, kTextCalcRect | kTextWordBreak), 3 * line);
    EXPECT_EQ(wrapped.Height(), 3 * line);
    EXPECT_EQ(wrapped.Width(), word);

    // A blank measures as its advance; the empty text as nothing wide.
    Rect blank{5, 5, 5, 5};
    DrawText(*c.dc, " ", blank, kTextCalcRect | kTextSingleLine);
    EXPECT_GT(blank.Width(), 0);
    Rect empty{5, 5, 50, 50};
    // The rectangle starts 45 wide, and measuring empty text shrinks it to width 0.
    DrawText(*c.dc, "", empty, kTextCalcRect | kTextSingleLine);
    EXPECT_EQ(empty.Width(), 0);
}

TEST(DrawText, SingleLineIsClippedToItsRectangle) {
    Canvas c(200, 60);
    auto font = Label();
    ScopedFont selected(*c.dc, font.get());
    Rect r{20, 10, 60, 40};
    const std::string text = "A caption much longer than its box";
    // The box is 40 wide and 30 tall, far narrower than the caption.
    ASSERT_GT(DrawText(*c.dc, text, r, kTextSingleLine | kTextVCenter | kTextNoPrefix), 0);
    const Rect ink = c.Ink();
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 60);
    EXPECT_LE(ink.bottom, 40);
    // Ink reaching within 2 columns of the right edge shows the line is cut there, not wrapped or
    // shortened.
    EXPECT_GE(ink.right, 58); // the text runs to the edge and is cut there
    // Vertically centred: the line's box sits in the middle of the 30 rows
    // (a descender may reach a row below the cell).
    const int top = 10 + (30 - font->Metrics().height) / 2;
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.bottom, top + font->Metrics().height + 1);
}

TEST(DrawText, EndEllipsisShortensAnOverlongLine) {
    auto font = Label();
    const std::string text = "Options and settings";
    const std::uint32_t flags = kTextSingleLine | kTextVCenter | kTextNoPrefix | kTextCenter;
    Canvas withEllipsis(120, 30);
    ScopedFont a(*withEllipsis.dc, font.get());
    // Half the full width, so the whole text cannot fit.
    const int width = MeasureText(*withEllipsis.dc, text).width / 2;
    Rect r{10, 0, 10 + width, 30};
    DrawText(*withEllipsis.dc, text, r, flags | kTextEndEllipsis);

    // The longest start of the text that fits with "..." after it.
    std::string expected = "...";
    // Counts bytes, which are characters here because the text is plain ASCII.
    for (std::size_t n = text.size(); n > 0; --n) {
        const std::string candidate = text.substr(0, n) + "...";
        if (MeasureText(*withEllipsis.dc, candidate).width <= width) {
            expected = candidate;
            break;
        }
    }
    // At least one character must fit before the dots, or the comparison would show nothing.
    ASSERT_NE(expected, "...");
    Canvas reference(120, 30);
    ScopedFont b(*reference.dc, font.get());
    Rect r2 = {10, 0, 10 + width, 30};
    // The same centred drawing of the expected string without the ellipsis flag must give
    // identical pixels.
    DrawText(*reference.dc, expected, r2, flags);
    EXPECT_TRUE(withEllipsis.SamePixels(reference)) << expected;

    // A line that fits is left alone.
    Canvas fits(400, 30), plain(400, 30);
    ScopedFont c1(*fits.dc, font.get()), c2(*plain.dc, font.get());
    Rect wide{0, 0, 400, 30}, wide2 = wide;
    DrawText(*fits.dc, text, wide, flags | kTextEndEllipsis);
    DrawText(*plain.dc, text, wide2, flags);
    EXPECT_TRUE(fits.SamePixels(plain));
}

TEST(DrawText, TextIsBlendedInTheTextColourAndOpaqueModeFillsBehindIt) {
    Canvas c(100, 30);
    auto font = Label();
    ScopedFont selected(*c.dc, font.get());
    c.dc->SetTextColor(Rgb(255, 0, 0));
    Rect r{0, 0, 100, 30};
    DrawText(*c.dc, "Hall of fame", r, kTextSingleLine | kTextNoPrefix);
    bool full = false, partial = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Color p = c.dc->GetPixel(x, y);
            // The text is drawn red on black, so blending leaves green and blue at 0 everywhere.
            EXPECT_EQ(GreenOf(p), 0);
            EXPECT_EQ(BlueOf(p), 0);
            full |= RedOf(p) == 255;
            partial |= RedOf(p) > 0 && RedOf(p) < 255;
        }
    }
    EXPECT_TRUE(full);
    EXPECT_TRUE(partial); // anti-aliased edges

    Canvas opaque(100, 30);
    ScopedFont s2(*opaque.dc, font.get());
    opaque.dc->SetBackgroundMode(BackgroundMode::Opaque);
    opaque.dc->SetBackgroundColor(Rgb(0, 0, 255));
    Rect r2{0, 0, 100, 30};
    DrawText(*opaque.dc, "Hi", r2, kTextSingleLine | kTextNoPrefix);
    // The blue background covers only the text's extent: (0, 0) is blue but (99, 29), beyond the
    // short "Hi", stays black.
    EXPECT_EQ(opaque.dc->GetPixel(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(opaque.dc->GetPixel(99, 29), kBlack);
}

TEST(DrawText, PrefixCharactersAreDroppedUnlessAskedNotTo) {
    Canvas c(10, 10);
    auto font = Label();
    ScopedFont selected(*c.dc, font.get());
    Rect a{0, 0, 0, 0}, b{0, 0, 0, 0}, d{0, 0, 0, 0};
    // Without kTextNoPrefix the '&' is dropped, so "&Save" measures like "Save". With the flag it
    // is drawn and widens the line.
    DrawText(*c.dc, "&Save", a, kTextCalcRect | kTextSingleLine);
    DrawText(*c.dc, "Save", b, kTextCalcRect | kTextSingleLine | kTextNoPrefix);
    DrawText(*c.dc, "&Save", d, kTextCalcRect | kTextSingleLine | kTextNoPrefix);
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_GT(d.Width(), b.Width());
}

TEST(DrawText, StrayBytesAreReadAsLatin1) {
    Canvas c(10, 10);
    auto font = Label();
    ScopedFont selected(*c.dc, font.get());
    // "\xe9" alone is not UTF-8: it stands for the same letter as "\xc3\xa9".
    EXPECT_EQ(MeasureText(*c.dc, "caf\xe9").width, MeasureText(*c.dc, "caf\xc3\xa9").width);
    // Each of these byte sequences must still draw a line and measure wider than zero.
    for (const char* text : {"\xff\xfe", "\xe2\x82", "\xc0\xaf", "\xf4\x90\x80\x80"}) {
        Rect r{0, 0, 10, 10};
        EXPECT_GT(DrawText(*c.dc, text, r, kTextSingleLine), 0) << text;
        EXPECT_GT(MeasureText(*c.dc, text).width, 0);
    }
}

TEST(DrawText, WithoutASelectedFontTheDefaultFontDraws) {
    Canvas c(80, 30);
    // No font is selected, so the metrics and drawing come from the default font.
    const TextMetrics m = GetTextMetrics(*c.dc);
    EXPECT_GT(m.height, 0);
    Rect r{0, 0, 80, 30};
    EXPECT_EQ(DrawText(*c.dc, "Score", r, kTextSingleLine), m.height);
    EXPECT_FALSE(c.Ink().IsEmpty());
}

TEST(DeviceContexts, ContextGetsItsFontColoursAndModeBack) {
    Canvas c(50, 20);
    auto first = Label();
    auto second = CreateFont({12, kFontWeightNormal, false, "Verdana"});
    ASSERT_NE(second, nullptr);
    // SelectFont returns the previous font, which is null while the default font is in use.
    EXPECT_EQ(c.dc->SelectFont(first.get()), nullptr);
    const Color text = c.dc->GetTextColor();
    const BackgroundMode mode = c.dc->GetBackgroundMode();
    {
        // How a label is drawn: select, set colour and mode, draw, put back.
        ScopedFont scoped(*c.dc, second.get());
        // The Set calls return the previous values, which are put back by hand; ScopedFont puts
        // back the font when the scope ends.
        const Color oldText = c.dc->SetTextColor(Rgb(91, 5, 5));
        const BackgroundMode oldMode = c.dc->SetBackgroundMode(BackgroundMode::Opaque);
        Rect r{0, 0, 50, 20};
        DrawText(*c.dc, "x", r, kTextSingleLine);
        EXPECT_EQ(c.dc->SelectedFont(), second.get());
        c.dc->SetTextColor(oldText);
        c.dc->SetBackgroundMode(oldMode);
    }
    EXPECT_EQ(c.dc->SelectedFont(), first.get());
    EXPECT_EQ(c.dc->GetTextColor(), text);
    EXPECT_EQ(c.dc->GetBackgroundMode(), mode);

    // A font deleted while selected leaves the context on its default font.
    first.reset();
    EXPECT_EQ(c.dc->SelectedFont(), nullptr);
    Rect r{0, 0, 50, 20};
    EXPECT_GT(DrawText(*c.dc, "still fine", r, kTextSingleLine), 0);
}

} // namespace
} // namespace platform
