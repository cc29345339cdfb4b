// The half-tone stretch against the exact area average it stands for: every
// channel within one unit of the truncated mean, flat areas exact, on up- and
// down-scaling, mixed directions, 1-pixel edges and source rectangles that
// reach outside the source bitmap.
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/SpanPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace platform {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels; // row by row

    Color At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The area average worked out exactly: the shares of a destination pixel are
// whole numbers in units where a source pixel is n wide and a destination
// pixel m wide; the mean of each channel is truncated. Destination pixels
// whose footprint lies outside the source keep `unchanged`.
Picture ExactAreaAverage(const Picture& src, int sx, int sy, int sw, int sh, int width, int height,
                         Color unchanged) {
    struct Share {
        int index;
        std::int64_t share;
    };
    auto weights = [](int first, int m, int n, int i, int limit) {
        std::vector<Share> out;
        const std::int64_t start = std::int64_t{i} * m;
        const std::int64_t end = start + m;
        for (std::int64_t j = start / n; j * n < end; ++j) {
            const std::int64_t index = first + j;
            const std::int64_t overlap = std::min(end, (j + 1) * n) - std::max(start, j * n);
            if (index >= 0 && index < limit && overlap > 0) {
                out.push_back({static_cast<int>(index), overlap});
            }
        }
        return out;
    };
    Picture out{width, height, std::vector<Color>(static_cast<std::size_t>(width) * height)};
    for (int j = 0; j < height; ++j) {
        const auto rows = weights(sy, sh, height, j, src.height);
        for (int i = 0; i < width; ++i) {
            const auto columns = weights(sx, sw, width, i, src.width);
            std::uint64_t sums[3] = {0, 0, 0};
            std::uint64_t total = 0;
            for (const Share& r : rows) {
                for (const Share& c : columns) {
                    const Color p = src.At(c.index, r.index);
                    const auto share = static_cast<std::uint64_t>(r.share * c.share);
                    sums[0] += RedOf(p) * share;
                    sums[1] += GreenOf(p) * share;
                    sums[2] += BlueOf(p) * share;
                    total += share;
                }
            }
            out.pixels[static_cast<std::size_t>(j) * width + i] =
                total == 0
                    ? unchanged
                    : Rgb(static_cast<int>(sums[0] / total), static_cast<int>(sums[1] / total),
                          static_cast<int>(sums[2] / total));
        }
    }
    return out;
}

struct Canvas {
    Canvas(int w, int h) : bitmap(CreateCompatibleBitmap(nullptr, w, h)), dc(CreateMemoryDC()) {
        dc->SelectBitmap(bitmap.get());
    }
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<DeviceContext> dc;
};

Picture Noise(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Picture p{width, height, std::vector<Color>(static_cast<std::size_t>(width) * height)};
    for (Color& c : p.pixels) {
        c = Rgb(static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                static_cast<int>(random() % 256));
    }
    return p;
}

Picture Halftone(const Picture& src, int sx, int sy, int sw, int sh, int width, int height,
                 Color background) {
    Canvas from(src.width, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            from.dc->SetPixel(x, y, src.At(x, y));
        }
    }
    Canvas to(width, height);
    to.dc->FillRect({0, 0, width, height}, background);
    to.dc->SetStretchMode(StretchMode::Halftone);
    EXPECT_TRUE(
        StretchBlt(*to.dc, 0, 0, width, height, *from.dc, sx, sy, sw, sh, RasterOp::SourceCopy));
    Picture out{width, height, std::vector<Color>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.pixels[static_cast<std::size_t>(y) * width + x] = to.dc->GetPixel(x, y);
        }
    }
    return out;
}

struct StretchCase {
    int srcWidth, srcHeight; // the source bitmap
    int sx, sy, sw, sh;      // the source rectangle
    int width, height;       // the destination
};

