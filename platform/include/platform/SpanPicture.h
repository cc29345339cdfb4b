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
#include <memory>
#include <vector>

namespace platform {

class SpanPicture {
    struct Block;

public:
    // Room for the pixels of many pictures recorded one after another: they
    // share large blocks, each taken at once, so a block's memory costs a
    // few page faults instead of one for every page. The blocks live as long
    // as a picture uses them.
    class Store {
    public:
        // Each block holds at least `blockPixels` pixels.
        explicit Store(std::size_t blockPixels) : blockPixels(blockPixels) {}

    private:
        friend class SpanPicture;
        std::size_t blockPixels;
        std::shared_ptr<Block> block; // the one being filled
    };

    // Records `draw`, which draws into a colour context of `size` with its
    // origin at the picture's top-left. False, and the picture empty, when a
    // pixel's two results fit none of the three kinds (blended text does
    // not), when the size is below 1 or too large, or when memory runs out.
    bool Record(Size size, const std::function<void(DeviceContext&)>& draw);
    // Records MaskedBlt(target, 0, 0, size.width, size.height, image, mask,
    // from.x, from.y) straight from the image and the mask, without drawing
    // it: the same picture Record makes of that drawing.
    // Its pixels go into `store` when one is given.
    bool RecordMaskedPaint(Size size, DeviceContext& image, DeviceContext& mask, Point from,
                           Store* store = nullptr);
    // The same for an image and a mask that are stretches not carried out:
    // the picture of the masked paint from bitmaps of the plans' bounds
    // holding the whole stretches, of which only the area is stretched, a
    // band of rows at a time.
    bool RecordMaskedStretch(Size size, const StretchPlan& image, const StretchPlan& mask,
                             Point from, Store* store = nullptr);
    // Draws the picture with its top-left at (x, y), clipped to what dst
    // draws on.
    void Draw(DeviceContext& dst, int x, int y) const;
    void Clear();
    Size PictureSize() const { return size; }
    bool Empty() const { return rowStarts.empty(); }
    // Pixels that cost something to draw: set and ORed ones.
    std::size_t DrawnPixels() const { return count; }

private:
    // Makes the runs from the drawing's results on all-zero and on all-one
    // pixels, given a row at a time; false (and empty) on an unknown pixel.
    // `expected` pixels are not see-through (0 when not known); they go into
    // the store when one is given.
    bool FromResults(Size size,
                     const std::function<void(int y, const std::uint32_t*& onZero,
                                              const std::uint32_t*& onOnes)>& row,
                     std::size_t expected, Store* store);

    struct Run {
        int x;
        int length;
        bool paint; // ORed on, not set
        std::size_t offset;
    };

    Size size{0, 0};
    std::vector<Run> runs;
    std::vector<std::size_t> rowStarts; // runs of row y: [rowStarts[y], rowStarts[y + 1])
    // The pixels of the runs: count of them from base in the block.
    std::shared_ptr<const Block> block;
    std::size_t base = 0;
    std::size_t count = 0;
};

} // namespace platform
