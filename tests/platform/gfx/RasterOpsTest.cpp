// Device contexts: raster operations, colour/monochrome conversions,
// stretching and the selection rules.
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/DrawText.h"
#include "platform/Font.h"
#include "platform/SpanPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {
namespace {

using Grid = std::vector<std::vector<Color>>;

// Pairs a colour or monochrome bitmap with a memory context that keeps it selected. bitmap is
// declared before dc, so the context is destroyed first. Grids are indexed [y][x].
struct Canvas {
    explicit Canvas(int w, int h, bool mono = false)
        : bitmap(mono ? CreateMonochromeBitmap(w, h) : CreateCompatibleBitmap(nullptr, w, h)),
          dc(CreateMemoryDC()) {
        dc->SelectBitmap(bitmap.get());
    }
    // Takes its size from the grid, so the grid needs at least one row and rows of equal length.
    explicit Canvas(const Grid& g)
        : Canvas(static_cast<int>(g[0].size()), static_cast<int>(g.size())) {
        Paint(g);
    }
    void Paint(const Grid& g) {
        for (std::size_t y = 0; y < g.size(); ++y) {
            for (std::size_t x = 0; x < g[y].size(); ++x) {
                dc->SetPixel(static_cast<int>(x), static_cast<int>(y), g[y][x]);
            }
        }
    }
    Grid Read() const { return ReadFrom(*dc); }
    // Reads whatever the context has selected, at its full target size, so it also serves contexts
    // that no Canvas owns.
    static Grid ReadFrom(const DeviceContext& dc) {
        const Size s = dc.TargetSize();
        Grid g(s.height, std::vector<Color>(s.width));
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                g[y][x] = dc.GetPixel(x, y);
            }
        }
        return g;
    }
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<DeviceContext> dc;
};

constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kRed = Rgb(200, 10, 20);
constexpr Color kBlue = Rgb(5, 6, 250);
constexpr Color kGrey = Rgb(90, 90, 90);

TEST(RasterOps, MaskedDrawingLeavesTheDestinationWhereTheImageIsBlack) {
    // The widget images' way of drawing: a mask built from the image by
    // copying it to monochrome with a black background colour, then SRCAND
    // of the mask and SRCPAINT of the image.
    Canvas image({{kBlack, kRed}, {kBlue, kBlack}});
    Canvas mask(2, 2, true);
    // A colour-to-monochrome copy turns pixels equal to the source background white, so the
    // image's black, see-through pixels become white in the mask.
    image.dc->SetBackgroundColor(kBlack);
    ASSERT_TRUE(BitBlt(*mask.dc, 0, 0, 2, 2, *image.dc, 0, 0, RasterOp::SourceCopy));
    EXPECT_EQ(mask.Read(), (Grid{{kWhite, kBlack}, {kBlack, kWhite}}));

    Canvas target({{kGrey, kGrey}, {kGrey, kGrey}});
    // ANDing with the mask keeps the grey under white mask pixels and blacks out the rest. ORing
    // with the image then puts red and blue into those holes, while black image pixels leave the
    // grey as it was.
    ASSERT_TRUE(BitBlt(*target.dc, 0, 0, 2, 2, *mask.dc, 0, 0, RasterOp::SourceAnd));
    ASSERT_TRUE(BitBlt(*target.dc, 0, 0, 2, 2, *image.dc, 0, 0, RasterOp::SourcePaint));
    EXPECT_EQ(target.Read(), (Grid{{kGrey, kRed}, {kBlue, kGrey}}));
}