const StretchCase kCases[] = {
    {1488, 384, 0, 0, 1488, 384, 1178, 304}, // the tiles on the largest board at 1920 x 1080
    {1488, 384, 0, 0, 1488, 384, 558, 144},  // the tiles at 18 pixels
    {160, 120, 0, 0, 160, 120, 192, 108},    // the frame picture: wider, lower
    {48, 48, 0, 0, 48, 48, 2, 2},            // far down
    {48, 48, 0, 0, 48, 48, 17, 31},          // odd ratios
    {3, 2, 0, 0, 3, 2, 7, 5},                // up
    {5, 4, 0, 0, 5, 4, 64, 3},               // up in one direction, down in the other
    {1, 1, 0, 0, 1, 1, 9, 4},                // one pixel to many
    {37, 1, 0, 0, 37, 1, 5, 1},              // one row
    {1, 29, 0, 0, 1, 29, 3, 4},              // one column
    {40, 30, 0, 0, 40, 30, 1, 1},            // everything into one pixel
    {20, 20, -5, -3, 30, 26, 13, 11},        // the rectangle starts outside the bitmap
    {20, 20, 10, 12, 30, 26, 17, 9},         // and ends outside it
    {20, 20, 25, 0, 10, 20, 6, 6},           // wholly outside: nothing drawn
};

TEST(AreaStretch, StaysWithinOneUnitOfTheExactAreaAverage) {
    const Color background = Rgb(1, 2, 3);
    unsigned seed = 1;
    for (const StretchCase& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.srcWidth << "x" << c.srcHeight << " (" << c.sx << "," << c.sy << " "
                     << c.sw << "x" << c.sh << ") -> " << c.width << "x" << c.height);
        const Picture src = Noise(c.srcWidth, c.srcHeight, seed++);
        const Picture exact =
            ExactAreaAverage(src, c.sx, c.sy, c.sw, c.sh, c.width, c.height, background);
        const Picture got = Halftone(src, c.sx, c.sy, c.sw, c.sh, c.width, c.height, background);
        int worst = 0;
        int differing = 0;
        for (std::size_t i = 0; i < exact.pixels.size(); ++i) {
            const Color a = exact.pixels[i];
            const Color b = got.pixels[i];
            const int d =
                std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                          std::abs(BlueOf(a) - BlueOf(b))});
            worst = std::max(worst, d);
            differing += a != b;
        }
        EXPECT_LE(worst, 1);
        // Off by one only where the exact mean sits just below a whole
        // number: a few in a hundred of these noisy pixels, never most.
        EXPECT_LE(differing, static_cast<int>(exact.pixels.size() / 10) + 1);
    }
}

TEST(AreaStretch, KeepsFlatColoursExactly) {
    for (const StretchCase& c : kCases) {
        Picture src{c.srcWidth, c.srcHeight,
                    std::vector<Color>(static_cast<std::size_t>(c.srcWidth) * c.srcHeight,
                                       Rgb(255, 127, 1))};
        const Picture exact =
            ExactAreaAverage(src, c.sx, c.sy, c.sw, c.sh, c.width, c.height, Rgb(0, 0, 0));
        EXPECT_EQ(Halftone(src, c.sx, c.sy, c.sw, c.sh, c.width, c.height, Rgb(0, 0, 0)).pixels,
                  exact.pixels);
    }
}

