// BitBlt and StretchBlt between device contexts.
#include "platform/DeviceContext.h"

#include "AreaStretch.h"
#include "PixelBuffer.h"
#include "PixelKernels.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform {
namespace {

// Positions and sizes this far out are a caller's mistake; refusing them
// keeps every sum below from overflowing.
constexpr int kCoordinateLimit = 1 << 24;

// True only when every value lies within ±2^24, so sums such as x + width stay within ±2^25, far
// below the int limit.
bool InRange(std::initializer_list<int> values) {
    for (int v : values) {
        if (v < -kCoordinateLimit || v > kCoordinateLimit) {
            return false;
        }
    }
    return true;
}

// One source row brought into the destination's format.
void ConvertRow(const std::uint32_t* src, bool srcMono, std::uint32_t* out, bool dstMono, int count,
                const DeviceContext& srcDc, const DeviceContext& dstDc) {
    // Same format: the row needs no conversion.
    if (srcMono == dstMono) {
        kernels::Copy(out, src, count);
    } else if (srcMono) {
        // 0 bits take the destination's text colour, 1 bits its background.
        const std::uint32_t zero = ColorToPixel(dstDc.GetTextColor() & 0xFFFFFFu);
        // The colours are cut to their low 24 bits before ColorToPixel; which colour each bit
        // value takes is given in the comment above.
        const std::uint32_t one = ColorToPixel(dstDc.GetBackgroundColor() & 0xFFFFFFu);
        for (int i = 0; i < count; ++i) {
            out[i] = src[i] != 0 ? one : zero;
        }
    } else {
        // Pixels equal to the source's background colour become 1.
        const std::uint32_t background = ColorToPixel(srcDc.GetBackgroundColor() & 0xFFFFFFu);
        for (int i = 0; i < count; ++i) {
            // Only the low 24 bits of each pixel are compared, so the pixel's top byte never
            // prevents a match; every other pixel becomes 0.
            out[i] = (src[i] & 0xFFFFFFu) == background ? kMonoOne : 0u;
        }
    }
}

// Both areas already clipped.
void Combine(DeviceContext& dstDc, PixelBuffer& dst, int dx, int dy, int w, int h,
             const DeviceContext& srcDc, const PixelBuffer& src, int sx, int sy, RasterOp op) {
    // Masked drawing (a monochrome mask ANDed onto colour, then the image
    // ORed) runs every frame: those two go straight from the source rows.
    if (src.mono && !dst.mono && op == RasterOp::SourceAnd) {
        // Each mask pixel is turned into a colour on the fly and ANDed into the destination, so no
        // temporary row is built; the image's later SourcePaint completes the masked drawing.
        const std::uint32_t zero = ColorToPixel(dstDc.GetTextColor() & 0xFFFFFFu);
        const std::uint32_t one = ColorToPixel(dstDc.GetBackgroundColor() & 0xFFFFFFu);
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* s = src.Row(sy + y) + sx;
            std::uint32_t* d = dst.Row(dy + y) + dx;
            for (int i = 0; i < w; ++i) {
                d[i] &= s[i] != 0 ? one : zero;
            }
        }
        return;
    }
    // The kernels take __restrict pointers, so rows are passed to them directly only when source
    // and destination are different buffers; any op other than SourceCopy and SourceAnd is ORed
    // here.
    if (src.mono == dst.mono && &src != &dst) {
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* s = src.Row(sy + y) + sx;
            std::uint32_t* d = dst.Row(dy + y) + dx;
            if (op == RasterOp::SourceCopy) {
                kernels::Copy(d, s, w);
            } else if (op == RasterOp::SourceAnd) {
                kernels::And(d, s, w);
            } else {
                kernels::Or(d, s, w);
            }
        }
        return;
    }
    // Otherwise each source row is converted into a temporary row of w pixels, and that row is
    // combined into the destination.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        ConvertRow(src.Row(sy + y) + sx, src.mono, row.data(), dst.mono, w, srcDc, dstDc);
        std::uint32_t* d = dst.Row(dy + y) + dx;
        // Only these three ops write anything to the destination row.
        switch (op) {
        case RasterOp::SourceCopy:
            kernels::Copy(d, row.data(), w);
            break;
        case RasterOp::SourceAnd:
            kernels::And(d, row.data(), w);
            break;
        case RasterOp::SourcePaint:
            kernels::Or(d, row.data(), w);
            break;
        }
    }
}

