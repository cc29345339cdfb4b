/*
 * Wraps a shared pixel buffer as a Bitmap that remembers its kind and bit depth. Both creators go
 * through BitmapFactory, so a buffer that could not be made yields no bitmap.
 */
#include "platform/Bitmap.h"

#include "platform/DeviceContext.h"

#include "BitmapFactory.h"
#include "PixelBuffer.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<PixelBuffer> buffer, BitmapKind kind, int bitsPerPixel)
    : buffer(std::move(buffer)), kind(kind), bitsPerPixel(bitsPerPixel) {}

Bitmap::~Bitmap() {
    // A bitmap destroyed while selected tells its context to drop the pointer, so the context does
    // not keep a dangling pointer to it.
    if (selectedInto != nullptr) {
        selectedInto->ForgetBitmap(this);
    }
}

int Bitmap::Width() const {
    return buffer->width;
}
int Bitmap::Height() const {
    return buffer->height;
}

std::unique_ptr<Bitmap> BitmapFactory::Make(std::shared_ptr<PixelBuffer> buffer, BitmapKind kind,
                                            int bitsPerPixel) {
    if (!buffer) {
        return nullptr;
    }
    return std::unique_ptr<Bitmap>(new Bitmap(std::move(buffer), kind, bitsPerPixel));
}

std::unique_ptr<Bitmap> CreateCompatibleBitmap(const DeviceContext*, int width, int height) {
    return BitmapFactory::Make(PixelBuffer::Make(width, height), BitmapKind::Compatible, 32);
}

std::unique_ptr<Bitmap> CreateMonochromeBitmap(int width, int height) {
    return BitmapFactory::Make(PixelBuffer::Make(width, height, true), BitmapKind::Monochrome, 1);
}

} // namespace platform
