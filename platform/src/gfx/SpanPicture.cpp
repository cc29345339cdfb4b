/*
 * Records drawing as per-row runs of pixels so it can be replayed quickly. The drawing is done on
 * a target of all zeros and on one of all ones, and each pixel is then untouched, set to a fixed
 * value, or ORed on, while anything else fails. FromResults turns each row's pair of results into
 * runs whose pixels live in a shared Block, optionally packed with other pictures in a Store's
 * block. Draw replays the runs clipped to the drawing area: set runs are copied, paint runs ORed
 * and gaps skipped. The masked variants work out both results directly from the image and mask.
 */
#include "platform/SpanPicture.h"

#include "PixelBuffer.h"
#include "PixelKernels.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace platform {
namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;

// Positions this far out are refused by the raster operations.
bool InRange(int v) {
    constexpr int kCoordinateLimit = 1 << 24;
    return v >= -kCoordinateLimit && v <= kCoordinateLimit;
}

enum class PixelKind { Gap, Set, Paint, Unknown };

// An untouched pixel stays 0 and all ones. An OR leaves all ones unchanged, so 0x00112233 ORed on
// gives 0x00112233 and 0xFFFFFFFF, which is Paint. Setting 0x00445566 gives the same value on
// both, which is Set. Setting 0xFFFFFFFF counts as Paint, which is equivalent. Anything else, such
// as an AND, is Unknown.
PixelKind Classify(std::uint32_t onZero, std::uint32_t onOnes) {
    if (onOnes == kAllOnes) {
        return onZero == 0 ? PixelKind::Gap : PixelKind::Paint;
    }
    return onZero == onOnes ? PixelKind::Set : PixelKind::Unknown;
}

// A colour context drawing on a fresh bitmap filled with `fill`.
struct Canvas {
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<DeviceContext> dc;

    // Fails when the bitmap or context cannot be made, or when the bitmap does not end up
    // selected.
    bool Make(Size size, std::uint32_t fill) {
        bitmap = CreateCompatibleBitmap(nullptr, size.width, size.height);
        dc = CreateMemoryDC(nullptr);
        if (!bitmap || !dc) {
            return false;
        }
        dc->SelectBitmap(bitmap.get());
        if (dc->SelectedBitmap() != bitmap.get()) {
            return false;
        }
        std::fill(bitmap->Buffer()->pixels.begin(), bitmap->Buffer()->pixels.end(), fill);
        return true;
    }
};

} // namespace

struct SpanPicture::Block {
    PixelStorage pixels;
};

void SpanPicture::Clear() {
    size = {0, 0};
    runs.clear();
    rowStarts.clear();
    block.reset();
    base = 0;
    count = 0;
}

// draw runs once on each target, so it must draw exactly the same both times, or pixels classify
// wrongly or as Unknown.
bool SpanPicture::Record(Size newSize, const std::function<void(DeviceContext&)>& draw) {
    Clear();
    if (newSize.width < 1 || newSize.height < 1 || newSize.width > kMaxBufferSide ||
        newSize.height > kMaxBufferSide) {
        return false;
    }
    Canvas onZero;
    Canvas onOnes;
    if (!onZero.Make(newSize, 0) || !onOnes.Make(newSize, kAllOnes)) {
        return false;
    }
    draw(*onZero.dc);
    draw(*onOnes.dc);
    const PixelBuffer& zero = *onZero.bitmap->Buffer();
    const PixelBuffer& ones = *onOnes.bitmap->Buffer();
    // Without a store or an expected count, the picture gets its own block that grows as needed.
    return FromResults(
        newSize,
        [&](int y, const std::uint32_t*& a, const std::uint32_t*& b) {
            a = zero.Row(y);
            b = ones.Row(y);
        },
        0, nullptr);
}