TEST(RasterOps, MaskedBltIsTheMaskAndThenTheImageInOnePass) {
    // A mask that disagrees with the image in places (as after stretching),
    // drawn at an offset that the destination clips.
    Canvas image({{kBlack, kRed, kGrey}, {kBlue, kBlack, kRed}});
    Canvas mask(3, 2, true);
    mask.Paint({{kWhite, kBlack, kWhite}, {kBlack, kWhite, kBlack}});
    const Grid start{{kGrey, kGrey, kBlue}, {kRed, kGrey, kGrey}, {kBlue, kBlue, kBlue}};
    for (const Point at : {Point{0, 0}, Point{1, 1}, Point{-1, 0}}) {
        Canvas twoPasses(start);
        // Monochrome sources draw black in the text colour and white in the background colour, so
        // these settings copy the mask unchanged. They are also the values a new context starts
        // with.
        twoPasses.dc->SetTextColor(kBlack);
        twoPasses.dc->SetBackgroundColor(kWhite);
        BitBlt(*twoPasses.dc, at.x, at.y, 3, 2, *mask.dc, 0, 0, RasterOp::SourceAnd);
        BitBlt(*twoPasses.dc, at.x, at.y, 3, 2, *image.dc, 0, 0, RasterOp::SourcePaint);
        Canvas onePass(start);
        ASSERT_TRUE(MaskedBlt(*onePass.dc, at.x, at.y, 3, 2, *image.dc, *mask.dc, 0, 0));
        EXPECT_EQ(onePass.Read(), twoPasses.Read()) << at.x << ',' << at.y;
    }
    Canvas target(start);
    // With the sources swapped, so the colour image acts as the mask, MaskedBlt returns false.
    EXPECT_FALSE(MaskedBlt(*target.dc, 0, 0, 3, 2, *mask.dc, *image.dc, 0, 0));
}

TEST(RasterOps, SpanPictureOfAMaskedPaintDrawsWhatThePaintWould) {
    // Set pixels, see-through ones and ones the mask lets through although
    // the image is not black there (ORed on), a black pixel the mask sets,
    // and two paints overlapping; drawn on a busy destination at offsets
    // that clip on every side.
    Canvas image({{kBlack, kRed, kGrey, kBlack}, {kBlue, kBlack, kRed, kWhite}});
    Canvas mask(4, 2, true);
    mask.Paint({{kWhite, kBlack, kWhite, kBlack}, {kBlack, kWhite, kBlack, kWhite}});
    // The second paint takes 3 x 1 pixels from source column 1 and lands one pixel right and one
    // down, overlapping the first.
    const auto paint = [&](DeviceContext& dc, Point at) {
        MaskedBlt(dc, at.x, at.y, 4, 2, *image.dc, *mask.dc, 0, 0);
        MaskedBlt(dc, at.x + 1, at.y + 1, 3, 1, *image.dc, *mask.dc, 1, 0);
    };
    SpanPicture picture;
    // Record runs the drawing on a 5 x 3 picture, and Draw then replays it at any offset; the
    // offsets below clip it on each side.
    ASSERT_TRUE(picture.Record({5, 3}, [&](DeviceContext& dc) { paint(dc, {0, 0}); }));
    EXPECT_EQ(picture.PictureSize(), (Size{5, 3}));
    const Grid start{{kGrey, Rgb(1, 2, 3), kBlue, kRed, kGrey},
                     {kRed, kGrey, Rgb(64, 128, 32), kBlue, kBlue},
                     {kBlue, kBlue, kBlue, Rgb(17, 0, 9), kRed}};
    for (const Point at :
         {Point{0, 0}, Point{1, 1}, Point{-2, 0}, Point{3, -1}, Point{0, 2}, Point{-1, -2}}) {
        Canvas painted(start);
        paint(*painted.dc, at);
        Canvas drawn(start);
        picture.Draw(*drawn.dc, at.x, at.y);
        EXPECT_EQ(drawn.Read(), painted.Read()) << at.x << ',' << at.y;
    }
    // Only the pixels that do something cost a copy.
    EXPECT_LT(picture.DrawnPixels(), 15u);
}