// A stretch drawn a piece at a time (the widget atlas stretches only the
// areas it keeps) gives every piece exactly the pixels of the whole stretch,
// whatever the piece: one pixel, a strip, or reaching past the destination.
TEST(AreaStretch, APlanDrawsEachPieceAsTheWholeStretch) {
    struct Case {
        StretchCase stretch;
        Size bounds; // the whole destination's bitmap: it may cut the stretch
        StretchMode mode;
        bool mono;
    };
    const Case cases[] = {
        {{1606, 1206, 0, 0, 1606, 1206, 3011, 1695}, {1869, 1042}, StretchMode::Halftone, false},
        {{1606, 1206, 0, 0, 1606, 1206, 1254, 942}, {780, 583}, StretchMode::Halftone, false},
        {{48, 48, 0, 0, 48, 48, 17, 31}, {17, 31}, StretchMode::Halftone, false},
        {{20, 20, -5, -3, 30, 26, 13, 11}, {9, 20}, StretchMode::Halftone, false},
        {{160, 120, 0, 0, 160, 120, 300, 225}, {301, 100}, StretchMode::Halftone, true},
        {{40, 30, 0, 0, 40, 30, 57, 19}, {50, 19}, StretchMode::ColorOnColor, false},
        {{40, 30, 3, 2, 20, 20, 20, 20}, {15, 18}, StretchMode::Halftone, false},
    };
    const Color background = Rgb(1, 2, 3);
    unsigned seed = 7;
    for (const Case& c : cases) {
        const StretchCase& s = c.stretch;
        SCOPED_TRACE(testing::Message()
                     << s.srcWidth << "x" << s.srcHeight << " -> " << s.width << "x" << s.height
                     << " in " << c.bounds.width << "x" << c.bounds.height);
        const Picture noise = Noise(s.srcWidth, s.srcHeight, seed++);
        const auto source = c.mono ? CreateMonochromeBitmap(s.srcWidth, s.srcHeight)
                                   : CreateCompatibleBitmap(nullptr, s.srcWidth, s.srcHeight);
        const auto sourceDc = CreateMemoryDC();
        sourceDc->SelectBitmap(source.get());
        for (int y = 0; y < s.srcHeight; ++y) {
            for (int x = 0; x < s.srcWidth; ++x) {
                sourceDc->SetPixel(x, y, noise.At(x, y));
            }
        }
        const auto make = [&](int width, int height) {
            auto canvas = std::make_unique<Canvas>(width, height);
            if (c.mono) {
                canvas->bitmap = CreateMonochromeBitmap(width, height);
                canvas->dc->SelectBitmap(canvas->bitmap.get());
            }
            canvas->dc->FillRect({0, 0, width, height}, background);
            canvas->dc->SetStretchMode(c.mode);
            return canvas;
        };
        const auto whole = make(c.bounds.width, c.bounds.height);
        ASSERT_TRUE(StretchBlt(*whole->dc, 0, 0, s.width, s.height, *sourceDc, s.sx, s.sy, s.sw,
                               s.sh, RasterOp::SourceCopy));
        const Color unchanged = make(1, 1)->dc->GetPixel(0, 0);
        const StretchPlan plan(*sourceDc, s.sx, s.sy, s.sw, s.sh, s.width, s.height, c.bounds,
                               c.mode);
        std::vector<Rect> pieces;
        for (const Size step : {Size{1, 1}, Size{3, 2}, Size{29, 17}}) {
            for (int i = 0; i < 12; ++i) {
                const int x = (i * 7919 + step.width * 31) % (c.bounds.width + 4) - 2;
                const int y = (i * 104729 + step.height * 17) % (c.bounds.height + 4) - 2;
                pieces.push_back({x, y, x + step.width, y + step.height});
            }
        }
        pieces.push_back({0, 0, c.bounds.width, c.bounds.height});
        pieces.push_back({-3, c.bounds.height - 2, 5, c.bounds.height + 3});
        for (const Rect& piece : pieces) {
            const auto drawn = make(piece.Width(), piece.Height());
            ASSERT_TRUE(plan.DrawPiece(*drawn->dc, piece));
            int wrong = 0;
            for (int y = piece.top; y < piece.bottom; ++y) {
                for (int x = piece.left; x < piece.right; ++x) {
                    const bool inside =
                        x >= 0 && y >= 0 && x < c.bounds.width && y < c.bounds.height;
                    const Color expected = inside ? whole->dc->GetPixel(x, y) : unchanged;
                    wrong += drawn->dc->GetPixel(x - piece.left, y - piece.top) != expected;
                }
            }
            EXPECT_EQ(wrong, 0) << piece.left << ',' << piece.top << ' ' << piece.Width() << 'x'
                                << piece.Height();
        }
    }
}

