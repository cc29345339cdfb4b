// Showing the primary surface's frames in the main window.
//
// The render thread submits frames; SDL wants its video calls on the thread
// that made the window. So a submitted frame is copied aside and the window
// thread shows the latest one on its next pass through the queue; frames
// submitted in between are simply replaced (the newest is what matters).
#include "WindowSystem.h"

#include "platform/FrameSink.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Frames {
    std::mutex mutex;
    std::vector<std::uint32_t> pending;
    int pendingWidth = 0;
    int pendingHeight = 0;
    bool hasPending = false;
    std::vector<std::uint32_t> shown;
    int shownWidth = 0;
    int shownHeight = 0;
};

// Never destroyed: the render thread may still hand over a frame while the
// process ends.
Frames& TheFrames() {
    static Frames& frames = *new Frames;
    return frames;
}

class WindowFrameSink final : public FrameSink {
public:
    void SubmitFrame(const std::uint32_t* pixels, int width, int height, int pitch) override {
        ShowFrame(pixels, width, height, pitch);
    }
};

// Never destroyed, for the same reason.
WindowFrameSink& TheWindowFrameSink() {
    static WindowFrameSink& sink = *new WindowFrameSink;
    return sink;
}

constexpr int largestSide = 16384;

void Blit(Window& window, Frames& frames) {
    if (window.sdl == nullptr || frames.shown.empty() || window.minimized) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window.sdl);
    if (target == nullptr) {
        return;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        frames.shown.data(), frames.shownWidth, frames.shownHeight, 32, frames.shownWidth * 4,
        SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) {
        return;
    }
    // The frame is the whole screen; the window shows the part of it under
    // its client area, as a window on a real screen would.
    SDL_Rect visible{window.originX, window.originY, target->w, target->h};
    SDL_Rect onScreen{0, 0, source->w, source->h};
    SDL_Rect part;
    if (SDL_IntersectRect(&visible, &onScreen, &part) == SDL_FALSE) {
        SDL_FillRect(target, nullptr, 0);
    } else {
        SDL_Rect into{part.x - visible.x, part.y - visible.y, part.w, part.h};
        if (part.w != target->w || part.h != target->h) {
            SDL_FillRect(target, nullptr, 0); // the window reaches past the screen
        }
        SDL_BlitSurface(source, &part, target, &into);
    }
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window.sdl);
}

} // namespace

void ShowFrame(const std::uint32_t* pixels, int width, int height, int pitch) {
    if (pixels == nullptr || width <= 0 || height <= 0 || width > largestSide ||
        height > largestSide || pitch < width) {
        return;
    }
    Frames& frames = TheFrames();
    bool wake = false;
    {
        std::lock_guard lock(frames.mutex);
        frames.pending.resize(static_cast<std::size_t>(width) * height);
        for (int row = 0; row < height; ++row) {
            const std::uint32_t* from = pixels + static_cast<std::size_t>(row) * pitch;
            std::copy(from, from + width,
                      frames.pending.begin() + static_cast<std::ptrdiff_t>(row) * width);
        }
        frames.pendingWidth = width;
        frames.pendingHeight = height;
        wake = !frames.hasPending;
        frames.hasPending = true;
    }
    if (wake && !detail::OnWindowThread()) {
        detail::WakeWindowThread();
    }
}

bool CaptureShownFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    Frames& frames = TheFrames();
    std::lock_guard lock(frames.mutex);
    if (frames.shown.empty()) {
        return false;
    }
    pixels = frames.shown;
    width = frames.shownWidth;
    height = frames.shownHeight;
    return true;
}

namespace detail {

bool FramePending() {
    Frames& frames = TheFrames();
    std::lock_guard lock(frames.mutex);
    return frames.hasPending;
}

void PresentFrame(bool force) {
    Frames& frames = TheFrames();
    {
        std::lock_guard lock(frames.mutex);
        if (frames.hasPending) {
            frames.shown.swap(frames.pending);
            frames.shownWidth = frames.pendingWidth;
            frames.shownHeight = frames.pendingHeight;
            frames.hasPending = false;
        } else if (!force) {
            return;
        }
    }
    // Only this thread changes `shown`; readers elsewhere take the lock and
    // only read, so blitting from it unlocked is safe.
    if (Window* window = GetMainWindow()) {
        Blit(*window, frames);
    }
}

void InstallFrameSink(bool install) {
    SetFrameSink(install ? &TheWindowFrameSink() : nullptr);
}

} // namespace detail

} // namespace platform