TEST(RasterOps, ASpanPictureTakenStraightFromImageAndMaskIsThatOfTheirMaskedPaint) {
    // A mask smaller than the image (the paint clips to both), white and
    // black pixels either way through the mask, and areas that reach past
    // the sources on every side; a wrong pair (mask and image swapped) draws
    // nothing, as MaskedBlt refuses it.
    Canvas image({{kBlack, kRed, kGrey, kBlack},
                  {kBlue, kBlack, kRed, kWhite},
                  {kWhite, kGrey, kBlack, kBlue}});
    Canvas mask(3, 3, true);
    mask.Paint({{kWhite, kBlack, kWhite}, {kBlack, kWhite, kWhite}, {kWhite, kBlack, kBlack}});
    const Grid start{{kGrey, Rgb(1, 2, 3), kBlue, kRed, kGrey},
                     {kRed, kGrey, Rgb(64, 128, 32), kBlue, kBlue},
                     {kBlue, kBlue, kBlue, Rgb(17, 0, 9), kRed},
                     {kRed, Rgb(9, 9, 9), kGrey, kGrey, kBlue}};
    struct Case {
        Size size;
        Point from;
        bool swapped;
    };
    // The cases use a source area that fits the mask, one larger than both sources, one starting
    // inside, one starting before them, and one starting past the image's right edge. The last
    // case swaps image and mask.
    const Case cases[] = {
        {{3, 3}, {0, 0}, false},   {{5, 4}, {0, 0}, false}, {{2, 2}, {1, 1}, false},
        {{4, 3}, {-1, -2}, false}, {{3, 4}, {2, 1}, false}, {{2, 1}, {5, 0}, false},
        {{3, 3}, {0, 0}, true},
    };
    // The same pictures kept in a store with small blocks: each must still
    // draw its own pixels once all are recorded.
    SpanPicture::Store store(6);
    std::vector<SpanPicture> stored;
    std::vector<SpanPicture> alone;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << 'x' << c.size.height << " from "
                                        << c.from.x << ',' << c.from.y);
        DeviceContext& first = c.swapped ? *mask.dc : *image.dc;
        DeviceContext& second = c.swapped ? *image.dc : *mask.dc;
        SpanPicture recorded;
        ASSERT_TRUE(recorded.Record(c.size, [&](DeviceContext& dc) {
            MaskedBlt(dc, 0, 0, c.size.width, c.size.height, first, second, c.from.x, c.from.y);
        }));
        SpanPicture straight;
        // RecordMaskedPaint builds the picture from the two sources without running a paint; its
        // pixel count must match the recorded paint's.
        ASSERT_TRUE(straight.RecordMaskedPaint(c.size, first, second, c.from));
        EXPECT_EQ(straight.PictureSize(), c.size);
        EXPECT_EQ(straight.DrawnPixels(), recorded.DrawnPixels());
        for (const Point at : {Point{0, 0}, Point{1, 1}, Point{-1, 2}}) {
            Canvas viaPaint(start);
            recorded.Draw(*viaPaint.dc, at.x, at.y);
            Canvas viaMasks(start);
            straight.Draw(*viaMasks.dc, at.x, at.y);
            EXPECT_EQ(viaMasks.Read(), viaPaint.Read()) << at.x << ',' << at.y;
        }
        // Keeps a copy of each picture recorded on its own, for comparing after the store has
        // taken every later recording.
        alone.push_back(recorded);
        stored.emplace_back();
        ASSERT_TRUE(stored.back().RecordMaskedPaint(c.size, first, second, c.from, &store));
    }
    // Drawing happens only after all seven recordings share the store, so if a later one overwrote
    // an earlier one's pixels, it would show here.
    for (std::size_t k = 0; k < stored.size(); ++k) {
        Canvas viaPaint(start);
        alone[k].Draw(*viaPaint.dc, 1, 0);
        Canvas viaStore(start);
        stored[k].Draw(*viaStore.dc, 1, 0);
        EXPECT_EQ(viaStore.Read(), viaPaint.Read()) << k;
    }
}