// Rows of the destination stretched at a time by nearest pixels.
constexpr int kStretchBandRows = 64;

// Maps destination index i of n onto m source pixels by pixel centre, as first + floor((2i+1)·m /
// 2n). For n=4 and m=2, i=0..3 gives 1·2/8=0, 3·2/8=0, 5·2/8=1 and 7·2/8=1. The 64-bit product
// keeps large sizes from overflowing.
int NearestIndex(int first, int i, int n, int m) {
    return first + static_cast<int>((2 * static_cast<std::int64_t>(i) + 1) * m / (2 * n));
}

// Half-tone stretching of the visible area of the destination whose top left
// pixel is (left, top). Destination pixels whose footprint lies wholly
// outside the source bitmap keep their value; the others form one rectangle.
bool AreaStretchBlt(DeviceContext& dstDc, PixelBuffer& dst, int left, int top,
                    const DeviceContext& srcDc, const PixelBuffer& src, const area::Axis& columns,
                    const area::Axis& rows, RasterOp op) {
    // columns.begin and columns.end are destination offsets from left, and rows likewise from top;
    // an empty range draws nothing and still succeeds.
    const int coveredWidth = columns.end - columns.begin;
    const int coveredHeight = rows.end - rows.begin;
    if (coveredWidth <= 0 || coveredHeight <= 0) {
        return true;
    }
    const int dx = left + columns.begin;
    const int dy = top + rows.begin;
    // The direct path writes destination rows with a pitch of dst.width, so it needs a colour
    // destination, a plain copy and a source that is not the destination.
    if (op == RasterOp::SourceCopy && !dst.mono && &dst != &src) {
        // The common case: straight into the destination.
        area::Stretch(src, columns, rows, dst.Row(dy) + dx, dst.width);
        return true;
    }
    // Otherwise the stretch goes into a separate block, which Combine then merges with the op and
    // any format conversion.
    PixelBuffer block;
    block.width = coveredWidth;
    block.height = coveredHeight;
    block.pixels.resize(static_cast<std::size_t>(coveredWidth) * coveredHeight);
    area::Stretch(src, columns, rows, block.pixels.data(), coveredWidth);
    Combine(dstDc, dst, dx, dy, coveredWidth, coveredHeight, srcDc, block, 0, 0, op);
    return true;
}

// Nearest-pixel stretching of destination rows top..top+h-1, columns
// left..left+w-1.
void NearestStretchBand(DeviceContext& dstDc, PixelBuffer& dstBuffer, int x, int y, int width,
                        int height, const DeviceContext& srcDc, const PixelBuffer& source, int sx,
                        int sy, int sw, int sh, int left, int top, int w, int h, RasterOp op) {
    PixelBuffer* dst = &dstBuffer;
    const PixelBuffer* src = &source;
    // The stretched source, in the source's format, for these rows.
    PixelBuffer block;
    block.width = w;
    block.height = h;
    block.mono = src->mono;
    // The block starts at zero; pixels left uncovered are never combined.
    block.pixels.assign(static_cast<std::size_t>(w) * h, 0);
    // Destination pixels whose source lies outside the source bitmap keep
    // their value: remember which ones are covered.
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(w) * h, 0);
    {
        // The column mapping is the same for every row of the band, so it is computed once.
        std::vector<int> columns(static_cast<std::size_t>(w));
        for (int i = 0; i < w; ++i) {
            // left - x + i is the column's position in the whole stretch, not in the band, so
            // every band maps its pixels the same way.
            columns[i] = NearestIndex(sx, left - x + i, width, sw);
        }
        for (int j = 0; j < h; ++j) {
            const int syj = NearestIndex(sy, top - y + j, height, sh);
            // A row that maps outside the source stays uncovered for its whole width.
            if (syj < 0 || syj >= src->height) {
                continue;
            }
            const std::uint32_t* srow = src->Row(syj);
            for (int i = 0; i < w; ++i) {
                if (columns[i] >= 0 && columns[i] < src->width) {
                    block.pixels[static_cast<std::size_t>(j) * w + i] = srow[columns[i]];
                    covered[static_cast<std::size_t>(j) * w + i] = 1;
                }
            }
        }
    }

    // When every pixel is covered, the band is combined in one call.
    const bool all = std::all_of(covered.begin(), covered.end(), [](std::uint8_t c) { return c; });
    if (all) {
        Combine(dstDc, *dst, left, top, w, h, srcDc, block, 0, 0, op);
        return;
    }
    // Partly outside the source: combine pixel by pixel where covered.
    PixelBuffer one;
    one.width = 1;
    one.height = 1;
    one.mono = block.mono;
    one.pixels.assign(1, 0);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (covered[static_cast<std::size_t>(j) * w + i]) {
                one.pixels[0] = block.pixels[static_cast<std::size_t>(j) * w + i];
                Combine(dstDc, *dst, left + i, top + j, 1, 1, srcDc, one, 0, 0, op);
            }
        }
    }
}

} // namespace

