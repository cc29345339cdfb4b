// Surfaces: blits, keys, fills, stretching, clipping, loss, the video-memory
// budget and the hand-off of the primary to the frame sink.
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/DrawText.h"
#include "platform/Font.h"
#include "platform/FrameSink.h"
#include "platform/SpanPicture.h"
#include "platform/VideoDevice.h"
#include "platform/testing/BusyBlitter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace platform {
namespace {

// Every test gets a new 64 x 48 device. SetUp sets the video-memory budget back to 1 << 20
// (1,048,576) bytes before each test, so a test that lowers the budget does not starve the next
// one.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { SetVideoMemoryBudget(1 << 20); }

    // A failed creation is only a non-fatal expectation, so the unique_ptr is returned as
    // CreateSurface left it. A width and height of 0 go with kSurfacePrimary, which then takes the
    // device's size, as the clipper test shows.
    std::unique_ptr<Surface> Make(int w, int h, std::uint32_t caps = kSurfaceOffscreen) {
        std::unique_ptr<Surface> s;
        EXPECT_EQ(device.CreateSurface({caps, w, h}, s), kOk);
        return s;
    }

    // Writes the rows of `values` into the surface's top-left corner.
    static void Fill(Surface& s, const std::vector<std::vector<Pixel>>& values) {
        LockedPixels p;
        // These are ASSERTs inside a void helper, so a failure returns from Fill only and the
        // calling test keeps running.
        ASSERT_EQ(s.Lock(nullptr, p), kOk);
        for (std::size_t y = 0; y < values.size(); ++y) {
            for (std::size_t x = 0; x < values[y].size(); ++x) {
                // The pitch counts pixels per stored row and can exceed the width, so rows are
                // stepped by pitch. Rows of `values` must fit inside the surface because nothing
                // here checks them against p.width or p.height.
                p.pixels[y * p.pitch + x] = values[y][x];
            }
        }
        ASSERT_EQ(s.Unlock(), kOk);
    }

    // Locks the whole surface (null rectangle) and copies it out row by row, dropping any padding
    // between width and pitch.
    static std::vector<std::vector<Pixel>> Read(Surface& s) {
        LockedPixels p;
        EXPECT_EQ(s.Lock(nullptr, p), kOk);
        std::vector<std::vector<Pixel>> rows(p.height, std::vector<Pixel>(p.width));
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                rows[y][x] = p.pixels[y * p.pitch + x];
            }
        }
        // The result of Unlock is not checked here, unlike in Fill.
        s.Unlock();
        return rows;
    }

    // This size is what a primary surface made with width and height 0 takes on.
    VideoDevice device{64, 48};
};

// The key range {0, 0} matches only the value 0. The neighbours 0x000001 and 0x010000 differ from
// it by a single bit in one channel and must still be copied.
TEST_F(SurfaceTest, KeyedBlitSkipsExactlyTheKeyValue) {
    auto src = Make(4, 1);
    auto dst = Make(4, 1);
    Fill(*src, {{0x000000, 0x000001, 0x010000, 0xFFFFFF}});
    Fill(*dst, {{7, 7, 7, 7}});
    ASSERT_EQ(src->SetColorKey({0, 0}), kOk);
    // With both rectangles null the whole source goes onto the whole destination, and they are the
    // same size, so nothing is stretched.
    ASSERT_EQ(dst->Blit(nullptr, src.get(), nullptr, kBlitWait | kBlitSourceKey, nullptr), kOk);
    EXPECT_EQ(Read(*dst)[0], (std::vector<Pixel>{7, 0x000001, 0x010000, 0xFFFFFF}));
    // Without the flag the key is ignored.
    ASSERT_EQ(dst->Blit(nullptr, src.get(), nullptr, kBlitWait, nullptr), kOk);
    // The same key is still set on the source, yet without kBlitSourceKey the 0 overwrites the 7.
    EXPECT_EQ(Read(*dst)[0][0], 0u);
}