TEST(RasterOps, SpanPictureRefusesADrawingThatIsNoCopyOrPaint) {
    // ANDing a colour keeps part of the destination: neither set nor ORed.
    Canvas colour({{kRed, kBlue}});
    SpanPicture picture;
    EXPECT_FALSE(picture.Record({2, 1}, [&](DeviceContext& dc) {
        BitBlt(dc, 0, 0, 2, 1, *colour.dc, 0, 0, RasterOp::SourceAnd);
    }));
    // A refused recording leaves the picture empty. A picture of zero width is refused as well.
    EXPECT_TRUE(picture.Empty());
    EXPECT_FALSE(picture.Record({0, 4}, [](DeviceContext&) {}));
    // Nothing drawn is a picture too, that draws nothing.
    ASSERT_TRUE(picture.Record({2, 2}, [](DeviceContext&) {}));
    Canvas target({{kRed, kBlue}});
    picture.Draw(*target.dc, 0, 0);
    EXPECT_EQ(target.Read(), (Grid{{kRed, kBlue}}));
    EXPECT_EQ(picture.DrawnPixels(), 0u);
}

TEST(RasterOps, MonochromeToColourUsesTheDestinationsColours) {
    Canvas mono(2, 1, true);
    mono.Paint({{kBlack, kWhite}});
    Canvas colour(2, 1);
    // Black monochrome pixels take the destination's text colour and white ones its background
    // colour.
    colour.dc->SetTextColor(kRed);
    colour.dc->SetBackgroundColor(kBlue);
    ASSERT_TRUE(BitBlt(*colour.dc, 0, 0, 2, 1, *mono.dc, 0, 0, RasterOp::SourceCopy));
    EXPECT_EQ(colour.Read(), (Grid{{kRed, kBlue}}));
}

TEST(RasterOps, ColourToMonochromeMarksTheSourceBackgroundColour) {
    Canvas colour({{kRed, kBlue, kRed}});
    // Pixels equal to the source's background colour become white and all others black.
    colour.dc->SetBackgroundColor(kRed);
    Canvas mono(3, 1, true);
    ASSERT_TRUE(BitBlt(*mono.dc, 0, 0, 3, 1, *colour.dc, 0, 0, RasterOp::SourceCopy));
    EXPECT_EQ(mono.Read(), (Grid{{kWhite, kBlack, kWhite}}));
}

TEST(RasterOps, BitBltClipsToBothBitmaps) {
    Canvas src({{kRed, kBlue}, {kGrey, kWhite}});
    Canvas dst(2, 2);
    // The 5 x 5 copy at (1, -1) clips to one pixel: (1, 0) gets source (0, 1), grey, and the rest
    // keep a new bitmap's black.
    ASSERT_TRUE(BitBlt(*dst.dc, 1, -1, 5, 5, *src.dc, 0, 0, RasterOp::SourceCopy));
    EXPECT_EQ(dst.Read(), (Grid{{kBlack, kGrey}, {kBlack, kBlack}}));
    // A negative width, a right edge of 0x7FFFFFF0 + 0x7FFFFFF0 that overflows int, and a huge
    // source width all return false, as does a copy onto the screen context.
    EXPECT_FALSE(BitBlt(*dst.dc, 0, 0, -1, 1, *src.dc, 0, 0, RasterOp::SourceCopy));
    EXPECT_FALSE(
        BitBlt(*dst.dc, 0x7FFFFFF0, 0, 0x7FFFFFF0, 1, *src.dc, 0, 0, RasterOp::SourceCopy));
    EXPECT_FALSE(
        StretchBlt(*dst.dc, 0, 0, 2, 2, *src.dc, 0, 0, 0x7FFFFFFF, 1, RasterOp::SourceCopy));
    auto screen = CreateScreenDC();
    EXPECT_FALSE(BitBlt(*screen, 0, 0, 1, 1, *src.dc, 0, 0, RasterOp::SourceCopy));
}