// Works out what MaskedBlt would leave on an all-zero target (the image) and on an all-ones target
// (all ones where the mask is set, ORed with the image).
bool SpanPicture::RecordMaskedPaint(Size newSize, DeviceContext& imageDc, DeviceContext& maskDc,
                                    Point from, Store* store) {
    Clear();
    if (newSize.width < 1 || newSize.height < 1 || newSize.width > kMaxBufferSide ||
        newSize.height > kMaxBufferSide) {
        return false;
    }
    // Where MaskedBlt would draw, as it clips; nothing when it would refuse.
    const PixelBuffer* image = imageDc.Target();
    const PixelBuffer* mask = maskDc.Target();
    Rect drawn;
    if (image != nullptr && mask != nullptr && !image->mono && mask->mono && InRange(from.x) &&
        InRange(from.y)) {
        const int sourceWidth = std::min(image->width, mask->width);
        const int sourceHeight = std::min(image->height, mask->height);
        // The source rectangle moved by -from, limited to the picture.
        drawn = Intersect({0, 0, newSize.width, newSize.height},
                          {-from.x, -from.y, sourceWidth - from.x, sourceHeight - from.y});
        if (drawn.IsEmpty()) {
            drawn = Rect{};
        }
    }
    // Outside what is drawn both results keep the target's pixels.
    std::vector<std::uint32_t> onZero;
    std::vector<std::uint32_t> onOnes;
    std::size_t kept = 0;
    try {
        onZero.assign(static_cast<std::size_t>(newSize.width), 0);
        onOnes.assign(static_cast<std::size_t>(newSize.width), kAllOnes);
        // The pixels kept are those not see-through.
        for (int y = drawn.top; y < drawn.bottom; ++y) {
            const std::uint32_t* m = mask->Row(from.y + y) + from.x + drawn.left;
            const std::uint32_t* i = image->Row(from.y + y) + from.x + drawn.left;
            for (int x = 0; x < drawn.Width(); ++x) {
                // A pixel is stored unless the mask is set and the image is 0, which is a gap, so
                // kept is exactly the number of pixels FromResults stores and is enough to
                // reserve.
                kept += m[x] == 0 || i[x] != 0;
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return FromResults(
        newSize,
        [&](int y, const std::uint32_t*& a, const std::uint32_t*& b) {
            a = onZero.data();
            b = onOnes.data();
            // Rows before the drawn area see the untouched start values. The first row past it
            // resets both buffers, which still hold the last drawn row. This relies on FromResults
            // asking for rows in increasing order.
            if (drawn.IsEmpty() || y < drawn.top || y >= drawn.bottom) {
                if (y == drawn.bottom && !drawn.IsEmpty()) {
                    std::fill(onZero.begin(), onZero.end(), 0);
                    std::fill(onOnes.begin(), onOnes.end(), kAllOnes);
                }
                return;
            }
            const std::uint32_t* m = mask->Row(from.y + y) + from.x + drawn.left;
            const std::uint32_t* i = image->Row(from.y + y) + from.x + drawn.left;
            // Only the drawn columns are rewritten, so the columns outside keep their untouched
            // values on every row.
            std::uint32_t* zero = onZero.data() + drawn.left;
            std::uint32_t* ones = onOnes.data() + drawn.left;
            for (int x = 0; x < drawn.Width(); ++x) {
                zero[x] = i[x];
                ones[x] = (m[x] != 0 ? kAllOnes : 0u) | i[x];
            }
        },
        kept, store);
}

// Same as RecordMaskedPaint, but the image and mask are the whole stretches described by the
// plans, drawn piece by piece.
bool SpanPicture::RecordMaskedStretch(Size newSize, const StretchPlan& imagePlan,
                                      const StretchPlan& maskPlan, Point from, Store* store) {
    Clear();
    if (newSize.width < 1 || newSize.height < 1 || newSize.width > kMaxBufferSide ||
        newSize.height > kMaxBufferSide || !InRange(from.x) || !InRange(from.y)) {
        return false;
    }
    // The whole stretches' bitmaps: what MaskedBlt would clip to.
    const Size bounds{std::min(imagePlan.Bounds().width, maskPlan.Bounds().width),
                      std::min(imagePlan.Bounds().height, maskPlan.Bounds().height)};
    // piece is the part of the stretched bitmaps that this picture covers, placed at from, in the
    // whole stretch's coordinates.
    const Rect piece = Intersect({from.x, from.y, from.x + newSize.width, from.y + newSize.height},
                                 {0, 0, bounds.width, bounds.height});
    // Bands of rows of the piece, stretched onto bitmaps that start black
    // and clear, as the whole ones would.
    constexpr int kBandRows = 16;
    std::unique_ptr<Bitmap> image;
    std::unique_ptr<Bitmap> mask;
    std::unique_ptr<DeviceContext> imageDc;
    std::unique_ptr<DeviceContext> maskDc;
    if (!piece.IsEmpty()) {
        image = CreateCompatibleBitmap(nullptr, piece.Width(), kBandRows);
        mask = CreateMonochromeBitmap(piece.Width(), kBandRows);
        imageDc = CreateMemoryDC(nullptr);
        maskDc = CreateMemoryDC(nullptr);
        if (!image || !mask || !imageDc || !maskDc) {
            return false;
        }
        imageDc->SelectBitmap(image.get());
        maskDc->SelectBitmap(mask.get());
    }
    // Outside the piece both results keep the target's pixels.
    std::vector<std::uint32_t> onZero;
    std::vector<std::uint32_t> onOnes;
    try {
        onZero.assign(static_cast<std::size_t>(newSize.width), 0);
        onOnes.assign(static_cast<std::size_t>(newSize.width), kAllOnes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Starting above the piece forces a stretch on the first row inside it.
    int bandTop = piece.top - 1; // none stretched yet
    bool drawn = true;
    // At most one stored pixel per piece pixel, so this is enough room to reserve.
    const std::size_t most = static_cast<std::size_t>(std::max(piece.Width(), 0)) *
                             static_cast<std::size_t>(std::max(piece.Height(), 0));
    const bool made = FromResults(
        newSize,
        [&](int y, const std::uint32_t*& a, const std::uint32_t*& b) {
            a = onZero.data();
            b = onOnes.data();
            const int row = from.y + y;
            if (piece.IsEmpty() || row < piece.top || row >= piece.bottom) {
                if (row == piece.bottom && !piece.IsEmpty()) {
                    std::fill(onZero.begin(), onZero.end(), 0);
                    std::fill(onOnes.begin(), onOnes.end(), kAllOnes);
                }
                return;
            }
            // Each new band starts at the current row. The band bitmaps are cleared first, so
            // pixels DrawPiece leaves alone read as zero.
            if (bandTop < piece.top || row >= bandTop + kBandRows) {
                bandTop = row;
                const Rect band{piece.left, bandTop, piece.right,
                                std::min(bandTop + kBandRows, piece.bottom)};
                imageDc->FillRect({0, 0, piece.Width(), kBandRows}, Rgb(0, 0, 0));
                maskDc->FillRect({0, 0, piece.Width(), kBandRows}, Rgb(0, 0, 0));
                // After the first failure no further pieces are drawn, and the failure is handled
                // once the rows are done.
                drawn = drawn && imagePlan.DrawPiece(*imageDc, band) &&
                        maskPlan.DrawPiece(*maskDc, band);
            }
            const std::uint32_t* m = mask->Buffer()->Row(row - bandTop);
            const std::uint32_t* i = image->Buffer()->Row(row - bandTop);
            // piece.left - from.x places the piece's first column within the picture's row.
            std::uint32_t* zero = onZero.data() + (piece.left - from.x);
            std::uint32_t* ones = onOnes.data() + (piece.left - from.x);
            for (int x = 0; x < piece.Width(); ++x) {
                zero[x] = i[x];
                ones[x] = (m[x] != 0 ? kAllOnes : 0u) | i[x];
            }
        },
        most, store);
    // Rows built from a failed stretch are not the drawing, so the finished picture is thrown
    // away.
    if (made && !drawn) {
        Clear();
        return false;
    }
    return made;
}

bool SpanPicture::FromResults(
    Size newSize, const std::function<void(int, const std::uint32_t*&, const std::uint32_t*&)>& row,
    std::size_t expected, Store* store) {
    Clear();
    std::shared_ptr<Block> into;
    try {
        if (store) {
            const std::shared_ptr<Block>& current = store->block;
            // A store's block is reused only when its spare capacity holds the expected pixels.
            // Otherwise a new block of at least blockPixels starts, and pictures holding the old
            // block keep it alive.
            if (!current || current->pixels.capacity() - current->pixels.size() < expected) {
                store->block = std::make_shared<Block>();
                store->block->pixels.reserve(std::max(store->blockPixels, expected));
            }
            into = store->block;
        } else {
            into = std::make_shared<Block>();
            into->pixels.reserve(expected);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    PixelStorage& pixels = into->pixels;
    // This picture's pixels begin after those of earlier pictures in a shared block.
    const std::size_t start = pixels.size();
    // A store's block never grows past its room: earlier pictures point
    // into it.
    const std::size_t room = store ? pixels.capacity() : pixels.max_size();
    // Trimming back to start removes only this picture's pixels from a shared block.
    const auto fail = [&] {
        pixels.resize(start);
        Clear();
        return false;
    };
    try {
        rowStarts.reserve(static_cast<std::size_t>(newSize.height) + 1);
        for (int y = 0; y < newSize.height; ++y) {
            // Row y's runs are runs[rowStarts[y]] up to runs[rowStarts[y+1]]; the final push
            // closes the last row, so there are height + 1 entries.
            rowStarts.push_back(runs.size());
            const std::uint32_t* a = nullptr;
            const std::uint32_t* b = nullptr;
            row(y, a, b);
            int x = 0;
            while (x < newSize.width) {
                const PixelKind kind = Classify(a[x], b[x]);
                if (kind == PixelKind::Unknown) {
                    return fail();
                }
                // A run extends while the kind stays the same: kinds S S P G G give a set run at 0
                // of length 2, a paint run at 2 of length 1, and no run for the gap.
                int end = x + 1;
                while (end < newSize.width && Classify(a[end], b[end]) == kind) {
                    ++end;
                }
                if (kind != PixelKind::Gap) {
                    if (room - pixels.size() < static_cast<std::size_t>(end - x)) {
                        return fail();
                    }
                    // The stored values are the all-zero results, which are the colour for a set
                    // run and the ORed value for a paint run; the offset counts from start.
                    runs.push_back({x, end - x, kind == PixelKind::Paint, pixels.size() - start});
                    pixels.insert(pixels.end(), a + x, a + end);
                }
                x = end;
            }
        }
        rowStarts.push_back(runs.size());
    } catch (const std::bad_alloc&) {
        return fail();
    }
    // The members are set only after every row has succeeded, so a failure leaves the picture
    // empty.
    size = newSize;
    block = std::move(into);
    base = start;
    count = block->pixels.size() - start;
    return true;
}

void SpanPicture::Draw(DeviceContext& dstDc, int x, int y) const {
    PixelBuffer* dst = dstDc.Target();
    if (dst == nullptr || dst->mono || Empty()) {
        return;
    }
    // Only inside the context's drawing area: a surface's clipper limits it.
    const Rect area = dstDc.DrawingArea();
    // Rows are clipped to the drawing area; a picture wholly outside it loops over nothing.
    const int top = std::max(y, area.top);
    const int bottom = std::min(y + size.height, area.bottom);
    dstDc.NoteDrawn({std::max(x, area.left), top, std::min(x + size.width, area.right), bottom});
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* out = dst->Row(row);
        // row - y is the recorded row; its runs end where the next row's begin.
        const std::size_t last = rowStarts[static_cast<std::size_t>(row - y) + 1];
        for (std::size_t i = rowStarts[static_cast<std::size_t>(row - y)]; i < last; ++i) {
            const Run& run = runs[i];
            // Runs are clipped one by one, and the input skips as many pixels as the left edge was
            // clipped.
            const int left = std::max(x + run.x, area.left);
            const int right = std::min(x + run.x + run.length, area.right);
            if (right <= left) {
                continue;
            }
            const std::uint32_t* in =
                block->pixels.data() + base + run.offset + (left - (x + run.x));
            std::uint32_t* to = out + left;
            const int count = right - left;
            // Paint runs are ORed and set runs overwrite, while gaps have no run and leave the
            // destination as it was.
            if (run.paint) {
                kernels::Or(to, in, count);
            } else {
                std::memcpy(to, in, static_cast<std::size_t>(count) * sizeof *to);
            }
        }
    }
}

} // namespace platform
