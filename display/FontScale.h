#pragma once
// Bitmap text grows with the screen, as the widgets and their labels do, so
// that scores, names and tables read on a large screen as they do at
// 1024 x 768. Each font image gets a copy in which every glyph is stretched
// by one factor (area average); the glyph table then describes the copy, so
// everything that lays text out from advances and glyph heights follows.
#include "display/FontGlyphTable.h"
#include "platform/Surface.h"

#include <memory>

namespace platform {
class VideoDevice;
}

namespace display {

// The factor text is drawn at on a screen: its share of 1024 x 768 the
// narrower way, so text grows no faster than the room across or down. Never
// below 1: on smaller screens the fonts keep their own size, as smaller
// glyphs would no longer read.
double FontScale(int screenWidth, int screenHeight);

// Makes `copy` from the font image `image` measured into `table`: the
// glyphs side by side, each stretched by `scale`, black keyed out; the
// table then holds their places in the copy. A copy already made for the
// same glyph places is kept: whoever replaces the image lets its copy go.
// With a scale of 1, no device, no image, no glyphs or a copy that cannot
// be made, `copy` is left empty and the table as measured.
void ScaleFontImage(platform::VideoDevice* device, FontGlyphTable& table, platform::Surface* image,
                    std::unique_ptr<platform::Surface>& copy, double scale);

} // namespace display