TEST(RasterOps, HalftoneHalvingGivesTheTruncatedMeanOfEachBlock) {
    Canvas src({{Rgb(0, 0, 0), Rgb(1, 10, 255), Rgb(7, 7, 7), Rgb(7, 7, 7)},
                {Rgb(0, 0, 0), Rgb(2, 10, 254), Rgb(7, 7, 7), Rgb(8, 8, 8)}});
    Canvas dst(2, 1);
    // SetStretchMode returns the previous mode, which shows that ColorOnColor is the default.
    EXPECT_EQ(dst.dc->SetStretchMode(StretchMode::Halftone), StretchMode::ColorOnColor);
    ASSERT_TRUE(StretchBlt(*dst.dc, 0, 0, 2, 1, *src.dc, 0, 0, 4, 2, RasterOp::SourceCopy));
    // (0+1+0+2)/4 = 0, (0+10+0+10)/4 = 5, (255+254)/4 = 127; (7+7+7+8)/4 = 7.
    EXPECT_EQ(dst.Read(), (Grid{{Rgb(0, 5, 127), Rgb(7, 7, 7)}}));
}

TEST(RasterOps, HalftoneAveragesPartlyCoveredPixelsByArea) {
    // Three pixels onto two: each destination pixel covers one and a half.
    Canvas src({{Rgb(30, 0, 0), Rgb(90, 0, 0), Rgb(150, 0, 0)}});
    Canvas dst(2, 1);
    dst.dc->SetStretchMode(StretchMode::Halftone);
    ASSERT_TRUE(StretchBlt(*dst.dc, 0, 0, 2, 1, *src.dc, 0, 0, 3, 1, RasterOp::SourceCopy));
    // (30 + 90 / 2) / 1.5 = 50; (90 / 2 + 150) / 1.5 = 130.
    EXPECT_EQ(dst.Read(), (Grid{{Rgb(50, 0, 0), Rgb(130, 0, 0)}}));
}

TEST(RasterOps, ColorOnColorPicksPixels) {
    Canvas src({{kRed, kBlue, kGrey, kWhite}});
    Canvas half(2, 1);
    half.dc->SetStretchMode(StretchMode::ColorOnColor);
    // Picked pixels sample each destination pixel's centre: (2x + 1) * 4 / (2 * 2) gives source 1
    // and 3, blue and white.
    ASSERT_TRUE(StretchBlt(*half.dc, 0, 0, 2, 1, *src.dc, 0, 0, 4, 1, RasterOp::SourceCopy));
    EXPECT_EQ(half.Read(), (Grid{{kBlue, kWhite}}));
    Canvas twice(4, 1);
    // Doubling from column 1: (2x + 1) * 2 / 8 gives offsets 0, 0, 1, 1, so the result is blue,
    // blue, grey, grey.
    ASSERT_TRUE(StretchBlt(*twice.dc, 0, 0, 4, 1, *src.dc, 1, 0, 2, 1, RasterOp::SourceCopy));
    EXPECT_EQ(twice.Read(), (Grid{{kBlue, kBlue, kGrey, kGrey}}));
}

TEST(RasterOps, ATallPickedPixelStretchGivesEveryRowItsNearestSourceRow) {
    // Many more rows than are stretched at a time, the last ones below the
    // source, which keep their colour.
    constexpr int kRows = 50;
    Grid column(kRows, std::vector<Color>(1));
    for (int y = 0; y < kRows; ++y) {
        column[y][0] = Rgb(y, 255 - y, 7);
    }
    Canvas src(column);
    Canvas tall(1, 230);
    tall.dc->FillRect({0, 0, 1, 230}, kBlue);
    // The source rectangle is 55 rows tall, but the bitmap has only 50.
    ASSERT_TRUE(StretchBlt(*tall.dc, 0, 0, 1, 230, *src.dc, 0, 0, 1, 55, RasterOp::SourceCopy));
    for (int y = 0; y < 230; ++y) {
        // At y = 208, 417 * 55 / 460 = 49, the last source row. At y = 209 the result is 50, past
        // the source, so rows 209 and below stay blue.
        const int from = (2 * y + 1) * 55 / (2 * 230);
        EXPECT_EQ(tall.dc->GetPixel(0, y), from < kRows ? column[from][0] : kBlue) << y;
    }
}

