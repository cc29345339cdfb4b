/*
 * Carries out the ScreenPen moves through the display's blit and bitmap-font calls, always aiming
 * at theDisplay's back buffer. Each move looks the buffer up again through Back, so it returns
 * quietly while no display exists. Text and Measure share one drawing path. Measure passes a
 * measure-only flag, so widths can be had even without a back buffer. The start-up and loading
 * pictures are blitted while their display locks are held.
 */
#include "display/ScreenPen.h"

#include "display/BitmapFont.h"
#include "display/Blit.h"
#include "display/DisplayDevice.h"
#include "display/FontGlyphTable.h"
#include "game/Globals.h"

namespace display {

namespace {

// Null while no display exists; every move checks this before it draws.
platform::Surface* Back() {
    return theDisplay ? theDisplay->back.get() : nullptr;
}

platform::Rect ToRect(const Box& box) {
    return {box.left, box.top, box.right, box.bottom};
}

FontGlyphTable& Glyphs(Font font) {
    return font == Font::Small ? smallFontGlyphs : mediumFontGlyphs;
}

int Image(Font font) {
    return font == Font::Small ? kSmallFont : kMediumFont;
}

// Measuring goes ahead with a null surface; only a real draw needs the back buffer.
int Draw(Font font, const std::string& text, int x, int y, bool measureOnly) {
    platform::Surface* back = Back();
    if (!back && !measureOnly) {
        return 0;
    }
    return DrawFontText(back, Glyphs(font), text, x, y, Image(font), measureOnly);
}

} // namespace

void Fill(const Box& box, unsigned colour) {
    platform::Surface* back = Back();
    if (!back) {
        return;
    }
    platform::Rect rect = ToRect(box);
    platform::BlitFx fx;
    fx.fillColor = colour;
    // A fill takes the colour-fill flag alone: the blit refuses anything
    // else without a source.
    BlitSurface(back, &rect, nullptr, nullptr, platform::kBlitColorFill, &fx);
}

// Example: box {10, 10, 50, 30} with shrinkBottom 2 returns {11, 11, 49, 28}. That leaves a white
// rim one pixel wide on three sides and two pixels at the bottom.
Box FramedBox(const Box& box, unsigned inner, int shrinkBottom) {
    Fill(box, 0xFFFFFF);
    const Box shrunk{box.left + 1, box.top + 1, box.right - 1, box.bottom - shrinkBottom};
    Fill(shrunk, inner);
    return shrunk;
}

int Text(Font font, const std::string& text, int x, int y) {
    return Draw(font, text, x, y, false);
}

int Measure(Font font, const std::string& text) {
    return Draw(font, text, 0, 0, true);
}

int SmallImageHeight() {
    // Glyph rows and the marker row; a font grown to the screen is as tall
    // as its grown glyphs and the one row.
    if (theDisplay && theDisplay->smallFontScaled) {
        return GlyphHeight(Font::Small) + 1;
    }
    return theDisplay ? theDisplay->smallFontSize.height : 0;
}

int GlyphHeight(Font font) {
    return TextHeight(Glyphs(font), "");
}

bool CentredStartupImage() {
    platform::Surface* back = Back();
    if (!back || !theDisplay) {
        return false;
    }
    // Held until the blit ends, so the image pointer stays under the lock for the whole copy.
    std::lock_guard lock(theDisplay->startupImageLock);
    platform::Surface* image = theDisplay->startupImage.get();
    if (!image) {
        return false;
    }
    ClearSurface(back);
    const int w = theDisplay->startupImageSize.width, h = theDisplay->startupImageSize.height;
    // Example: a 400-wide image on an 800-wide screen starts at x 200.
    const int left = (game::screenWidth - w) / 2, top = (game::screenHeight - h) / 2;
    platform::Rect target{left, top, left + w, top + h};
    BlitSurface(back, &target, image, nullptr, platform::kBlitWait, nullptr);
    return true;
}

void LoadingCell(int srcX, int srcY, const Box& target) {
    platform::Surface* back = Back();
    if (!back || !theDisplay) {
        return;
    }
    std::lock_guard lock(theDisplay->loadingImageLock);
    platform::Surface* image = theDisplay->loadingImage.get();
    if (!image) {
        return;
    }
    // The source is always a 200 x 200 cell, whatever the size of target.
    platform::Rect from{srcX, srcY, srcX + 200, srcY + 200};
    platform::Rect to = ToRect(target);
    BlitSurface(back, &to, image, &from, platform::kBlitWait | platform::kBlitSourceKey, nullptr);
}

void PaintFramePicture() {
    if (theDisplay) {
        PaintBackground(Back(), theDisplay->backgroundScaled.get());
    }
}

void PresentWhole() {
    if (!theDisplay) {
        return;
    }
    platform::Rect whole{0, 0, game::screenWidth, game::screenHeight};
    PresentFrame(whole, theDisplay->primary.get(), Back());
}

} // namespace display
