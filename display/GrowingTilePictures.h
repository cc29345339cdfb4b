#pragma once
// Pictures of tiles growing in, each a sheet cell stretched to one size.
//
// Every tile of a new board grows through the same few sizes of the same
// few cells, frame after frame. Stretching each one anew from the large
// tileset costs more than the rest of such a frame (the source rows are
// far apart in memory); a picture stretched once is copied instead. A
// picture holds the stretched cell with its colour key pixels, so a keyed
// copy of it sets exactly the pixels a keyed stretch of the cell would.
#include "platform/Geometry.h"
#include "platform/Surface.h"
#include "platform/VideoDevice.h"

#include <array>
#include <map>
#include <memory>

namespace display {

class GrowingTilePictures {
public:
    // The picture of `sheet`'s cell `from` stretched to width x height, made
    // the first time it is asked for; nullptr when it cannot be made (the
    // caller then stretches the cell itself). The pictures are made again
    // once the sheet or the asset generation is not what they were made
    // from, or one of them was lost; the frame record then forgets what it
    // showed, since the pictures' surfaces are new.
    platform::Surface* Find(platform::VideoDevice& device, platform::Surface& sheet,
                            const platform::Rect& from, int width, int height, int generation);
    std::size_t Count() const { return pictures.size(); }

private:
    void Forget();

    // (cell left, top, right, bottom, width, height)
    using Key = std::array<int, 6>;
    std::map<Key, std::unique_ptr<platform::Surface>> pictures;
    const platform::Surface* madeFrom = nullptr;
    int madeInGeneration = 0;
};

} // namespace display