TEST(RasterOps, StretchingAMaskKeepsItMonochrome) {
    Canvas mask(2, 1, true);
    mask.Paint({{kWhite, kBlack}});
    Canvas big(4, 2, true);
    big.dc->SetStretchMode(StretchMode::Halftone);
    // Even under half-tone, the monochrome target gets only black and white, with each source
    // pixel filling a 2 x 2 block.
    ASSERT_TRUE(StretchBlt(*big.dc, 0, 0, 4, 2, *mask.dc, 0, 0, 2, 1, RasterOp::SourceCopy));
    EXPECT_EQ(big.Read(),
              (Grid{{kWhite, kWhite, kBlack, kBlack}, {kWhite, kWhite, kBlack, kBlack}}));
}

TEST(DeviceContexts, SelectingReturnsThePreviousObject) {
    auto dc = CreateMemoryDC();
    // A new memory context starts on a 1 x 1 monochrome stock bitmap, which SelectBitmap and
    // SelectedBitmap report as nullptr.
    EXPECT_EQ(dc->TargetSize(), (Size{1, 1})); // the stock bitmap
    EXPECT_TRUE(dc->IsMonochrome());
    auto a = CreateCompatibleBitmap(dc.get(), 3, 2);
    auto b = CreateCompatibleBitmap(dc.get(), 5, 4);
    EXPECT_EQ(dc->SelectBitmap(a.get()), nullptr);
    EXPECT_EQ(dc->SelectBitmap(b.get()), a.get());
    EXPECT_EQ(dc->TargetSize(), (Size{5, 4}));
    // A bitmap is in one context at a time.
    auto other = CreateMemoryDC();
    // b is still selected in dc, so the next check shows that other stays on its stock bitmap.
    EXPECT_EQ(other->SelectBitmap(b.get()), nullptr);
    EXPECT_EQ(other->SelectedBitmap(), nullptr);
    {
        // The check after the block shows that ScopedBitmap puts b back when it leaves scope.
        ScopedBitmap scoped(*dc, a.get());
        EXPECT_EQ(dc->SelectedBitmap(), a.get());
    }
    EXPECT_EQ(dc->SelectedBitmap(), b.get());
    // Deleting a selected bitmap leaves the context on its stock bitmap.
    b.reset();
    EXPECT_EQ(dc->SelectedBitmap(), nullptr);
    EXPECT_EQ(dc->TargetSize(), (Size{1, 1}));
}

