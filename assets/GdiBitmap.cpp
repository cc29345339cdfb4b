/*
 * Keeps a memory context with a selected bitmap, plus an optional mask pair, and records each
 * context's earlier bitmap so it can be selected back before the context and bitmap are freed.
 * CreateCompatible replaces the image pair with a new bitmap of a given size. LoadBmp and LoadPng
 * load a picture, and TakeLoaded blits it into such a new pair from a temporary context. The
 * destructor releases both pairs; ReleaseImage releases only the image pair.
 */
#include "assets/GdiBitmap.h"

#include "assets/PngBitmap.h"
#include "platform/Window.h"

#include <cstdio>

namespace assets {

namespace {

// Puts the old bitmap back before the context and the bitmap go.
void Release(std::unique_ptr<platform::DeviceContext>& dc, std::unique_ptr<platform::Bitmap>& bmp,
             platform::Bitmap*& previous) {
    if (dc) {
        dc->SelectBitmap(previous);
    }
    previous = nullptr;
    dc.reset();
    bmp.reset();
}

} // namespace

GdiBitmap::~GdiBitmap() {
    Release(deviceContext, bitmap, previousBitmap);
    Release(maskDeviceContext, maskBitmap, previousMaskBitmap);
}

void GdiBitmap::ReleaseImage() {
    Release(deviceContext, bitmap, previousBitmap);
}

bool GdiBitmap::CreateCompatible(const platform::DeviceContext* reference,
                                 const platform::Size* size) {
    if (size == nullptr) {
        Report("null size .");
        return false;
    }
    // The size is stored and the old image released before creation. After a failure the holder
    // owns no image but keeps the requested size.
    width = size->width;
    height = size->height;
    ReleaseImage();
    std::unique_ptr<platform::Bitmap> created =
        platform::CreateCompatibleBitmap(reference, width, height);
    if (!created) {
        char text[80];
        std::snprintf(text, sizeof text, "Cannot create compatible bitmap 1 (%d x %d)", width,
                      height);
        Report(text);
        return false;
    }
    std::unique_ptr<platform::DeviceContext> dc = platform::CreateMemoryDC(reference);
    if (!dc) {
        Report("Cannot create compatible device context");
        return false;
    }
    // Members change only once both the bitmap and the context exist. On an earlier failure, the
    // locals free whatever was made.
    bitmap = std::move(created);
    deviceContext = std::move(dc);
    previousBitmap = deviceContext->SelectBitmap(bitmap.get());
    return true;
}

bool GdiBitmap::LoadBmp(const std::string& fileName, const platform::DeviceContext* reference) {
    std::unique_ptr<platform::Bitmap> loaded = platform::LoadBmpFile(fileName);
    if (!loaded) {
        Report("can't load bitmap");
        return false;
    }
    TakeLoaded(*loaded, loaded->GetSize(), reference);
    return true;
}

void GdiBitmap::TakeLoaded(platform::Bitmap& loaded, const platform::Size& size,
                           const platform::DeviceContext* reference) {
    // The result is not used. A failure leaves deviceContext null, because ReleaseImage reset it,
    // and that skips the copy; LoadBmp and LoadPng still return true.
    CreateCompatible(reference, &size);
    if (deviceContext) {
        std::unique_ptr<platform::DeviceContext> source = platform::CreateMemoryDC(reference);
        if (source) {
            platform::ScopedBitmap selected(*source, &loaded);
            platform::BitBlt(*deviceContext, 0, 0, width, height, *source, 0, 0,
                             platform::RasterOp::SourceCopy);
        }
    }
}

bool GdiBitmap::LoadPng(const std::string& fileName, const platform::DeviceContext* reference) {
    int w = 0;
    int h = 0;
    std::unique_ptr<platform::Bitmap> loaded =
        LoadPngBitmap(fileName, platform::GetMainWindow(), w, h);
    if (!loaded) {
        Report("can't load PNG");
        return false;
    }
    TakeLoaded(*loaded, platform::Size{w, h}, reference);
    return true;
}

} // namespace assets
