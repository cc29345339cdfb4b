/*
 * A device context draws into one target buffer, taken in this order: an explicit surface, the
 * selected bitmap, or the 1x1 monochrome stock bitmap that memory contexts own. Selecting a bitmap
 * sets its selectedInto, and selecting a font registers the context as one of the font's users.
 * Either object can then unlink itself through ForgetBitmap or ForgetFont. Drawing is limited to
 * the target cut to the optional clip, and drawn rectangles are merged into at most
 * kMostDrawnAreas areas. A primary surface context hands its whole surface to the frame sink when
 * it is destroyed.
 */
#include "platform/DeviceContext.h"

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/FrameSink.h"

#include "DeviceContextFactory.h"
#include "PixelBuffer.h"
#include "PixelKernels.h"

#include <algorithm>
#include <utility>

namespace platform {

DeviceContext::DeviceContext() = default;

DeviceContext::~DeviceContext() {
    // Put the stock objects back, as every context's owner must.
    SelectBitmap(nullptr);
    SelectFont(nullptr);
    // Only a primary surface context shows its pixels, and it shows all of them, with the pitch
    // equal to the width.
    if (showOnRelease && surfacePixels) {
        if (FrameSink* sink = GetFrameSink()) {
            sink->SubmitFrame(surfacePixels->pixels.data(), surfacePixels->width,
                              surfacePixels->height, surfacePixels->width,
                              Rect{0, 0, surfacePixels->width, surfacePixels->height});
        }
    }
}

std::unique_ptr<DeviceContext> DeviceContextFactory::Memory() {
    // If the stock bitmap cannot be allocated, no context is made.
    auto stock = PixelBuffer::Make(1, 1, true);
    if (!stock) {
        return nullptr;
    }
    std::unique_ptr<DeviceContext> dc(new DeviceContext());
    dc->isMemory = true;
    dc->stockBitmap = std::move(stock);
    return dc;
}

std::unique_ptr<DeviceContext> DeviceContextFactory::Screen() {
    return std::unique_ptr<DeviceContext>(new DeviceContext());
}

std::unique_ptr<DeviceContext> DeviceContextFactory::OnSurface(std::shared_ptr<PixelBuffer> pixels,
                                                               bool primary,
                                                               std::optional<Rect> clip) {
    std::unique_ptr<DeviceContext> dc(new DeviceContext());
    dc->surfacePixels = std::move(pixels);
    dc->showOnRelease = primary;
    dc->clip = clip;
    return dc;
}

std::unique_ptr<DeviceContext> CreateMemoryDC(const DeviceContext*) {
    return DeviceContextFactory::Memory();
}

std::unique_ptr<DeviceContext> CreateScreenDC() {
    return DeviceContextFactory::Screen();
}

Bitmap* DeviceContext::SelectBitmap(Bitmap* b) {
    // Only memory contexts take bitmaps; any other context returns nullptr and keeps its target.
    if (!isMemory) {
        return nullptr;
    }
    // A bitmap already selected into another context is refused, with nullptr returned and nothing
    // changed; reselecting it into the same context is allowed.
    if (b != nullptr && b->selectedInto != nullptr && b->selectedInto != this) {
        return nullptr;
    }
    // The previous bitmap is returned with its back-pointer cleared, so it can be selected
    // elsewhere.
    Bitmap* previous = bitmap;
    if (previous != nullptr) {
        previous->selectedInto = nullptr;
    }
    bitmap = b;
    if (b != nullptr) {
        b->selectedInto = this;
    }
    return previous;
}

void DeviceContext::ForgetBitmap(Bitmap* b) {
    if (bitmap == b) {
        bitmap = nullptr;
    }
}

Font* DeviceContext::SelectFont(Font* f) {
    Font* previous = font;
    // Selecting the same font again returns it without touching its user list.
    if (previous == f) {
        return previous;
    }
    if (previous != nullptr) {
        previous->RemoveUser(this);
    }
    font = f;
    if (f != nullptr) {
        f->AddUser(this);
    }
    return previous;
}

void DeviceContext::ForgetFont(Font* f) {
    if (font == f) {
        font = nullptr;
    }
}

Color DeviceContext::SetTextColor(Color c) {
    return std::exchange(textColor, c);
}
Color DeviceContext::SetBackgroundColor(Color c) {
    return std::exchange(backgroundColor, c);
}
BackgroundMode DeviceContext::SetBackgroundMode(BackgroundMode m) {
    return std::exchange(backgroundMode, m);
}
StretchMode DeviceContext::SetStretchMode(StretchMode m) {
    return std::exchange(stretchMode, m);
}

PixelBuffer* DeviceContext::Target() const {
    if (surfacePixels) {
        return surfacePixels.get();
    }
    if (bitmap != nullptr) {
        return bitmap->Buffer().get();
    }
    return stockBitmap.get();
}

Size DeviceContext::TargetSize() const {
    const PixelBuffer* t = Target();
    return t ? Size{t->width, t->height} : Size{};
}

namespace {
// Drawing this close to an area joins it; more areas than this are joined
// pairwise, the pair whose joined rectangle grows least first.
constexpr int kNearDrawing = 16;
constexpr std::size_t kMostDrawnAreas = 8;

// Example: two 10-wide squares on one row with a 15-pixel gap count as near, but with a 16-pixel
// gap they do not.
bool Near(const Rect& a, const Rect& b) {
    return a.left - kNearDrawing < b.right && b.left < a.right + kNearDrawing &&
           a.top - kNearDrawing < b.bottom && b.top < a.bottom + kNearDrawing;
}

// The 64-bit product keeps large rectangles from overflowing int.
long long AreaOf(const Rect& r) {
    return static_cast<long long>(r.Width()) * r.Height();
}
} // namespace

void DeviceContext::NoteDrawn(const Rect& r) {
    if (r.IsEmpty()) {
        return;
    }
    // grown indexes the area that took r; if no area is near, r is appended and grown indexes that
    // new entry.
    std::size_t grown = drawnAreas.size();
    for (std::size_t i = 0; i < drawnAreas.size(); ++i) {
        if (Near(drawnAreas[i], r)) {
            drawnAreas[i] = Bounds(drawnAreas[i], r);
            grown = i;
            break;
        }
    }
    if (grown == drawnAreas.size()) {
        drawnAreas.push_back(r);
    }
    // A grown area may now reach others.
    for (std::size_t i = 0; i < drawnAreas.size();) {
        if (i != grown && Near(drawnAreas[i], drawnAreas[grown])) {
            drawnAreas[grown] = Bounds(drawnAreas[grown], drawnAreas[i]);
            drawnAreas.erase(drawnAreas.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing an entry before grown shifts it down by one. The scan then restarts from 0,
            // since the enlarged area may now reach entries already passed.
            grown -= grown > i ? 1 : 0;
            i = 0;
        } else {
            ++i;
        }
    }
    while (drawnAreas.size() > kMostDrawnAreas) {
        std::size_t a = 0, b = 1;
        long long least = -1;
        for (std::size_t i = 0; i < drawnAreas.size(); ++i) {
            for (std::size_t j = i + 1; j < drawnAreas.size(); ++j) {
                // Growth is the joined box's area minus both areas, so an overlapping pair can
                // score below zero and be merged first.
                const long long growth = AreaOf(Bounds(drawnAreas[i], drawnAreas[j])) -
                                         AreaOf(drawnAreas[i]) - AreaOf(drawnAreas[j]);
                if (least < 0 || growth < least) {
                    least = growth;
                    a = i;
                    b = j;
                }
            }
        }
        drawnAreas[a] = Bounds(drawnAreas[a], drawnAreas[b]);
        drawnAreas.erase(drawnAreas.begin() + static_cast<std::ptrdiff_t>(b));
    }
}

// The union of all drawn areas, or an empty Rect when nothing has been drawn.
Rect DeviceContext::DrawnBounds() const {
    Rect all{};
    for (const Rect& r : drawnAreas) {
        all = all.IsEmpty() ? r : Bounds(all, r);
    }
    return all;
}

// Without a target, the extent is 0x0.
Rect DeviceContext::DrawingArea() const {
    const Size size = TargetSize();
    const Rect whole{0, 0, size.width, size.height};
    return clip ? Intersect(whole, *clip) : whole;
}

bool DeviceContext::IsMonochrome() const {
    const PixelBuffer* t = Target();
    return t != nullptr && t->mono;
}

Color DeviceContext::GetPixel(int x, int y) const {
    const PixelBuffer* t = Target();
    if (t == nullptr || x < 0 || y < 0 || x >= t->width || y >= t->height) {
        return kInvalidColor;
    }
    return PixelToColor(t->Row(y)[x]);
}

namespace {
// Black or white, whichever is nearer, for a monochrome target.
std::uint32_t MonoFor(Color c) {
    // A channel sum of 384 or more gives kMonoOne: (128,128,128) is white and (127,128,128) is
    // black.
    return RedOf(c) + GreenOf(c) + BlueOf(c) >= 384 ? kMonoOne : 0u;
}
} // namespace

Color DeviceContext::SetPixel(int x, int y, Color c) {
    PixelBuffer* t = Target();
    const Rect area = DrawingArea();
    if (t == nullptr || x < area.left || y < area.top || x >= area.right || y >= area.bottom) {
        return kInvalidColor;
    }
    // The top byte of the colour is dropped before conversion.
    const std::uint32_t value = t->mono ? MonoFor(c) : ColorToPixel(c & 0xFFFFFFu);
    NoteDrawn({x, y, x + 1, y + 1});
    t->Row(y)[x] = value;
    // Returns the colour actually stored, so on a monochrome target it is black or white.
    return PixelToColor(value);
}

bool DeviceContext::FillRect(const Rect& rect, Color c) {
    PixelBuffer* t = Target();
    if (t == nullptr) {
        return false;
    }
    const Rect area = DrawingArea();
    // The fill is cut to the drawing area. An inverted result writes no pixels, because the loop
    // needs left < right and top < bottom.
    const int left = std::max(rect.left, area.left);
    const int top = std::max(rect.top, area.top);
    const int right = std::min(rect.right, area.right);
    const int bottom = std::min(rect.bottom, area.bottom);
    const std::uint32_t value = t->mono ? MonoFor(c) : ColorToPixel(c & 0xFFFFFFu);
    NoteDrawn({left, top, right, bottom});
    for (int y = top; y < bottom && left < right; ++y) {
        kernels::Fill(t->Row(y) + left, right - left, value);
    }
    // Returns true whenever there is a target, even if nothing lay inside the drawing area.
    return true;
}

} // namespace platform