// The picture of a masked paint from stretched image and mask, taken with
// only the area stretched (a band of rows at a time), is the one of the
// masked paint from the whole stretched bitmaps: areas inside them, taller
// than a band, one row, and reaching past their edges.
TEST(AreaStretch, AMaskedStretchPictureIsThatOfTheWholeStretchedBitmaps) {
    const int sourceWidth = 97;
    const int sourceHeight = 83;
    const int width = 181; // the whole stretch, cut by the bitmaps below
    const int height = 117;
    const Size bounds{150, 110};
    const Picture noise = Noise(sourceWidth, sourceHeight, 3);
    Canvas image(sourceWidth, sourceHeight);
    const auto mask = CreateMonochromeBitmap(sourceWidth, sourceHeight);
    const auto maskDc = CreateMemoryDC();
    maskDc->SelectBitmap(mask.get());
    for (int y = 0; y < sourceHeight; ++y) {
        for (int x = 0; x < sourceWidth; ++x) {
            // Black see-through runs in the image, and a mask that does not
            // follow it everywhere (as a stretched one does not).
            const bool clear = (x / 5 + y / 3) % 3 == 0;
            image.dc->SetPixel(x, y, clear ? Rgb(0, 0, 0) : noise.At(x, y));
            maskDc->SetPixel(x, y, clear || (x + y) % 11 == 0 ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
        }
    }
    Canvas wholeImage(bounds.width, bounds.height);
    const auto wholeMask = CreateMonochromeBitmap(bounds.width, bounds.height);
    const auto wholeMaskDc = CreateMemoryDC();
    wholeMaskDc->SelectBitmap(wholeMask.get());
    wholeImage.dc->SetStretchMode(StretchMode::Halftone);
    wholeMaskDc->SetStretchMode(StretchMode::Halftone);
    ASSERT_TRUE(StretchBlt(*wholeImage.dc, 0, 0, width, height, *image.dc, 0, 0, sourceWidth,
                           sourceHeight, RasterOp::SourceCopy));
    ASSERT_TRUE(StretchBlt(*wholeMaskDc, 0, 0, width, height, *maskDc, 0, 0, sourceWidth,
                           sourceHeight, RasterOp::SourceCopy));
    const StretchPlan imagePlan(*image.dc, 0, 0, sourceWidth, sourceHeight, width, height, bounds,
                                StretchMode::Halftone);
    const StretchPlan maskPlan(*maskDc, 0, 0, sourceWidth, sourceHeight, width, height, bounds,
                               StretchMode::Halftone);

    const std::pair<Point, Size> areas[] = {
        {{10, 5}, {40, 60}},    {{0, 0}, {150, 110}}, {{33, 71}, {17, 1}},
        {{140, 100}, {20, 30}}, {{-4, -6}, {9, 20}},  {{150, 0}, {5, 5}},
    };
    SpanPicture::Store store(64);
    for (const auto& area : areas) {
        // Named copies: a lambda cannot capture structured bindings here.
        const Point from = area.first;
        const Size size = area.second;
        SCOPED_TRACE(testing::Message()
                     << from.x << ',' << from.y << ' ' << size.width << 'x' << size.height);
        SpanPicture whole;
        ASSERT_TRUE(whole.Record(size, [&](DeviceContext& dc) {
            MaskedBlt(dc, 0, 0, size.width, size.height, *wholeImage.dc, *wholeMaskDc, from.x,
                      from.y);
        }));
        SpanPicture alone;
        ASSERT_TRUE(alone.RecordMaskedStretch(size, imagePlan, maskPlan, from, &store));
        EXPECT_EQ(alone.DrawnPixels(), whole.DrawnPixels());
        Canvas viaWhole(size.width + 2, size.height + 2);
        Canvas viaAlone(size.width + 2, size.height + 2);
        for (Canvas* c : {&viaWhole, &viaAlone}) {
            for (int y = 0; y < size.height + 2; ++y) {
                for (int x = 0; x < size.width + 2; ++x) {
                    c->dc->SetPixel(x, y, Rgb(x * 37 % 256, y * 11 % 256, (x ^ y) % 256));
                }
            }
        }
        whole.Draw(*viaWhole.dc, 1, 1);
        alone.Draw(*viaAlone.dc, 1, 1);
        int wrong = 0;
        for (int y = 0; y < size.height + 2; ++y) {
            for (int x = 0; x < size.width + 2; ++x) {
                wrong += viaAlone.dc->GetPixel(x, y) != viaWhole.dc->GetPixel(x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace platform
