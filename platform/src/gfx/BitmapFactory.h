/*
 * Builds Bitmaps from pixel buffers for this layer; Make returns nullptr for a null buffer.
 */
#pragma once
#include "platform/Bitmap.h"

#include <memory>

namespace platform {

struct BitmapFactory {
    static std::unique_ptr<Bitmap> Make(std::shared_ptr<PixelBuffer> buffer, BitmapKind kind,
                                        int bitsPerPixel);
};

} // namespace platform
