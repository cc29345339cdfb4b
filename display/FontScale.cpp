/*
 * Works out how much text grows on a screen and builds a stretched copy of a font image to match.
 * FontScale picks the factor from the screen size. ScaleFontImage lays the glyphs out anew in the
 * copy and rewrites the glyph table to point into it. The copy is reused when its size still fits.
 * On any failure the copy stays empty and the table keeps the source positions.
 */
#include "display/FontScale.h"

#include "assets/SurfaceLoading.h"
#include "platform/DeviceContext.h"
#include "platform/VideoDevice.h"

#include <algorithm>
#include <cmath>

namespace display {

namespace {

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

} // namespace

double FontScale(int screenWidth, int screenHeight) {
    const double across = static_cast<double>(screenWidth) / kDesignWidth;
    const double down = static_cast<double>(screenHeight) / kDesignHeight;
    // At 1920 x 1080 this is min(1.875, 1.40625) = 1.40625; at 800 x 600 both shares fall below 1,
    // so 1 is returned.
    return std::max(1.0, std::min(across, down));
}

void ScaleFontImage(platform::VideoDevice* device, FontGlyphTable& table, platform::Surface* image,
                    std::unique_ptr<platform::Surface>& copy, double scale) {
    const int count = std::clamp<int>(table.count, 0, FontGlyphTable::kMaxGlyphs);
    // Writing !(scale > 1.0) also rejects a NaN scale.
    if (device == nullptr || image == nullptr || count == 0 || !(scale > 1.0)) {
        copy.reset();
        return;
    }
    // Each glyph on its own, with a black column after it, so that the area
    // average never mixes a neighbour's edge into a glyph.
    const int height = std::max(1, static_cast<int>(std::lround(table.glyphs[0].height * scale)));
    FontGlyphTable scaled = table;
    int width = 0;
    for (int i = 0; i < count; ++i) {
        GlyphRect& glyph = scaled.glyphs[i];
        if (glyph.width <= 0) {
            continue;
        }
        glyph.x = width;
        // A glyph 8 pixels wide becomes 11, and the next glyph starts at x 12, after the black
        // separator column.
        glyph.width = std::max(1, static_cast<int>(std::lround(glyph.width * scale)));
        width += glyph.width + 1;
    }
    for (GlyphRect& glyph : scaled.glyphs) {
        glyph.y = 0;
        glyph.height = height;
    }
    // This happens only when every glyph has a width of zero or less.
    if (width == 0) {
        copy.reset();
        return;
    }
    // Every rebuild measures the fonts again; the copy made for this layout
    // still holds the glyphs unless it was lost (a reload of the font images
    // lets it go).
    if (copy && copy->Width() == width && copy->Height() == height &&
        copy->IsLost() == platform::kOk) {
        // The table was just measured again in the source image's coordinates, so it must still
        // switch to the copy's places.
        table = scaled;
        return;
    }
    copy.reset();

    platform::SurfaceDesc desc;
    desc.caps = platform::kSurfaceOffscreen | platform::kSurfaceSystemMemory;
    desc.width = width;
    desc.height = height;
    std::unique_ptr<platform::Surface> made;
    if (device->CreateSurface(desc, made) != platform::kOk || !made) {
        return;
    }
    {
        std::unique_ptr<platform::DeviceContext> to;
        std::unique_ptr<platform::DeviceContext> from;
        if (made->GetDC(to) != platform::kOk || !to || image->GetDC(from) != platform::kOk ||
            !from) {
            return;
        }
        // Filling black makes the separator columns and unused space transparent once black is
        // keyed out below.
        to->FillRect({0, 0, width, height}, platform::Rgb(0, 0, 0));
        to->SetStretchMode(platform::StretchMode::Halftone);
        for (int i = 0; i < count; ++i) {
            const GlyphRect& source = table.glyphs[i];
            const GlyphRect& target = scaled.glyphs[i];
            if (source.width <= 0 || source.height <= 0) {
                continue;
            }
            // The source rectangle comes from the unscaled table and the target from the scaled
            // one.
            if (!platform::StretchBlt(*to, target.x, 0, target.width, height, *from, source.x,
                                      source.y, source.width, source.height,
                                      platform::RasterOp::SourceCopy)) {
                // On failure `made` is discarded, leaving `copy` empty and `table` unchanged.
                return;
            }
        }
    }
    // The device contexts have already gone out of scope at the end of the block above, before the
    // key is set and the copy handed out.
    assets::SetSurfaceColorKey(made.get(), platform::Rgb(0, 0, 0));
    copy = std::move(made);
    // The table describes the copy only once the copy exists.
    table = scaled;
}

} // namespace display
