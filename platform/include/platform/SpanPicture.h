#pragma once
// A picture kept as rows of runs: runs of pixels it sets, runs of pixels it
// ORs onto what lies below, and see-through gaps between them that cost
// nothing to draw.
//
// It is recorded from a drawing made of copies and masked paints
// (MaskedBlt): the drawing is made twice, once onto all-zero pixels and once
// onto all-one pixels, and the two results of each pixel tell what it does
// to any destination: 0 and all ones, nothing; the same value both times,
// that value; a value and all ones, that value ORed on. Drawn, the picture
// gives exactly what the drawing would have given on that destination.
#include "platform/DeviceContext.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class SpanPicture {
public:
    // Records `draw`, which draws into a colour context of `size` with its
    // origin at the picture's top-left. False, and the picture empty, when a
    // pixel's two results fit none of the three kinds (blended text does
    // not), when the size is below 1 or too large, or when memory runs out.
    bool Record(Size size, const std::function<void(DeviceContext&)>& draw);
    // Draws the picture with its top-left at (x, y), clipped to what dst
    // draws on.
    void Draw(DeviceContext& dst, int x, int y) const;
    void Clear();
    Size PictureSize() const { return size; }
    bool Empty() const { return rowStarts.empty(); }
    // Pixels that cost something to draw: set and ORed ones.
    std::size_t DrawnPixels() const { return pixels.size(); }

private:
    struct Run {
        int x;
        int length;
        bool paint; // ORed on, not set
        std::size_t offset;
    };

    Size size{0, 0};
    std::vector<Run> runs;
    std::vector<std::size_t> rowStarts; // runs of row y: [rowStarts[y], rowStarts[y + 1])
    std::vector<std::uint32_t> pixels;
};

} // namespace platform
