#pragma once
// Device contexts: memory contexts with a selected bitmap, and contexts on a
// surface's pixels (Surface::GetDC). A context carries the drawing state the
// raster operations and text use: text and background colours, background
// mode, stretch mode and the selected font.
//
// Selecting returns what was selected before; nullptr stands for the
// context's stock object (a 1 x 1 monochrome bitmap, the default font).
// Selections are undone when the context is destroyed, and the Scoped...
// helpers below put the previous object back at the end of a scope.
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Bitmap;
class Font;
struct PixelBuffer;

enum class RasterOp {
    SourceCopy,  // destination = source
    SourceAnd,   // destination = destination AND source
    SourcePaint, // destination = destination OR source
};

enum class StretchMode {
    ColorOnColor, // nearest source pixel
    Halftone,     // mean of the source pixels each destination pixel covers
};

enum class BackgroundMode { Transparent, Opaque };

class DeviceContext {
public:
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Memory contexts only; fails (nullptr, nothing changes) on a surface's
    // context or when the bitmap is selected into another context.
    Bitmap* SelectBitmap(Bitmap* bitmap);
    Bitmap* SelectedBitmap() const { return bitmap; }
    Font* SelectFont(Font* font);
    Font* SelectedFont() const { return font; }

    Color SetTextColor(Color c);
    Color GetTextColor() const { return textColor; }
    Color SetBackgroundColor(Color c);
    Color GetBackgroundColor() const { return backgroundColor; }
    BackgroundMode SetBackgroundMode(BackgroundMode m);
    BackgroundMode GetBackgroundMode() const { return backgroundMode; }
    StretchMode SetStretchMode(StretchMode m);
    StretchMode GetStretchMode() const { return stretchMode; }

    // kInvalidColor outside the drawing area.
    Color GetPixel(int x, int y) const;
    // The colour actually set (black or white on a monochrome target), or
    // kInvalidColor outside the drawing area.
    Color SetPixel(int x, int y, Color c);
    // Fills a rectangle (clipped) with a solid colour.
    bool FillRect(const Rect& rect, Color c);

    // What the context draws on: a surface's pixels, the selected bitmap, or
    // nothing (a screen reference context, a fresh memory context draws on
    // its 1 x 1 stock bitmap).
    Size TargetSize() const;
    // The part of the target drawing may change: all of it, or for a
    // surface's context the rectangle of the surface's clipper when the
    // context was taken. Every drawing call is clipped to it.
    Rect DrawingArea() const;
    bool IsMonochrome() const;
    // Where the drawing calls on this context may have changed pixels so far,
    // within its drawing area: a few rectangles around them (drawing near a
    // rectangle grows it), none while nothing was drawn; and the rectangle
    // around them all.
    const std::vector<Rect>& DrawnAreas() const { return drawnAreas; }
    Rect DrawnBounds() const;

    // Internal.
    PixelBuffer* Target() const;
    // What a drawing call is about to change (clipped already).
    void NoteDrawn(const Rect& r);
    void ForgetBitmap(Bitmap* b);
    void ForgetFont(Font* f);

private:
    friend struct DeviceContextFactory;
    DeviceContext();

    std::shared_ptr<PixelBuffer> surfacePixels; // set for a surface's context
    bool showOnRelease = false;                 // the primary's context
    std::optional<Rect> clip;                   // a surface's clipper
    std::shared_ptr<PixelBuffer> stockBitmap;   // memory contexts
    Bitmap* bitmap = nullptr;
    Font* font = nullptr;
    bool isMemory = false;
    Color textColor = Rgb(0, 0, 0);
    Color backgroundColor = Rgb(255, 255, 255);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    StretchMode stretchMode = StretchMode::ColorOnColor;
    std::vector<Rect> drawnAreas;
};

// A memory context (starts with its 1 x 1 monochrome stock bitmap).
std::unique_ptr<DeviceContext> CreateMemoryDC(const DeviceContext* reference = nullptr);
// A context of the screen's format with nothing to draw on: the reference
// for compatible bitmaps and memory contexts. Drawing into it does nothing.
std::unique_ptr<DeviceContext> CreateScreenDC();

// Copies (x, y, width, height) from src (sx, sy) with the raster operation,
// converting colour to monochrome (a pixel equal to src's background colour
// becomes 1, others 0) and monochrome to colour (0 takes dst's text colour,
// 1 its background colour). Clipped to both drawing areas. False when either
// context has nothing to draw on or a size is negative.
bool BitBlt(DeviceContext& dst, int x, int y, int width, int height, DeviceContext& src, int sx,
            int sy, RasterOp op);
// As BitBlt, but stretches (sx, sy, sw, sh) onto (x, y, w, h) with dst's
// stretch mode. A monochrome source is always stretched by nearest pixel.
bool StretchBlt(DeviceContext& dst, int x, int y, int width, int height, DeviceContext& src, int sx,
                int sy, int sw, int sh, RasterOp op);

// One StretchBlt with SourceCopy of (sx, sy, sw, sh) of src onto (0, 0,
// width, height) of a destination `bounds` pixels large, in `mode`, worked
// out once and drawn a piece at a time: every piece gets exactly the pixels
// the whole stretch gives there. (A half-tone stretch's rounding depends on
// the area it covers, so a StretchBlt clipped to the piece may differ by a
// unit.) src must keep its bitmap while the plan is used.
class StretchPlan {
public:
    StretchPlan(DeviceContext& src, int sx, int sy, int sw, int sh, int width, int height,
                Size bounds, StretchMode mode);
    ~StretchPlan();
    StretchPlan(const StretchPlan&) = delete;
    StretchPlan& operator=(const StretchPlan&) = delete;

    // Draws the rectangle `piece` of the whole destination with its top left
    // at (0, 0) of dst. Pixels the whole stretch does not write (outside
    // bounds, or whose source lies outside src) keep their value. False when
    // a context has nothing to draw on.
    bool DrawPiece(DeviceContext& dst, const Rect& piece) const;
    // The whole destination's size.
    Size Bounds() const { return bounds; }

private:
    struct Axes;
    DeviceContext& src;
    int sx, sy, sw, sh, width, height;
    Size bounds;
    StretchMode mode;
    std::unique_ptr<const Axes> axes; // half-tone stretches only
};

// Draws (sx, sy, width, height) of a colour image through a monochrome mask
// laid out like it, in one pass: where the mask holds 1 the destination stays
// and the image is ORed onto it, where it holds 0 the image replaces it. That
// is a BitBlt of the mask with SourceAnd onto a destination whose text colour
// is black and background white, then one of the image with SourcePaint.
// Clipped to all three drawing areas. False when a context has nothing to
// draw on, the image is monochrome, the mask is not, or a size is negative.
bool MaskedBlt(DeviceContext& dst, int x, int y, int width, int height, DeviceContext& image,
               DeviceContext& mask, int sx, int sy);

// Selects an object for the length of a scope and puts the previous one back.
template <typename Object, Object* (DeviceContext::*Select)(Object*)> class ScopedSelection {
public:
    ScopedSelection(DeviceContext& dc, Object* object) : dc(dc), previous((dc.*Select)(object)) {}
    ~ScopedSelection() { (dc.*Select)(previous); }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    DeviceContext& dc;
    Object* previous;
};

using ScopedBitmap = ScopedSelection<Bitmap, &DeviceContext::SelectBitmap>;
using ScopedFont = ScopedSelection<Font, &DeviceContext::SelectFont>;

} // namespace platform