bool BitBlt(DeviceContext& dstDc, int x, int y, int width, int height, DeviceContext& srcDc, int sx,
            int sy, RasterOp op) {
    // Either context lacking a target buffer makes the call fail.
    PixelBuffer* dst = dstDc.Target();
    const PixelBuffer* src = srcDc.Target();
    if (dst == nullptr || src == nullptr || width < 0 || height < 0 ||
        !InRange({x, y, width, height, sx, sy})) {
        return false;
    }
    const Rect area = dstDc.DrawingArea();
    // x - sx is the destination column where source column 0 lands, so the source's left edge
    // clips as well. With x=10 and sx=-3, source column 0 lands at 13, and left is 13 unless the
    // drawing area starts further right.
    const int left = std::max({x, area.left, x - sx});
    const int top = std::max({y, area.top, y - sy});
    // x + (src->width - sx) is the destination column just past the last source column.
    const int right = std::min({x + width, area.right, x + (src->width - sx)});
    const int bottom = std::min({y + height, area.bottom, y + (src->height - sy)});
    // A fully clipped blit draws nothing but still succeeds.
    if (right <= left || bottom <= top) {
        return true;
    }
    dstDc.NoteDrawn({left, top, right, bottom});
    if (src == dst) {
        // When a context copies onto itself, a snapshot keeps overlapping reads seeing the
        // original pixels, and Combine gets two distinct buffers.
        PixelBuffer copy = *src;
        // The source start moves by as much as the destination's left and top edges were clipped.
        Combine(dstDc, *dst, left, top, right - left, bottom - top, srcDc, copy, sx + (left - x),
                sy + (top - y), op);
    } else {
        Combine(dstDc, *dst, left, top, right - left, bottom - top, srcDc, *src, sx + (left - x),
                sy + (top - y), op);
    }
    return true;
}

bool MaskedBlt(DeviceContext& dstDc, int x, int y, int width, int height, DeviceContext& imageDc,
               DeviceContext& maskDc, int sx, int sy) {
    PixelBuffer* dst = dstDc.Target();
    const PixelBuffer* image = imageDc.Target();
    const PixelBuffer* mask = maskDc.Target();
    // Only a colour destination, a colour image and a monochrome mask are accepted.
    if (dst == nullptr || image == nullptr || mask == nullptr || dst->mono || image->mono ||
        !mask->mono || width < 0 || height < 0 || !InRange({x, y, width, height, sx, sy})) {
        return false;
    }
    // Only the part where image and mask overlap can be drawn.
    const int sourceWidth = std::min(image->width, mask->width);
    const int sourceHeight = std::min(image->height, mask->height);
    const Rect area = dstDc.DrawingArea();
    const int left = std::max({x, area.left, x - sx});
    const int top = std::max({y, area.top, y - sy});
    const int right = std::min({x + width, area.right, x + (sourceWidth - sx)});
    const int bottom = std::min({y + height, area.bottom, y + (sourceHeight - sy)});
    if (right <= left || bottom <= top) {
        return true;
    }
    dstDc.NoteDrawn({left, top, right, bottom});
    const int w = right - left;
    for (int row = top; row < bottom; ++row) {
        const int srcRow = sy + (row - y);
        const int srcColumn = sx + (left - x);
        // Each clipped row is handled in one kernel pass that both masks and paints.
        kernels::MaskPaint(dst->Row(row) + left, mask->Row(srcRow) + srcColumn,
                           image->Row(srcRow) + srcColumn, w);
    }
    return true;
}

