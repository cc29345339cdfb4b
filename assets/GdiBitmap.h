#pragma once
// A memory device context with its own selected bitmap, and optionally a
// second one for a mask: how the widgets keep their images.
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>

namespace assets {

class GdiBitmap {
public:
    GdiBitmap() = default;
    virtual ~GdiBitmap();
    GdiBitmap(const GdiBitmap&) = delete;
    GdiBitmap& operator=(const GdiBitmap&) = delete;

    // A new bitmap of `size` (nullptr: no size, fails) compatible with the
    // reference, selected into a new memory context. Replaces what the
    // holder owned before.
    bool CreateCompatible(const platform::DeviceContext* reference, const platform::Size* size);
    bool CreateCompatible(const platform::DeviceContext* reference, int width, int height) {
        const platform::Size size{width, height};
        return CreateCompatible(reference, &size);
    }
    // A BMP or PNG file copied into a holder of its size. True once the file
    // has loaded.
    bool LoadBmp(const std::string& fileName, const platform::DeviceContext* reference);
    bool LoadPng(const std::string& fileName, const platform::DeviceContext* reference);

    std::unique_ptr<platform::DeviceContext> deviceContext;
    std::unique_ptr<platform::Bitmap> bitmap;
    platform::Bitmap* previousBitmap = nullptr;
    std::unique_ptr<platform::DeviceContext> maskDeviceContext;
    std::unique_ptr<platform::Bitmap> maskBitmap;
    platform::Bitmap* previousMaskBitmap = nullptr;
    int width = 0;
    int height = 0;

protected:
    // Failures are described here; the holder itself keeps no log.
    virtual void Report(const std::string& /*message*/) {}

private:
    void ReleaseImage();
    // Makes the bitmap the loaded picture's size and copies the picture in.
    void TakeLoaded(platform::Bitmap& loaded, const platform::Size& size,
                    const platform::DeviceContext* reference);
};

} // namespace assets
