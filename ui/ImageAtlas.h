#pragma once
// Every widget image in one colour bitmap with its monochrome mask, placed by
// "images.ini". Images are drawn for a 1024 x 768 screen and the whole atlas
// is scaled once, after the widgets have loaded their images, to the actual
// screen.
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Geometry.h"
#include "platform/SpanPicture.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ui {

inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

struct AtlasRecord {
    std::string name;
    platform::Point position;
    platform::Size size;
};

// Reads the records "name x y width height" of an "images.ini" text. A record
// counts only when reading it stopped before the end of the text: the last
// one must be followed by white space. Reading stops at the first record that
// is not five fields.
std::vector<AtlasRecord> ParseAtlasRecords(const std::string& text);

class ImageAtlas {
public:
    ImageAtlas() = default;
    ~ImageAtlas();
    ImageAtlas(const ImageAtlas&) = delete;
    ImageAtlas& operator=(const ImageAtlas&) = delete;

    // Reads the layout file and makes the two bitmaps, black, large enough
    // for the layout on a 1600 x 1200 screen with 50 pixels to spare. False
    // when the file cannot be read or a bitmap cannot be made.
    bool Load(const std::string& path, const platform::DeviceContext* reference);
    // Where the named image lies; (0, 0) and a "File not found" box when the
    // layout does not name it.
    platform::Point FindPosition(const std::string& name) const;
    // Copies an image (a whole context's bitmap) into the colour bitmap.
    void Place(platform::DeviceContext& image, platform::Size size, platform::Point at);
    // The mask: 1 where the colour bitmap is black (see-through), else 0.
    void BuildMask();
    // Stretches both bitmaps by width / 1024 and height / 768, averaging
    // areas. The atlas takes the scaled size, so any screen, however large,
    // finds its images whole; the bitmaps are made anew for the part of it
    // the placed images cover, the rest being see-through anyway.
    // The scaled bitmaps are made only when something needs them whole
    // (Place, BuildMask, the contexts, another Scale): drawing and keeping
    // areas stretch just those areas, to exactly the same pixels.
    bool Scale(int screenWidth, int screenHeight);
    // Draws the atlas area at `from` onto (x, y): black is see-through. Each
    // area is kept, the first time it is drawn, as runs of the pixels it
    // sets or ORs on, so the see-through parts cost nothing; the runs give
    // exactly what the masked paint would. Changing the atlas forgets them.
    void Draw(platform::DeviceContext& dc, int x, int y, platform::Size size,
              platform::Point from) const;

    platform::Size AtlasSize() const { return {width, height}; }
    // What the two bitmaps hold: the atlas's top left part, or all of it.
    platform::Size BitmapSize() const;
    const std::vector<AtlasRecord>& Records() const { return records; }
    // For tests and tools: the colour and mask contexts, scaled. Whoever
    // draws into them calls ForgetPictures() before the next Draw.
    platform::DeviceContext* ImageContext();
    platform::DeviceContext* MaskContext();

    // Keeps each listed area (atlas position, size) as its picture and lets
    // both bitmaps go: the pictures are all that is drawn from then on, so
    // any other area draws nothing, Place and the masks do nothing, the
    // contexts are nullptr and the pictures stay whatever ForgetPictures and
    // KeepPictures ask. For after the last Scale, once every widget knows
    // its images. False, with nothing changed, when an area cannot be kept.
    bool KeepOnlyAreas(const std::vector<std::pair<platform::Point, platform::Size>>& areas);
    bool OnlyAreasKept() const { return areasOnly; }

    void ForgetPictures();
    // On by default; off, every area is drawn by its masked paint each time.
    void KeepPictures(bool keep);

private:
    void Deselect();
    // Takes over a new pair of bitmaps and contexts as the atlas of that size.
    void Adopt(struct AtlasBitmaps& made, int newWidth, int newHeight);
    // Makes the scaled bitmaps of a Scale not yet carried out; false when
    // they cannot be made (the atlas stays as it was).
    bool ScaleNow();
    // The picture of the masked paint of one area, its pixels in `store`
    // when one is given.
    bool RecordArea(platform::SpanPicture& picture, platform::Point from, platform::Size size,
                    platform::SpanPicture::Store* store = nullptr) const;

    // The kept areas by (x, y, width, height) in the atlas.
    using AreaKey = std::array<int, 4>;
    mutable std::mutex pictureLock;
    mutable std::map<AreaKey, platform::SpanPicture> pictures;
    bool keepPictures = true;
    bool areasOnly = false;

    std::vector<AtlasRecord> records;
    int width = 0;
    int height = 0;
    // Bitmap pixels right of and below this are black and see-through.
    platform::Size covered{0, 0};
    std::unique_ptr<platform::DeviceContext> imageDc;
    std::unique_ptr<platform::DeviceContext> maskDc;
    std::unique_ptr<platform::Bitmap> colourBitmap;
    std::unique_ptr<platform::Bitmap> maskBitmap;
    // A Scale not yet carried out: the bitmaps still hold the atlas of
    // `scaledFrom`, and the plans stretch pieces of them.
    struct PendingScale {
        platform::Size scaledFrom;
        std::unique_ptr<platform::StretchPlan> image;
        std::unique_ptr<platform::StretchPlan> mask;
    };
    std::unique_ptr<PendingScale> pending;
};

} // namespace ui
