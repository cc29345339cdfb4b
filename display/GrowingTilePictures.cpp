#include "display/GrowingTilePictures.h"

#include "display/FrameRecord.h"

namespace display {

namespace {

// A board's kinds times its frames times a few sizes fit many times over;
// past this the pictures start again rather than grow without end.
constexpr std::size_t kMostPictures = 4096;

} // namespace

void GrowingTilePictures::Forget() {
    if (!pictures.empty()) {
        pictures.clear();
        ForgetRecording();
    }
}

platform::Surface* GrowingTilePictures::Find(platform::VideoDevice& device,
                                             platform::Surface& sheet, const platform::Rect& from,
                                             int width, int height, int generation) {
    // A cell reaching past the sheet (a tampered frame or kind) is left to
    // the stretch, which draws only what lies inside.
    if (width <= 0 || height <= 0 || from.IsEmpty() || from.left < 0 || from.top < 0 ||
        from.right > sheet.Width() || from.bottom > sheet.Height()) {
        return nullptr;
    }
    if (&sheet != madeFrom || generation != madeInGeneration || pictures.size() >= kMostPictures) {
        Forget();
        madeFrom = &sheet;
        madeInGeneration = generation;
    }
    const Key key{from.left, from.top, from.right, from.bottom, width, height};
    if (const auto found = pictures.find(key); found != pictures.end()) {
        if (found->second->IsLost() == platform::kOk) {
            return found->second.get();
        }
        Forget(); // a loss takes every surface: none of these holds its picture
    }
    platform::ColorKey colorKey;
    if (sheet.GetColorKey(colorKey) != platform::kOk) {
        return nullptr; // a sheet without a key is stretched as before
    }
    platform::SurfaceDesc desc;
    desc.width = width;
    desc.height = height;
    desc.forOverwrite = true;
    std::unique_ptr<platform::Surface> picture;
    if (device.CreateSurface(desc, picture) != platform::kOk) {
        return nullptr;
    }
    const platform::Rect whole{0, 0, width, height};
    if (picture->Blit(&whole, &sheet, &from, platform::kBlitWait, nullptr) != platform::kOk ||
        picture->SetColorKey(colorKey) != platform::kOk) {
        return nullptr;
    }
    platform::Surface* made = picture.get();
    pictures.emplace(key, std::move(picture));
    return made;
}

} // namespace display