TEST(DeviceContexts, StateSettersReturnThePreviousValue) {
    auto dc = CreateMemoryDC();
    // A new context starts with black text, a white background, opaque background mode and
    // ColorOnColor stretching.
    EXPECT_EQ(dc->SetTextColor(kRed), kBlack);
    EXPECT_EQ(dc->SetTextColor(kBlue), kRed);
    EXPECT_EQ(dc->SetBackgroundColor(kGrey), kWhite);
    EXPECT_EQ(dc->SetBackgroundMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
    EXPECT_EQ(dc->SetStretchMode(StretchMode::Halftone), StretchMode::ColorOnColor);
    // (5, 5) lies outside the 1 x 1 stock bitmap, and a negative x is outside it too, so both
    // calls return kInvalidColor.
    EXPECT_EQ(dc->GetPixel(5, 5), kInvalidColor);
    EXPECT_EQ(dc->SetPixel(-1, 0, kRed), kInvalidColor);
}

TEST(DeviceContexts, FillRectIsClipped) {
    Canvas c(3, 2);
    // Rect is left, top, right, bottom with right and bottom exclusive, so {-5, 1, 2, 9} clips to
    // columns 0 and 1 of row 1.
    ASSERT_TRUE(c.dc->FillRect({-5, 1, 2, 9}, kRed));
    EXPECT_EQ(c.Read(), (Grid{{kBlack, kBlack, kBlack}, {kRed, kRed, kBlack}}));
}

TEST(DeviceContexts, EveryDrawingCallReportsWhereItMayHaveDrawn) {
    // Each call on a busy canvas, partly off its edges: every pixel it
    // changed lies inside the bounds the context reports, and a call that
    // changed nothing leaves them as they were.
    Canvas image({{kRed, kBlack, kBlue}, {kGrey, kWhite, kBlack}});
    Canvas mask(3, 2, true);
    mask.Paint({{kWhite, kBlack, kWhite}, {kBlack, kWhite, kBlack}});
    SpanPicture picture;
    ASSERT_TRUE(picture.Record(
        {3, 2}, [&](DeviceContext& dc) { MaskedBlt(dc, 0, 0, 3, 2, *image.dc, *mask.dc, 0, 0); }));
    const auto font = CreateFont({12, kFontWeightBold, false, "Arial"});
    // Each call draws partly off the 40 x 30 canvas. The last draws wholly outside it: a fill from
    // x = 50 and a copy ending at x = -6.
    const std::vector<std::pair<const char*, std::function<void(DeviceContext&)>>> calls{
        {"SetPixel", [](DeviceContext& dc) { dc.SetPixel(7, 3, kBlue); }},
        {"FillRect",
         [](DeviceContext& dc) {
             dc.FillRect({-4, 5, 6, 9}, kBlue);
         }},
        {"BitBlt",
         [&](DeviceContext& dc) {
             BitBlt(dc, 30, -1, 3, 2, *image.dc, 0, 0, RasterOp::SourceCopy);
         }},
        {"MaskedBlt",
         [&](DeviceContext& dc) { MaskedBlt(dc, 4, 20, 3, 2, *image.dc, *mask.dc, 0, 0); }},
        {"StretchBlt, half-tone",
         [&](DeviceContext& dc) {
             dc.SetStretchMode(StretchMode::Halftone);
             StretchBlt(dc, 10, 10, 9, 5, *image.dc, 0, 0, 3, 2, RasterOp::SourceCopy);
         }},
        {"StretchBlt, nearest",
         [&](DeviceContext& dc) {
             StretchBlt(dc, 26, 18, 11, 7, *image.dc, 0, 0, 3, 2, RasterOp::SourcePaint);
         }},
        {"StretchPlan",
         [&](DeviceContext& dc) {
             const StretchPlan plan(*image.dc, 0, 0, 3, 2, 12, 8, {12, 8}, StretchMode::Halftone);
             plan.DrawPiece(dc, {4, 2, 10, 8});
         }},
        {"SpanPicture", [&](DeviceContext& dc) { picture.Draw(dc, 38, 28); }},
        {"DrawText",
         [&](DeviceContext& dc) {
             ScopedFont scoped(dc, font.get());
             dc.SetTextColor(kRed);
             dc.SetBackgroundMode(BackgroundMode::Transparent);
             Rect r{2, 12, 60, 30};
             DrawText(dc, "Play again", r, kTextSingleLine | kTextNoClip);
         }},
        {"DrawText, opaque",
         [&](DeviceContext& dc) {
             ScopedFont scoped(dc, font.get());
             dc.SetBackgroundColor(kBlue);
             Rect r{20, 1, 40, 14};
             DrawText(dc, "Wo", r, kTextSingleLine);
         }},
        {"nothing on the canvas",
         [&](DeviceContext& dc) {
             dc.FillRect({50, 0, 60, 9}, kBlue);
             BitBlt(dc, -9, 0, 3, 2, *image.dc, 0, 0, RasterOp::SourceCopy);
         }},
    };
    for (const auto& [name, call] : calls) {
        Canvas c(40, 30);
        c.dc->FillRect({0, 0, 40, 30}, kGrey);
        c.dc->SetPixel(0, 0, kWhite);
        const Grid before = c.Read();
        EXPECT_EQ(c.dc->DrawnBounds(), (Rect{0, 0, 40, 30})) << name;
        // A fresh context on the same pixels reports this call's alone.
        c.dc->SelectBitmap(nullptr);
        auto dc = CreateMemoryDC();
        // The fresh context was on its stock bitmap, so SelectBitmap returns nullptr rather than
        // the canvas bitmap.
        ASSERT_NE(dc->SelectBitmap(c.bitmap.get()), c.bitmap.get());
        ASSERT_EQ(dc->SelectedBitmap(), c.bitmap.get());
        EXPECT_TRUE(dc->DrawnBounds().IsEmpty()) << name;
        call(*dc);
        const Rect bounds = dc->DrawnBounds();
        const std::vector<Rect> areas = dc->DrawnAreas();
        const Grid after = Canvas::ReadFrom(*dc);
        dc->SelectBitmap(nullptr);
        bool changed = false;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (after[y][x] != before[y][x]) {
                    changed = true;
                    const auto inside = [x, y](const Rect& r) {
                        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    };
                    // Every changed pixel must lie within the overall bounds and inside at least
                    // one reported area.
                    EXPECT_TRUE(inside(bounds) && std::any_of(areas.begin(), areas.end(), inside))
                        << name << ": " << x << ',' << y << " outside the drawn areas";
                }
            }
        }
        // The bounds must be empty exactly when no pixel changed, so the off-canvas call has to
        // leave them empty.
        EXPECT_EQ(changed, !bounds.IsEmpty()) << name;
    }
}