TEST_F(SurfaceTest, KeyedBlitHandlesWholeRowsOfKeyedAndUnkeyedPixels) {
    // Rows wider than the copy loop's groups: all keyed, none keyed, mixed,
    // and a ragged end, at an odd destination offset.
    constexpr int kW = 37;
    constexpr Pixel kKey = 0x00ABCDEF;
    // Row 0 is all key, row 1 has no key because x + 1 never exceeds 37, row 2 has the key at
    // every third column, and row 3 has keyed runs at columns 0 to 7 and 31 to 36.
    const std::vector<std::function<Pixel(int)>> patterns = {
        [](int) { return kKey; },
        [](int x) { return static_cast<Pixel>(x + 1); },
        [](int x) { return x % 3 == 0 ? kKey : static_cast<Pixel>(x + 1); },
        [](int x) { return x < 8 || x > 30 ? kKey : static_cast<Pixel>(x + 1); },
    };
    auto src = Make(kW, static_cast<int>(patterns.size()));
    // The destination is three columns wider so that the copy can land at column 3.
    auto dst = Make(kW + 3, static_cast<int>(patterns.size()));
    std::vector<std::vector<Pixel>> rows;
    for (const auto& pattern : patterns) {
        std::vector<Pixel> row;
        for (int x = 0; x < kW; ++x) {
            row.push_back(pattern(x));
        }
        rows.push_back(row);
    }
    Fill(*src, rows);
    BlitFx fx{0x777777};
    // The background is filled first and without kBlitWait, so every pixel skipped by the key
    // shows 0x777777.
    ASSERT_EQ(dst->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    ASSERT_EQ(src->SetColorKey({kKey, kKey}), kOk);
    // This is exactly kW by 4, the source's own size, so the blit is a keyed copy with no
    // stretching.
    const Rect at{3, 0, 3 + kW, static_cast<int>(patterns.size())};
    ASSERT_EQ(dst->Blit(&at, src.get(), nullptr, kBlitSourceKey, nullptr), kOk);
    const auto result = Read(*dst);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < kW + 3; ++x) {
            // Columns 0 to 2 keep the background. For example, in row 2, column 3 reads source
            // column 0, which is the key, so it expects 0x777777, while column 4 reads source
            // column 1 and expects 2.
            const Pixel expected = x < 3 || rows[y][x - 3] == kKey ? 0x777777 : rows[y][x - 3];
            // ASSERT stops at the first wrong pixel instead of reporting up to 160 of them.
            ASSERT_EQ(result[y][x], expected) << "row " << y << " column " << x;
        }
    }
}