bool StretchBlt(DeviceContext& dstDc, int x, int y, int width, int height, DeviceContext& srcDc,
                int sx, int sy, int sw, int sh, RasterOp op) {
    const PixelBuffer* src = srcDc.Target();
    PixelBuffer* dst = dstDc.Target();
    if (dst == nullptr || src == nullptr || width < 0 || height < 0 || sw < 0 || sh < 0 ||
        !InRange({x, y, width, height, sx, sy, sw, sh})) {
        return false;
    }
    // Equal sizes need no stretching, so the call becomes a plain BitBlt.
    if (width == sw && height == sh) {
        return BitBlt(dstDc, x, y, width, height, srcDc, sx, sy, op);
    }
    const Rect area = dstDc.DrawingArea();
    // Only the destination drawing area clips here; the stretch helpers skip source positions
    // outside the source bitmap one pixel at a time.
    const int left = std::max(x, area.left);
    const int top = std::max(y, area.top);
    const int right = std::min(x + width, area.right);
    const int bottom = std::min(y + height, area.bottom);
    // A zero-sized source draws nothing and marks nothing drawn, yet the call succeeds.
    if (right <= left || bottom <= top || sw == 0 || sh == 0) {
        return true;
    }
    dstDc.NoteDrawn({left, top, right, bottom});
    const int w = right - left;
    const int h = bottom - top;
    // Half-toning applies only to colour sources; monochrome sources and every other mode use
    // nearest pixels.
    if (dstDc.GetStretchMode() == StretchMode::Halftone && !src->mono) {
        // The axes cover the visible destination range, left - x to right - x, measured from the
        // stretch's own origin.
        return AreaStretchBlt(dstDc, *dst, left, top, srcDc, *src,
                              area::MakeColumnAxis(sx, sw, width, left - x, right - x, src->width),
                              area::MakeAxis(sy, sh, height, top - y, bottom - y, src->height), op);
    }
    // The stretched source, in the source's format, a band of rows at a time
    // so that no copy of the whole area is held. (A source that is also the
    // destination is read whole before anything is written.)
    const int band = src == dst ? h : std::min(h, kStretchBandRows);
    // With h=150 and no self-copy, the bands are 64, 64 and 22 rows.
    for (int bandTop = 0; bandTop < h; bandTop += band) {
        // Each band gets the whole stretch's geometry (x, y, width, height), so NearestIndex maps
        // rows by their position in the whole stretch.
        NearestStretchBand(dstDc, *dst, x, y, width, height, srcDc, *src, sx, sy, sw, sh, left,
                           top + bandTop, w, std::min(band, h - bandTop), op);
    }
    return true;
}

} // namespace platform

