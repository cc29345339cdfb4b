#pragma once
// The display device: makes the primary and offscreen surfaces and keeps the
// video-memory budget.
//
// "Video memory" is a budget, not real memory: surfaces asked for in video
// memory count against it and creation fails with kErrOutOfVideoMemory once
// it is spent, so callers' fall-back to system memory really runs. The budget
// is PUZZLE_VIDEO_MEMORY from the environment (bytes, with an optional K, M
// or G suffix; read at the first use), 64M when unset or unreadable, or
// whatever SetVideoMemoryBudget() set last.
#include "platform/PixelBlocks.h"
#include "platform/Result.h"
#include "platform/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct SurfaceDesc {
    std::uint32_t caps = kSurfaceOffscreen | kSurfaceSystemMemory;
    int width = 0; // ignored for the primary, which has the desktop size
    int height = 0;
    // The maker writes every pixel of the new offscreen surface before
    // anything reads it: the pixels are not cleared to black first.
    bool forOverwrite = false;
    // Pixels a new offscreen surface takes over instead of new memory:
    // width x height of them, rows width apart. Moved out only when the
    // surface is made; other sizes are left alone.
    std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>* adopt = nullptr;
};

struct VideoMemoryInfo {
    std::int64_t total = 0;
    std::int64_t free = 0;
};

class VideoDevice {
public:
    VideoDevice(int desktopWidth, int desktopHeight);
    ~VideoDevice();
    VideoDevice(const VideoDevice&) = delete;
    VideoDevice& operator=(const VideoDevice&) = delete;

    // Creates a surface. Caps: kSurfacePrimary (once per device; the desktop
    // size) or kSurfaceOffscreen, each with kSurfaceVideoMemory or
    // kSurfaceSystemMemory (neither: the primary goes where it can, an
    // offscreen surface into system memory).
    Result CreateSurface(const SurfaceDesc& desc, std::unique_ptr<Surface>& out);

    Result GetAvailableVideoMemory(VideoMemoryInfo& out) const;

    int DesktopWidth() const { return desktopWidth; }
    int DesktopHeight() const { return desktopHeight; }

private:
    int desktopWidth;
    int desktopHeight;
    std::shared_ptr<std::atomic<bool>> primaryAlive;
};

// Surfaces are never larger than this on either side.
inline constexpr int kMaxSurfaceSide = 16384;

// Sets the video-memory budget in bytes (process-wide; negative: 0).
void SetVideoMemoryBudget(std::int64_t bytes);
// Bytes of the budget held by live surfaces.
std::int64_t VideoMemoryInUse();

// Marks every surface that exists now as lost (test hook of the input script).
void MarkAllSurfacesLost();

// The pixels of surfaces and bitmaps that die are kept a while for the next
// ones of about their size: a rebuild drops and makes the same large buffers
// again. This lets go of what is kept and hands the process's free memory
// back to the system.
void ReleaseKeptPixels();

} // namespace platform
