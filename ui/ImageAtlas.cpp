#include "ui/ImageAtlas.h"

#include "assets/Alert.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <sstream>

namespace ui {

// A new colour bitmap and mask with their contexts. The contexts come after
// their bitmaps, so they go first.
struct AtlasBitmaps {
    std::unique_ptr<platform::Bitmap> colour;
    std::unique_ptr<platform::Bitmap> mask;
    std::unique_ptr<platform::DeviceContext> imageDc;
    std::unique_ptr<platform::DeviceContext> maskDc;
};

namespace {

// Larger atlases are refused rather than allocated.
constexpr std::int64_t kLargestAtlasSide = 16384;
// The layout read from the file is drawn for the design screen (the game's
// own is about 1600 x 1200); a larger one is not a layout of these images.
constexpr std::int64_t kLargestLayoutSide = 4096;

// A fresh memory context answers the stock bitmap (nullptr) as the one it
// had before, so success shows in what is selected now.
bool Select(platform::DeviceContext* dc, platform::Bitmap* bitmap) {
    if (!dc) {
        return false;
    }
    dc->SelectBitmap(bitmap);
    return dc->SelectedBitmap() == bitmap;
}

// A colour bitmap and a mask of one size, each selected into a memory
// context made like reference. False when any of them cannot be made.
bool MakeBitmaps(const platform::DeviceContext* reference, int width, int height,
                 AtlasBitmaps& made) {
    made.colour = platform::CreateCompatibleBitmap(reference, width, height);
    made.mask = platform::CreateMonochromeBitmap(width, height);
    if (!made.colour || !made.mask) {
        return false;
    }
    made.imageDc = platform::CreateMemoryDC(reference);
    made.maskDc = platform::CreateMemoryDC(reference);
    return Select(made.imageDc.get(), made.colour.get()) &&
           Select(made.maskDc.get(), made.mask.get());
}

} // namespace

std::vector<AtlasRecord> ParseAtlasRecords(const std::string& text) {
    std::vector<AtlasRecord> out;
    std::istringstream in(text);
    for (;;) {
        AtlasRecord r;
        if (!(in >> r.name >> r.position.x >> r.position.y >> r.size.width >> r.size.height)) {
            break;
        }
        // The last number must end before the text does.
        if (in.eof()) {
            break;
        }
        out.push_back(std::move(r));
    }
    return out;
}

ImageAtlas::~ImageAtlas() {
    Deselect();
}

platform::Size ImageAtlas::BitmapSize() const {
    if (pending) {
        return covered; // what the scaled bitmaps will hold
    }
    return colourBitmap ? colourBitmap->GetSize() : platform::Size{0, 0};
}

platform::DeviceContext* ImageAtlas::ImageContext() {
    return ScaleNow() ? imageDc.get() : nullptr;
}

platform::DeviceContext* ImageAtlas::MaskContext() {
    return ScaleNow() ? maskDc.get() : nullptr;
}

void ImageAtlas::Deselect() {
    // The bitmaps leave their contexts before either goes.
    if (imageDc) {
        imageDc->SelectBitmap(nullptr);
    }
    if (maskDc) {
        maskDc->SelectBitmap(nullptr);
    }
}

bool ImageAtlas::Load(const std::string& path, const platform::DeviceContext* reference) {
    // A few hundred records of short lines; a FIFO would block start-up and a
    // device such as /dev/urandom would never end.
    constexpr std::size_t kMaxAtlasFileBytes = 1 << 20;
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadRegularFile(path, kMaxAtlasFileBytes, bytes)) {
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    std::vector<AtlasRecord> read = ParseAtlasRecords(text);

    std::int64_t maxX = -1;
    std::int64_t maxY = -1;
    for (const AtlasRecord& r : read) {
        maxX = std::max<std::int64_t>(maxX, std::int64_t{r.position.x} + r.size.width);
        maxY = std::max<std::int64_t>(maxY, std::int64_t{r.position.y} + r.size.height);
    }
    const std::int64_t w = maxX * 1600 / kDesignWidth + 50;
    const std::int64_t h = maxY * 1200 / kDesignHeight + 50;
    if (w < 1 || h < 1 || w > kLargestLayoutSide || h > kLargestLayoutSide) {
        return false;
    }
    AtlasBitmaps made;
    if (!MakeBitmaps(reference, static_cast<int>(w), static_cast<int>(h), made)) {
        return false;
    }
    // A new compatible bitmap is black already; the mask starts all see-through
    // until BuildMask.
    {
        std::lock_guard lock(pictureLock);
        pictures.clear();
        areasOnly = false;
    }
    Adopt(made, static_cast<int>(w), static_cast<int>(h));
    records = std::move(read);
    covered = {0, 0};
    return true;
}

void ImageAtlas::Adopt(AtlasBitmaps& made, int newWidth, int newHeight) {
    pending.reset();
    Deselect();
    imageDc = std::move(made.imageDc);
    maskDc = std::move(made.maskDc);
    colourBitmap = std::move(made.colour);
    maskBitmap = std::move(made.mask);
    width = newWidth;
    height = newHeight;
}

platform::Point ImageAtlas::FindPosition(const std::string& name) const {
    for (const AtlasRecord& r : records) {
        if (r.name == name) {
            return r.position;
        }
    }
    assets::ShowAlert(nullptr, "File not found", name);
    return {0, 0};
}

void ImageAtlas::Place(platform::DeviceContext& image, platform::Size size, platform::Point at) {
    ForgetPictures();
    if (imageDc && ScaleNow()) {
        platform::BitBlt(*imageDc, at.x, at.y, size.width, size.height, image, 0, 0,
                         platform::RasterOp::SourceCopy);
        const platform::Size bitmap = BitmapSize();
        covered.width =
            std::max(covered.width, static_cast<int>(std::clamp<std::int64_t>(
                                        std::int64_t{at.x} + size.width, 0, bitmap.width)));
        covered.height =
            std::max(covered.height, static_cast<int>(std::clamp<std::int64_t>(
                                         std::int64_t{at.y} + size.height, 0, bitmap.height)));
    }
}

void ImageAtlas::BuildMask() {
    ForgetPictures();
    if (!imageDc || !maskDc || !ScaleNow()) {
        return;
    }
    const platform::Color previous = imageDc->SetBackgroundColor(platform::Rgb(0, 0, 0));
    platform::BitBlt(*maskDc, 0, 0, width, height, *imageDc, 0, 0, platform::RasterOp::SourceCopy);
    imageDc->SetBackgroundColor(previous);
}

bool ImageAtlas::Scale(int screenWidth, int screenHeight) {
    // Scaled again, the atlas stretches what the last scale made.
    if (!imageDc || !maskDc || !ScaleNow()) {
        return false;
    }
    ForgetPictures();
    const std::int64_t w = std::int64_t{width} * screenWidth / kDesignWidth;
    const std::int64_t h = std::int64_t{height} * screenHeight / kDesignHeight;
    if (w == width && h == height) {
        return true;
    }
    if (w < 1 || h < 1 || w > kLargestAtlasSide || h > kLargestAtlasSide) {
        return false;
    }
    // Past the images placed, the atlas is black and see-through, and so is
    // every scaled pixel whose footprint starts there: the bitmaps keep only
    // what the images cover (a pixel more for rounding). Stretching onto the
    // whole scaled size, clipped to them, gives the very pixels a whole
    // stretch would.
    const platform::Size bitmap = BitmapSize();
    // (Scaled again, a bitmap already cut keeps only pixels whose footprint
    // lies inside it.)
    const auto keep = [](std::int64_t used, std::int64_t size, std::int64_t to, std::int64_t from) {
        return std::max<std::int64_t>(1, std::min({used * to / from + 2, size * to / from, to}));
    };
    const std::int64_t keptWidth = keep(covered.width, bitmap.width, w, width);
    const std::int64_t keptHeight = keep(covered.height, bitmap.height, h, height);
    const platform::Size kept{static_cast<int>(keptWidth), static_cast<int>(keptHeight)};
    auto plan = std::make_unique<PendingScale>();
    plan->scaledFrom = {width, height};
    plan->image = std::make_unique<platform::StretchPlan>(*imageDc, 0, 0, width, height,
                                                          static_cast<int>(w), static_cast<int>(h),
                                                          kept, platform::StretchMode::Halftone);
    plan->mask = std::make_unique<platform::StretchPlan>(*maskDc, 0, 0, width, height,
                                                         static_cast<int>(w), static_cast<int>(h),
                                                         kept, platform::StretchMode::Halftone);
    pending = std::move(plan);
    covered = kept;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ImageAtlas::ScaleNow() {
    if (!pending) {
        return true;
    }
    AtlasBitmaps made;
    if (!MakeBitmaps(imageDc.get(), covered.width, covered.height, made)) {
        return false;
    }
    const platform::Size from = pending->scaledFrom;
    made.imageDc->SetStretchMode(platform::StretchMode::Halftone);
    made.maskDc->SetStretchMode(platform::StretchMode::Halftone);
    platform::StretchBlt(*made.maskDc, 0, 0, width, height, *maskDc, 0, 0, from.width, from.height,
                         platform::RasterOp::SourceCopy);
    platform::StretchBlt(*made.imageDc, 0, 0, width, height, *imageDc, 0, 0, from.width,
                         from.height, platform::RasterOp::SourceCopy);
    Adopt(made, width, height);
    return true;
}

bool ImageAtlas::RecordArea(platform::SpanPicture& picture, platform::Point from,
                            platform::Size size, platform::SpanPicture::Store* store) const {
    if (pending) {
        // Only the area is stretched, to the very pixels the scaled bitmaps
        // would hold there.
        return picture.RecordMaskedStretch(size, *pending->image, *pending->mask, from, store);
    }
    return picture.RecordMaskedPaint(size, *imageDc, *maskDc, from, store);
}

void ImageAtlas::Draw(platform::DeviceContext& dc, int x, int y, platform::Size size,
                      platform::Point from) const {
    if (areasOnly) {
        std::lock_guard lock(pictureLock);
        const auto kept = pictures.find(AreaKey{from.x, from.y, size.width, size.height});
        if (kept != pictures.end()) {
            kept->second.Draw(dc, x, y);
        }
        return;
    }
    if (!imageDc || !maskDc) {
        return;
    }
    std::unique_lock lock(pictureLock);
    if (keepPictures && size.width > 0 && size.height > 0) {
        const auto [kept, isNew] =
            pictures.try_emplace(AreaKey{from.x, from.y, size.width, size.height});
        if (isNew) {
            RecordArea(kept->second, from, size);
        }
        if (!kept->second.Empty()) {
            kept->second.Draw(dc, x, y);
            return;
        }
    }
    lock.unlock();
    if (pending) {
        // The scaled bitmaps are not made: the area's picture, drawn once.
        platform::SpanPicture once;
        if (RecordArea(once, from, size)) {
            once.Draw(dc, x, y);
        }
        return;
    }
    // The mask ANDed on, then the image ORed on: black is see-through. One
    // pass does both.
    platform::MaskedBlt(dc, x, y, size.width, size.height, *imageDc, *maskDc, from.x, from.y);
}

bool ImageAtlas::KeepOnlyAreas(
    const std::vector<std::pair<platform::Point, platform::Size>>& areas) {
    if (areasOnly || !imageDc || !maskDc) {
        return false;
    }
    // The pictures' pixels in one block: at most every pixel of every area.
    std::size_t most = 0;
    for (const auto& area : areas) {
        if (area.second.width > 0 && area.second.height > 0) {
            most += static_cast<std::size_t>(area.second.width) *
                    static_cast<std::size_t>(area.second.height);
        }
    }
    constexpr std::size_t kLargestBlock = std::size_t{1} << 22;
    platform::SpanPicture::Store store(std::min(most, kLargestBlock));
    std::map<AreaKey, platform::SpanPicture> kept;
    for (const auto& area : areas) {
        const platform::Point from = area.first;
        const platform::Size size = area.second;
        if (size.width < 1 || size.height < 1) {
            continue; // draws nothing either way
        }
        const auto [picture, isNew] =
            kept.try_emplace(AreaKey{from.x, from.y, size.width, size.height});
        if (isNew && !RecordArea(picture->second, from, size, &store)) {
            return false;
        }
    }
    {
        std::lock_guard lock(pictureLock);
        pictures = std::move(kept);
        areasOnly = true;
    }
    pending.reset();
    Deselect();
    imageDc.reset();
    maskDc.reset();
    colourBitmap.reset();
    maskBitmap.reset();
    return true;
}

void ImageAtlas::ForgetPictures() {
    std::lock_guard lock(pictureLock);
    if (!areasOnly) {
        pictures.clear();
    }
}

void ImageAtlas::KeepPictures(bool keep) {
    std::lock_guard lock(pictureLock);
    if (!areasOnly) {
        keepPictures = keep;
        pictures.clear();
    }
}

} // namespace ui