namespace platform {

// Mappings for a whole stretch, computed once and shared by every DrawPiece call; only the set
// matching the mode and source format is filled.
struct StretchPlan::Axes {
    // Half-tone stretches.
    area::Axis columns;
    area::Axis rows;
    // Nearest-pixel stretches: the source index of each destination index,
    // -1 outside the source.
    std::vector<int> nearestColumns;
    std::vector<int> nearestRows;
};

// axes stays null when no table is needed or possible: no source, a zero or negative source size,
// equal sizes (DrawPiece then uses BitBlt), out-of-range values or an empty area.
StretchPlan::StretchPlan(DeviceContext& src, int sx, int sy, int sw, int sh, int width, int height,
                         Size bounds, StretchMode mode)
    : src(src), sx(sx), sy(sy), sw(sw), sh(sh), width(width), height(height), bounds(bounds),
      mode(mode) {
    const PixelBuffer* source = src.Target();
    if (source == nullptr || width < 0 || height < 0 || sw <= 0 || sh <= 0 ||
        (width == sw && height == sh) ||
        !InRange({width, height, sx, sy, sw, sh, bounds.width, bounds.height})) {
        return;
    }
    // The whole stretch's area, as StretchBlt clips it to the destination.
    const int right = std::clamp(bounds.width, 0, width);
    const int bottom = std::clamp(bounds.height, 0, height);
    if (right == 0 || bottom == 0) {
        return;
    }
    auto made = std::make_unique<Axes>();
    if (mode == StretchMode::Halftone && !source->mono) {
        made->columns = area::MakeColumnAxis(sx, sw, width, 0, right, source->width);
        made->rows = area::MakeAxis(sy, sh, height, 0, bottom, source->height);
    } else {
        // Indices outside the source are stored as -1, so DrawPiece can skip them without checking
        // bounds.
        const auto indices = [](std::vector<int>& out, int count, int first, int n, int m,
                                int limit) {
            out.resize(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const int j = NearestIndex(first, i, n, m);
                out[static_cast<std::size_t>(i)] = j >= 0 && j < limit ? j : -1;
            }
        };
        indices(made->nearestColumns, right, sx, width, sw, source->width);
        indices(made->nearestRows, bottom, sy, height, sh, source->height);
    }
    // axes is set only once a table is complete.
    axes = std::move(made);
}

StretchPlan::~StretchPlan() = default;

// piece is a rectangle in the whole destination's coordinates, and dstDc's bitmap holds that piece
// with its top left at the context's origin. A source that is also the destination is refused,
// because DrawPiece writes while it reads.
bool StretchPlan::DrawPiece(DeviceContext& dstDc, const Rect& piece) const {
    PixelBuffer* dst = dstDc.Target();
    const PixelBuffer* source = src.Target();
    if (dst == nullptr || source == nullptr || dst == source || width < 0 || height < 0 || sw < 0 ||
        sh < 0 ||
        !InRange(
            {width, height, sx, sy, sw, sh, piece.left, piece.top, piece.right, piece.bottom})) {
        return false;
    }
    // The part of the piece the whole stretch writes, in the whole
    // destination's coordinates, and where it lands on dst.
    const Rect drawn = dstDc.DrawingArea();
    // part is the piece limited to the whole bitmap, to the stretch area and to this context's
    // drawing area moved into whole coordinates. For piece {0,16,200,32} and drawing area
    // {0,0,200,16}, the moved area is {0,16,200,32}.
    const Rect part = Intersect(
        Intersect(piece, {0, 0, bounds.width, bounds.height}),
        Intersect({0, 0, width, height}, {drawn.left + piece.left, drawn.top + piece.top,
                                          drawn.right + piece.left, drawn.bottom + piece.top}));
    if (part.IsEmpty()) {
        return true;
    }
    // left and top bring part back into dstDc's own coordinates.
    const int left = part.left - piece.left;
    const int top = part.top - piece.top;
    dstDc.NoteDrawn({left, top, left + part.Width(), top + part.Height()});
    if (width == sw && height == sh) {
        // Without stretching, the source is read at the same offset into the stretch as part.
        return BitBlt(dstDc, left, top, part.Width(), part.Height(), src, sx + part.left,
                      sy + part.top, RasterOp::SourceCopy);
    }
    if (sw == 0 || sh == 0) {
        return true;
    }
    // Without tables the constructor refused the stretch, so nothing is drawn.
    if (!axes) {
        return true;
    }
    if (mode == StretchMode::Halftone && !source->mono) {
        return AreaStretchBlt(dstDc, *dst, left, top, src, *source,
                              area::Piece(axes->columns, part.left, part.right),
                              area::Piece(axes->rows, part.top, part.bottom), RasterOp::SourceCopy);
    }
    // The tables are indexed by whole-stretch coordinates, which part already uses; -1 entries
    // leave the destination pixel as it was.
    if (source->mono == dst->mono && !axes->nearestColumns.empty()) {
        // The same format: each pixel is a copy of its nearest source pixel.
        for (int y = part.top; y < part.bottom; ++y) {
            const int row = axes->nearestRows[static_cast<std::size_t>(y)];
            if (row < 0) {
                continue;
            }
            const std::uint32_t* from = source->Row(row);
            std::uint32_t* to = dst->Row(top + (y - part.top)) + left;
            for (int x = part.left; x < part.right; ++x) {
                const int column = axes->nearestColumns[static_cast<std::size_t>(x)];
                if (column >= 0) {
                    to[x - part.left] = from[column];
                }
            }
        }
        return true;
    }
    // Differing formats go through Combine in bands. With -piece.left and -piece.top as the
    // origin, left - x inside NearestStretchBand becomes part.left, so the band maps by
    // whole-stretch position.
    for (int bandTop = 0; bandTop < part.Height(); bandTop += kStretchBandRows) {
        NearestStretchBand(dstDc, *dst, -piece.left, -piece.top, width, height, src, *source, sx,
                           sy, sw, sh, left, top + bandTop, part.Width(),
                           std::min(kStretchBandRows, part.Height() - bandTop),
                           RasterOp::SourceCopy);
    }
    return true;
}

} // namespace platform