TEST_F(SurfaceTest, ColorFillNeedsNoSourceButCopiesDo) {
    auto dst = Make(3, 2);
    BlitFx fx{0xFFFFFF};
    // Rectangles are left, top, right, bottom with right and bottom excluded, so this fills only
    // columns 1 and 2 of row 0.
    const Rect r{1, 0, 3, 1};
    EXPECT_EQ(dst->Blit(&r, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    EXPECT_EQ(Read(*dst), (std::vector<std::vector<Pixel>>{{0, 0xFFFFFF, 0xFFFFFF}, {0, 0, 0}}));
    // With no source and no kBlitColorFill there is nothing to draw from. A fill without a BlitFx
    // has no colour. Both calls are refused with kErrInvalidParams.
    EXPECT_EQ(dst->Blit(nullptr, nullptr, nullptr, kBlitWait, nullptr), kErrInvalidParams);
    EXPECT_EQ(dst->Blit(nullptr, nullptr, nullptr, kBlitColorFill, nullptr), kErrInvalidParams);
    const Rect inverted{2, 0, 1, 1};
    // A rectangle with left greater than right is refused rather than treated as empty.
    EXPECT_EQ(dst->Blit(&inverted, nullptr, nullptr, kBlitColorFill, &fx), kErrInvalidRect);
    // Its width, 0x7FFFFFFF minus -0x7FFFFFFF, does not fit in an int, and the blit is refused
    // instead of being clipped.
    const Rect huge{-0x7FFFFFFF, 0, 0x7FFFFFFF, 1};
    EXPECT_EQ(dst->Blit(&huge, nullptr, nullptr, kBlitColorFill, &fx), kErrInvalidRect);
}

// Clipping trims the destination and source rectangles in step, so the scale stays 1:1. In "source
// past its surface" only source pixel (1, 1), the 4, remains, and it lands on destination (0, 0)
// alone instead of being stretched over 2 x 2.
TEST_F(SurfaceTest, BlitsAreClippedToBothSurfaces) {
    struct Case {
        const char* name;
        Rect dst;
        Rect src;
        std::vector<std::vector<Pixel>> expected;
    };
    // Source 2 x 2: 1 2 / 3 4; destination 3 x 3 of zeros.
    const std::vector<Case> cases = {
        {"inside", {1, 1, 3, 3}, {0, 0, 2, 2}, {{0, 0, 0}, {0, 1, 2}, {0, 3, 4}}},
        {"past right and bottom", {2, 2, 4, 4}, {0, 0, 2, 2}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}},
        {"past left and top", {-1, -1, 1, 1}, {0, 0, 2, 2}, {{4, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"source past its surface", {0, 0, 2, 2}, {1, 1, 3, 3}, {{4, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"wholly outside", {5, 5, 7, 7}, {0, 0, 2, 2}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // New surfaces for each case, so no case sees pixels left by an earlier one.
        auto src = Make(2, 2);
        auto dst = Make(3, 3);
        Fill(*src, {{1, 2}, {3, 4}});
        EXPECT_EQ(dst->Blit(&c.dst, src.get(), &c.src, kBlitWait, nullptr), kOk) << c.name;
        EXPECT_EQ(Read(*dst), c.expected) << c.name;
    }
}

TEST_F(SurfaceTest, DifferentSizesStretchByNearestPixel) {
    auto src = Make(2, 2);
    Fill(*src, {{1, 2}, {3, 4}});
    auto big = Make(4, 4);
    ASSERT_EQ(big->Blit(nullptr, src.get(), nullptr, kBlitWait, nullptr), kOk);
    // Enlarging by 2 repeats each source pixel in a 2 x 2 block.
    EXPECT_EQ(Read(*big), (std::vector<std::vector<Pixel>>{
                              {1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}));

    auto wide = Make(4, 4);
    Fill(*wide, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    auto small = Make(2, 2);
    ASSERT_EQ(small->Blit(nullptr, wide.get(), nullptr, kBlitWait, nullptr), kOk);
    // Shrinking by 2 takes source column and row 2i + 1 for destination i, giving 6, 8, 14 and 16,
    // not the 1, 3, 9 and 11 of the left or top edge.
    EXPECT_EQ(Read(*small), (std::vector<std::vector<Pixel>>{{6, 8}, {14, 16}}));

    // Keyed and clipped on the right: the key still holds while stretching.
    ASSERT_EQ(src->SetColorKey({2, 2}), kOk);
    auto dst = Make(3, 2);
    // The rectangle is 4 wide for a 2-wide source, so the scale is 2, and the clip to columns 1
    // and 2 does not change that scale. Both columns read source column 0. Columns 3 and 4, which
    // would read the keyed 2 and the 4, fall outside the surface. Column 0 is never written.
    const Rect r{1, 0, 5, 2};
    ASSERT_EQ(dst->Blit(&r, src.get(), nullptr, kBlitSourceKey, nullptr), kOk);
    EXPECT_EQ(Read(*dst), (std::vector<std::vector<Pixel>>{{0, 1, 1}, {0, 3, 3}}));
}

TEST_F(SurfaceTest, OverlappingBlitWithinOneSurfaceReadsTheOldPixels) {
    auto s = Make(4, 1);
    Fill(*s, {{1, 2, 3, 4}});
    const Rect from{0, 0, 3, 1};
    const Rect to{1, 0, 4, 1};
    ASSERT_EQ(s->Blit(&to, s.get(), &from, kBlitWait, nullptr), kOk);
    // Copying left to right in place would give 1, 1, 1, 1. The expected 1, 1, 2, 3 means every
    // pixel is read before it is overwritten.
    EXPECT_EQ(Read(*s)[0], (std::vector<Pixel>{1, 1, 2, 3}));
}

TEST_F(SurfaceTest, ClipperKeepsBlitsInsideTheWindow) {
    auto primary = Make(0, 0, kSurfacePrimary);
    ASSERT_EQ(primary->Width(), 64);
    auto clipper = CreateClipper();
    Rect window{10, 10, 20, 20};
    clipper->BindWindow([&window] { return window; });
    ASSERT_EQ(primary->SetClipper(clipper), kOk);
    BlitFx fx{5};
    // A null rectangle means the whole surface, cut down to the window 10..20, so (19, 19) is
    // filled and (20, 20) is not.
    ASSERT_EQ(primary->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    auto rows = Read(*primary);
    EXPECT_EQ(rows[9][9], 0u);
    EXPECT_EQ(rows[10][10], 5u);
    EXPECT_EQ(rows[19][19], 5u);
    EXPECT_EQ(rows[20][20], 0u);
    window = {0, 0, 1, 1}; // the window moved
    fx.fillColor = 6;
    ASSERT_EQ(primary->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    rows = Read(*primary);
    EXPECT_EQ(rows[0][0], 6u);
    // The clipper only limits drawing: pixels filled through the old window keep their 5.
    EXPECT_EQ(rows[10][10], 5u);
}

TEST_F(SurfaceTest, LostSurfacesFailUntilRestoredAndKeepOnlyTheirSize) {
    auto a = Make(2, 2);
    auto b = Make(2, 2);
    Fill(*a, {{1, 2}, {3, 4}});
    // Marks the surfaces that already exist, here both a and b.
    MarkAllSurfacesLost();
    EXPECT_EQ(a->IsLost(), kErrSurfaceLost);
    // Both surfaces are lost, and the blit fails with kErrSurfaceLost without copying.
    EXPECT_EQ(b->Blit(nullptr, a.get(), nullptr, kBlitWait, nullptr), kErrSurfaceLost);
    LockedPixels p;
    EXPECT_EQ(a->Lock(nullptr, p), kErrSurfaceLost);
    std::unique_ptr<DeviceContext> dc;
    EXPECT_EQ(a->GetDC(dc), kErrSurfaceLost);
    // Each surface must be restored by itself; the blit at 215 needs both.
    EXPECT_EQ(a->Restore(), kOk);
    EXPECT_EQ(b->Restore(), kOk);
    EXPECT_EQ(a->IsLost(), kOk);
    EXPECT_EQ(a->Width(), 2);
    // Only the size survives; the restored pixel at (0, 0) no longer holds the 1 written before
    // the loss.
    EXPECT_NE(Read(*a)[0][0], 1u);
    EXPECT_EQ(b->Blit(nullptr, a.get(), nullptr, kBlitWait, nullptr), kOk);
    // Surfaces made after the loss are not lost.
    auto c = Make(1, 1);
    EXPECT_EQ(c->IsLost(), kOk);
}

TEST_F(SurfaceTest, VideoMemoryBudgetRunsOutAndComesBack) {
    // A 10 x 10 surface takes 10 * 10 * 4 = 400 bytes, so the budget of 800 fits two.
    SetVideoMemoryBudget(10 * 10 * 4 * 2); // room for two 10 x 10 surfaces
    VideoMemoryInfo info;
    ASSERT_EQ(device.GetAvailableVideoMemory(info), kOk);
    EXPECT_EQ(info.total, 800);
    EXPECT_EQ(info.free, 800);
    const std::uint32_t video = kSurfaceOffscreen | kSurfaceVideoMemory;
    std::unique_ptr<Surface> first, second, third;
    ASSERT_EQ(device.CreateSurface({video, 10, 10}, first), kOk);
    EXPECT_TRUE(first->InVideoMemory());
    ASSERT_EQ(device.CreateSurface({video, 10, 10}, second), kOk);
    // The failed creation leaves the out pointer null.
    EXPECT_EQ(device.CreateSurface({video, 10, 10}, third), kErrOutOfVideoMemory);
    EXPECT_EQ(third, nullptr);
    // A system-memory surface is not charged to the budget, so free stays 0 after it.
    ASSERT_EQ(device.CreateSurface({kSurfaceOffscreen | kSurfaceSystemMemory, 10, 10}, third), kOk);
    EXPECT_FALSE(third->InVideoMemory());
    ASSERT_EQ(device.GetAvailableVideoMemory(info), kOk);
    EXPECT_EQ(info.free, 0);
    // Destroying a video-memory surface returns its 400 bytes.
    first.reset();
    ASSERT_EQ(device.GetAvailableVideoMemory(info), kOk);
    EXPECT_EQ(info.free, 400);
}

TEST_F(SurfaceTest, ANewSurfaceTakesOverPixelsOfItsSizeOnlyWhenItIsMade) {
    using Pixels = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;
    Pixels pixels(3 * 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0x100 + static_cast<std::uint32_t>(i);
    }
    // Keeps the buffer's address to check later that the surface uses this very storage.
    const std::uint32_t* const kept = pixels.data();
    SurfaceDesc desc{kSurfaceOffscreen | kSurfaceVideoMemory, 3, 2};
    desc.adopt = &pixels;
    std::unique_ptr<Surface> s;
    // Out of video memory: nothing is made, the pixels stay.
    SetVideoMemoryBudget(8);
    // Needs 3 * 2 * 4 = 24 bytes against a budget of 8, so creation fails before the vector is
    // touched.
    EXPECT_EQ(device.CreateSurface(desc, s), kErrOutOfVideoMemory);
    EXPECT_EQ(pixels.size(), 6u);
    // Another size: a surface of its own, the pixels stay.
    desc.caps = kSurfaceOffscreen | kSurfaceSystemMemory;
    desc.width = 2;
    // A width of 2 does not match the 6 pixels held, so the surface gets storage of its own.
    ASSERT_EQ(device.CreateSurface(desc, s), kOk);
    EXPECT_EQ(pixels.size(), 6u);
    desc.width = 3;
    // The size now matches: the vector is emptied and the surface takes over its buffer. The
    // assignment also replaces the previous surface in `s`.
    ASSERT_EQ(device.CreateSurface(desc, s), kOk);
    EXPECT_TRUE(pixels.empty());
    // The six values come back in two rows of three, which means the taken-over buffer has a pitch
    // of 3.
    EXPECT_EQ(Read(*s),
              (std::vector<std::vector<Pixel>>{{0x100, 0x101, 0x102}, {0x103, 0x104, 0x105}}));
    LockedPixels p;
    ASSERT_EQ(s->Lock(nullptr, p), kOk);
    EXPECT_EQ(p.pixels, kept) << "taken over, not copied";
    s->Unlock();
}

TEST_F(SurfaceTest, CreationRejectsBadRequests) {
    std::unique_ptr<Surface> s;
    EXPECT_EQ(device.CreateSurface({kSurfaceOffscreen, 0, 5}, s), kErrInvalidParams);
    // kMaxSurfaceSide itself is the largest side allowed; one more is refused.
    EXPECT_EQ(device.CreateSurface({kSurfaceOffscreen, 5, kMaxSurfaceSide + 1}, s),
              kErrInvalidParams);
    // Offscreen and primary together are contradictory caps.
    EXPECT_EQ(device.CreateSurface({kSurfaceOffscreen | kSurfacePrimary, 5, 5}, s),
              kErrInvalidCaps);
    auto primary = Make(0, 0, kSurfacePrimary);
    // Only one primary may exist at a time; once it is destroyed at 282, a new one can be made.
    EXPECT_EQ(device.CreateSurface({kSurfacePrimary, 0, 0}, s), kErrPrimarySurfaceAlreadyExists);
    primary.reset();
    EXPECT_EQ(device.CreateSurface({kSurfacePrimary, 0, 0}, s), kOk);
}

TEST_F(SurfaceTest, ABusyBlitterIsReportedUnlessTheBlitWaits) {
    auto s = Make(2, 1);
    BlitFx fx{9};
    // The waiting fill at 290 succeeds despite the busy blitter. The refused calls must come
    // before Read, whose Lock expects kOk, so the blitter is idle again by then.
    SimulateBusyBlitter(2);
    EXPECT_EQ(s->Blit(nullptr, nullptr, nullptr, kBlitColorFill | kBlitWait, &fx), kOk);
    fx.fillColor = 4;
    // A busy blitter refuses a blit without kBlitWait, and the fill with 4 is not drawn.
    EXPECT_EQ(s->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx), kErrWasStillDrawing);
    LockedPixels p;
    EXPECT_EQ(s->Lock(nullptr, p), kErrWasStillDrawing);
    EXPECT_EQ(Read(*s)[0][0], 9u); // nothing was drawn while busy
    EXPECT_EQ(s->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    EXPECT_EQ(Read(*s)[0][0], 4u);
}

// Keeps only the values of the last submitted frame, together with a count of calls.
struct CountingSink : FrameSink {
    void SubmitFrame(const std::uint32_t* pixels, int w, int h, int pitch,
                     const Rect& drawn) override {
        changed = drawn;
        ++frames;
        // pixels[0] is the top-left pixel of the submitted frame.
        firstPixel = pixels[0];
        width = w;
        height = h;
        // The pitch is in pixels per row and never less than the width.
        EXPECT_GE(pitch, w);
    }
    int frames = 0;
    Rect changed;
    std::uint32_t firstPixel = 0;
    int width = 0;
    int height = 0;
};

TEST_F(SurfaceTest, DrawingIntoThePrimaryReachesTheFrameSink) {
    CountingSink sink;
    SetFrameSink(&sink);
    auto primary = Make(0, 0, kSurfacePrimary);
    auto back = Make(64, 48);
    BlitFx fx{0x123456};
    ASSERT_EQ(back->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    EXPECT_EQ(sink.frames, 0); // offscreen drawing is not shown
    // Only drawing into the primary submits a frame, and it reports the whole 64 x 48 area.
    ASSERT_EQ(primary->Blit(nullptr, back.get(), nullptr, kBlitWait, nullptr), kOk);
    EXPECT_EQ(sink.frames, 1);
    EXPECT_EQ(sink.firstPixel, 0x123456u);
    EXPECT_EQ(sink.width, 64);
    EXPECT_EQ(sink.height, 48);
    EXPECT_EQ(sink.changed, (Rect{0, 0, 64, 48}));
    // A part drawn is the part handed over: clipped to the surface, for
    // copies, stretches and fills alike.
    const Rect part{50, 40, 70, 52};
    // Without a source rectangle the whole 64 x 48 back surface is stretched into the 20 x 12
    // part. With the 20 x 12 source at 337 it is a plain copy. Both report the part clipped to 50,
    // 40, 64, 48.
    ASSERT_EQ(primary->Blit(&part, back.get(), nullptr, kBlitWait, nullptr), kOk);
    EXPECT_EQ(sink.changed, (Rect{50, 40, 64, 48}));
    const Rect source{0, 0, 20, 12};
    ASSERT_EQ(primary->Blit(&part, back.get(), &source, kBlitWait, nullptr), kOk);
    EXPECT_EQ(sink.changed, (Rect{50, 40, 64, 48}));
    const Rect small{2, 3, 6, 5};
    ASSERT_EQ(primary->Blit(&small, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    EXPECT_EQ(sink.changed, small);
    EXPECT_EQ(sink.frames, 4);
    // The fill is frame 5, the lock and unlock pair frame 6, and the context frame 7. The last two
    // report the whole surface.
    ASSERT_EQ(primary->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    LockedPixels p;
    ASSERT_EQ(primary->Lock(nullptr, p), kOk);
    ASSERT_EQ(primary->Unlock(), kOk);
    {
        std::unique_ptr<DeviceContext> dc;
        ASSERT_EQ(primary->GetDC(dc), kOk);
        dc->SetPixel(0, 0, Rgb(1, 2, 3));
    }
    EXPECT_EQ(sink.frames, 7);
    EXPECT_EQ(sink.firstPixel, 0x010203u);
    EXPECT_EQ(sink.changed, (Rect{0, 0, 64, 48}));
    // The lock was already released at 346, so a second Unlock is refused.
    EXPECT_EQ(primary->Unlock(), kErrNotLocked);
    SetFrameSink(nullptr);
    ASSERT_EQ(primary->Blit(nullptr, nullptr, nullptr, kBlitColorFill, &fx), kOk);
    // After the sink is cleared, drawing into the primary still works and no frames are counted.
    EXPECT_EQ(sink.frames, 7);
}

// A context taken while the surface has a clipper draws the same pixels as
// without one inside the clipper's rectangle, and none outside it: the frame
// redraws a part of itself through it.
TEST_F(SurfaceTest, SurfaceContextDrawsOnlyInsideTheClipperRectangle) {
    // The screen context serves only to make the bitmap compatible.
    auto screen = CreateScreenDC();
    auto image = CreateCompatibleBitmap(screen.get(), 40, 30);
    auto mask = CreateMonochromeBitmap(40, 30);
    auto imageDc = CreateMemoryDC();
    auto maskDc = CreateMemoryDC();
    ScopedBitmap useImage(*imageDc, image.get());
    ScopedBitmap useMask(*maskDc, mask.get());
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The channels reach at most 39 * 6 = 234, 29 * 8 = 232 and 68 * 3 = 204, so each
            // stays within 255. The mask is a checkerboard of cells 3 pixels wide and 2 tall.
            imageDc->SetPixel(x, y, Rgb(x * 6, y * 8, (x + y) * 3));
            maskDc->SetPixel(x, y, (x / 3 + y / 2) % 2 ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
        }
    }
    auto font = CreateFont({14, kFontWeightBold, false, "Arial"});
    // Each move draws partly across the clip rectangle 11..29 by 7..23 and partly outside it. The
    // fill even starts left of the surface, and the stretches enlarge 40 x 30 to 57 x 41.
    const std::vector<std::pair<const char*, std::function<void(DeviceContext&)>>> moves = {
        {"fill",
         [](DeviceContext& dc) {
             dc.FillRect({-5, 3, 50, 40}, Rgb(9, 99, 199));
         }},
        {"pixels",
         [](DeviceContext& dc) {
             for (int i = 0; i < 48; ++i) {
                 dc.SetPixel(i, i, Rgb(250, 0, 0));
             }
         }},
        {"copy",
         [&](DeviceContext& dc) {
             BitBlt(dc, 7, 4, 40, 30, *imageDc, 0, 0, RasterOp::SourceCopy);
         }},
        {"and",
         [&](DeviceContext& dc) { BitBlt(dc, 7, 4, 40, 30, *maskDc, 0, 0, RasterOp::SourceAnd); }},
        {"masked",
         [&](DeviceContext& dc) { MaskedBlt(dc, 3, 9, 40, 30, *imageDc, *maskDc, 0, 0); }},
        {"recorded picture",
         [&](DeviceContext& dc) {
             SpanPicture picture;
             // An ASSERT inside the lambda returns only from the lambda.
             ASSERT_TRUE(picture.Record({40, 30}, [&](DeviceContext& into) {
                 MaskedBlt(into, 0, 0, 40, 30, *imageDc, *maskDc, 0, 0);
             }));
             picture.Draw(dc, 3, 9);
         }},
        {"half-tone stretch",
         [&](DeviceContext& dc) {
             // The stretch mode is set inside the move, so both contexts, the unclipped one and
             // the clipped one, stretch the same way.
             dc.SetStretchMode(StretchMode::Halftone);
             StretchBlt(dc, 2, 1, 57, 41, *imageDc, 0, 0, 40, 30, RasterOp::SourceCopy);
         }},
        {"nearest stretch",
         [&](DeviceContext& dc) {
             StretchBlt(dc, 2, 1, 57, 41, *imageDc, 0, 0, 40, 30, RasterOp::SourcePaint);
         }},
        {"text",
         [&](DeviceContext& dc) {
             ScopedFont useFont(dc, font.get());
             dc.SetTextColor(Rgb(255, 255, 0));
             dc.SetBackgroundMode(BackgroundMode::Transparent);
             Rect box{1, 2, 63, 47};
             DrawText(dc, "Clip me, 0123", box, kTextWordBreak);
         }},
    };
    const Rect clip{11, 7, 29, 23};
    auto clipper = CreateClipper();
    clipper->SetClipRect(clip);
    for (const auto& [name, draw] : moves) {
        SCOPED_TRACE(name);
        // New surfaces for each move, so earlier moves leave no pixels behind.
        auto whole = Make(64, 48);
        auto part = Make(64, 48);
        // The start colour is not black, so a move that darkens pixels, such as the AND, still
        // changes them.
        const std::vector<std::vector<Pixel>> start(48, std::vector<Pixel>(64, 0x405060));
        Fill(*whole, start);
        Fill(*part, start);
        {
            std::unique_ptr<DeviceContext> dc;
            // The scope releases the context before the surfaces are locked for reading at 446.
            ASSERT_EQ(whole->GetDC(dc), kOk);
            draw(*dc);
        }
        // One clipper is shared and set on each new `part`, after `whole` has been drawn without
        // it.
        ASSERT_EQ(part->SetClipper(clipper), kOk);
        {
            std::unique_ptr<DeviceContext> dc;
            ASSERT_EQ(part->GetDC(dc), kOk);
            EXPECT_EQ(dc->DrawingArea(), clip);
            draw(*dc);
        }
        const auto drawn = Read(*whole);
        const auto clipped = Read(*part);
        // Guards against a move that changes nothing, which would make the comparison meaningless.
        EXPECT_NE(drawn, start) << "the move draws nothing to compare";
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The same half-open test as the clip: column 29 and row 23 are outside.
                const bool inside =
                    x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                ASSERT_EQ(clipped[y][x], inside ? drawn[y][x] : start[y][x])
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(SurfaceTest, SurfaceContextDrawsOnTheSurfacePixels) {
    auto s = Make(2, 2);
    std::unique_ptr<DeviceContext> dc;
    ASSERT_EQ(s->GetDC(dc), kOk);
    // Matching a colour to a raw pixel: set it through the context, read it
    // back through a lock.
    EXPECT_EQ(dc->SetPixel(1, 0, Rgb(255, 0, 0)), Rgb(255, 0, 0));
    dc.reset();
    EXPECT_EQ(Read(*s)[0][1], 0xFF0000u);
    const PixelFormat format = s->GetPixelFormat();
    EXPECT_EQ(format.bitsPerPixel, 32);
    EXPECT_EQ(format.redMask, 0xFF0000u);
}

} // namespace
} // namespace platform