TEST(DeviceContexts, DrawingFarApartIsReportedAsSeparateAreas) {
    Canvas c(400, 300);
    auto dc = CreateMemoryDC();
    c.dc->SelectBitmap(nullptr);
    dc->SelectBitmap(c.bitmap.get());
    // A column of buttons with small gaps, and two buttons far away.
    for (int y = 10; y < 200; y += 30) {
        dc->FillRect({10, y, 90, y + 24}, kRed);
    }
    dc->FillRect({360, 4, 376, 20}, kBlue);
    dc->FillRect({380, 4, 396, 20}, kBlue);
    // Seven buttons at y = 10 to 190, each 24 rows tall with 6-row gaps, merge into one area
    // ending at 214. The two squares 4 pixels apart merge into a second area.
    EXPECT_EQ(dc->DrawnAreas(), (std::vector<Rect>{{10, 10, 90, 214}, {360, 4, 396, 20}}));
    EXPECT_EQ(dc->DrawnBounds(), (Rect{10, 4, 396, 214}));
    // Many scattered drawings: a few areas still cover them all.
    for (int i = 0; i < 20; ++i) {
        // Twenty points at x = 120, 164, 208, 252, 296 and y = 230, 247, 264, 281 must all fall
        // inside at most eight areas.
        dc->SetPixel(120 + 11 * (i % 5) * 4, 230 + 17 * (i / 5), kGrey);
    }
    EXPECT_LE(dc->DrawnAreas().size(), 8u);
    for (int i = 0; i < 20; ++i) {
        const int x = 120 + 11 * (i % 5) * 4, y = 230 + 17 * (i / 5);
        EXPECT_TRUE(std::any_of(dc->DrawnAreas().begin(), dc->DrawnAreas().end(),
                                [&](const Rect& r) {
                                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                                }))
            << x << ',' << y;
    }
}

} // namespace
} // namespace platform
