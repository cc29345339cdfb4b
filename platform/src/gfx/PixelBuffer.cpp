#include "PixelBuffer.h"

#include <new>

namespace platform {

std::shared_ptr<PixelBuffer> PixelBuffer::Make(int width, int height, bool mono,
                                               std::uint32_t fill) {
    if (width < 1 || height < 1 || width > kMaxBufferSide || height > kMaxBufferSide) {
        return nullptr;
    }
    try {
        auto buffer = std::make_shared<PixelBuffer>();
        buffer->width = width;
        buffer->height = height;
        buffer->mono = mono;
        buffer->pixels.assign(static_cast<std::size_t>(width) * height, fill);
        return buffer;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace platform
