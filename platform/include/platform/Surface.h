#pragma once
// A surface: a 32-bit XRGB pixel buffer made by a VideoDevice, either the
// primary (what the player sees) or an offscreen surface.
//
// Blit() follows the rules the display code relies on: a whole or partial
// destination and source, source colour key, colour fill, stretching (nearest
// pixel) when the two rectangles differ in size, and clipping of both
// rectangles to both surfaces and to an attached clipper. Everything drawn
// into the primary is handed to the installed FrameSink.
//
// A surface can be lost (MarkAllSurfacesLost); it then fails every blit, lock
// and device context with kErrSurfaceLost until Restore(), which keeps the
// size but not the pixels.
#include "platform/Clipper.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Result.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class DeviceContext;
struct PixelBuffer;

// Capabilities of a surface (combine with |).
inline constexpr std::uint32_t kSurfacePrimary = 0x1;
inline constexpr std::uint32_t kSurfaceOffscreen = 0x2;
inline constexpr std::uint32_t kSurfaceVideoMemory = 0x4;
inline constexpr std::uint32_t kSurfaceSystemMemory = 0x8;

// Blit flags (combine with |).
inline constexpr std::uint32_t kBlitWait = 0x1;      // wait while the blitter is busy
inline constexpr std::uint32_t kBlitSourceKey = 0x2; // skip source pixels equal to the source's key
inline constexpr std::uint32_t kBlitColorFill = 0x4; // fill the destination with BlitFx::fillColor

struct BlitFx {
    Pixel fillColor = 0; // raw pixel value: 0xFFFFFF is white
};

struct PixelFormat {
    int bitsPerPixel = 32;
    std::uint32_t redMask = 0x00FF0000u;
    std::uint32_t greenMask = 0x0000FF00u;
    std::uint32_t blueMask = 0x000000FFu;
};

struct ColorKey {
    Pixel low = 0;
    Pixel high = 0;
};

// What Lock() hands out: `pixels` points at the locked rectangle's top-left
// pixel; rows are `pitch` pixels apart.
struct LockedPixels {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

class Surface {
public:
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const;
    int Height() const;
    std::uint32_t Caps() const { return caps; }
    bool IsPrimary() const { return (caps & kSurfacePrimary) != 0; }
    bool InVideoMemory() const { return (caps & kSurfaceVideoMemory) != 0; }
    PixelFormat GetPixelFormat() const { return {}; }

    // Copies, keys, fills or stretches into this surface. dst / srcRect:
    // nullptr means the whole surface. src may be nullptr only for a colour
    // fill. Result: kOk, kErrSurfaceLost, kErrInvalidParams, kErrInvalidRect.
    Result Blit(const Rect* dstRect, Surface* src, const Rect* srcRect, std::uint32_t flags,
                const BlitFx* fx);

    // The source colour key used by kBlitSourceKey; a pixel p is skipped when
    // low <= p <= high.
    Result SetColorKey(const ColorKey& key);
    Result ClearColorKey();
    Result GetColorKey(ColorKey& key) const; // kErrNoColorKey when none is set

    // Direct access to the pixels (rect nullptr: whole surface). Unlock()
    // of the primary shows it.
    Result Lock(const Rect* rect, LockedPixels& out);
    Result Unlock();

    // A device context drawing straight onto the pixels. Destroying the
    // context releases it; releasing a primary's context shows the primary.
    Result GetDC(std::unique_ptr<DeviceContext>& out);

    Result IsLost() const; // kOk or kErrSurfaceLost
    Result Restore();      // keeps the size; the old pixels are gone

    // The primary uses the clipper to stay inside the window.
    Result SetClipper(std::shared_ptr<Clipper> clipper);
    std::shared_ptr<Clipper> GetClipper() const { return clipper; }

    // Hands the pixels to the frame sink if this is the primary; `changed`
    // is the part drawn (nullptr: all of it).
    void SubmitIfPrimary(const Rect* changed = nullptr) const;

private:
    friend class VideoDevice;
    Surface(std::shared_ptr<PixelBuffer> buffer, std::uint32_t caps, std::int64_t budgetBytes);

    std::shared_ptr<PixelBuffer> buffer;
    std::uint32_t caps;
    std::int64_t budgetBytes; // video memory held, given back on destruction
    std::shared_ptr<Clipper> clipper;
    std::optional<ColorKey> colorKey;
    std::atomic<std::uint64_t> restoredGeneration;
    std::atomic<int> lockCount{0};
    std::shared_ptr<std::atomic<bool>> primaryAlive; // the device's "has a primary" flag
};

} // namespace platform
