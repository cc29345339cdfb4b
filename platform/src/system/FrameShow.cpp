// Showing the primary surface's frames in the main window.
//
// The render thread submits frames; SDL wants its video calls on the thread
// that made the window. Blits into the primary note the part they drew here,
// writing the primary's pixels under this file's lock, and the window thread,
// on its next pass through the queue, puts the parts that changed since its
// last pass from the primary's own pixels into the window's surface (under
// the same lock) and sends only those to the window system. A frame that
// changes little (a hovered group, the clock) costs little on either side;
// frames submitted in between simply add their parts (the newest pixels are
// what matter). Frames handed over otherwise (an unlock, a device context,
// a caller's pixels) are copied into a frame kept here.
#include "WindowSystem.h"

#include "platform/FrameSink.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/mman.h>

namespace platform {

namespace {

// More changed parts than this are sent as one whole frame (a new board's
// tiles growing in come as one part each). Only so many are looked through
// for one that holds a new part already.
constexpr std::size_t kMostChangedParts = 2048;
constexpr std::size_t kMostPartsLookedThrough = 64;

struct Frames {
    std::mutex mutex;
    // The latest frame: the primary's own pixels while blits hand them over,
    // else a copy kept here; rows of `width` either way.
    FrameSink::SharedFrame shared;
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    // What the window's surface lacks of it: some parts, or all of it.
    std::vector<Rect> changed;
    bool wholeChanged = false;
    // Where the window's surface was when it was last filled (window
    // thread): a move or a new size needs the whole frame again.
    Rect lastVisible{};
};

// Never destroyed: the render thread may still hand over a frame while the
// process ends.
Frames& TheFrames() {
    static Frames& frames = *new Frames;
    return frames;
}

constexpr int kLargestSide = 16384;

bool Pending(const Frames& frames) {
    return frames.wholeChanged || !frames.changed.empty();
}

void NoteChanged(Frames& frames, const Rect& part) {
    if (frames.wholeChanged || part.IsEmpty()) {
        return;
    }
    const std::size_t looked = std::min(frames.changed.size(), kMostPartsLookedThrough);
    for (auto r = frames.changed.end() - static_cast<std::ptrdiff_t>(looked);
         r != frames.changed.end(); ++r) {
        if (Intersect(*r, part) == part) {
            return; // already on its way
        }
    }
    if (frames.changed.size() >= kMostChangedParts) {
        frames.wholeChanged = true;
        frames.changed.clear();
        return;
    }
    frames.changed.push_back(part);
}

// Tells the window thread that there is something to show.
void Wake() {
    if (!detail::OnWindowThread()) {
        detail::WakeWindowThread();
    }
}

const std::uint32_t* Latest(const Frames& frames) {
    return frames.shared.owner ? frames.shared.pixels : frames.pixels.data();
}

bool HasFrame(const Frames& frames) {
    return frames.shared.owner || !frames.pixels.empty();
}

// From here on the frame is kept as a copy. Frames locked.
void KeepCopy(Frames& frames) {
    if (!frames.shared.owner) {
        return;
    }
    frames.pixels.assign(frames.shared.pixels,
                         frames.shared.pixels + std::size_t(frames.width) * frames.height);
    frames.shared = {};
}

class WindowFrameSink final : public FrameSink {
public:
    void SubmitFrame(const std::uint32_t* pixels, int width, int height, int pitch,
                     const Rect& changed) override {
        ShowFrame(pixels, width, height, pitch, changed);
    }

    std::unique_lock<std::mutex> LockSharedFrame() override {
        return std::unique_lock(TheFrames().mutex);
    }

    void ShareFrame(std::unique_lock<std::mutex> held, SharedFrame frame,
                    const Rect& changed) override {
        Frames& frames = TheFrames();
        if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) {
            return;
        }
        const Rect whole{0, 0, frame.width, frame.height};
        const Rect part = Intersect(changed, whole);
        if (frame.owner != frames.shared.owner) {
            // Other pixels (a new primary, or the copy kept until now): the
            // window shows them whole, so it never mixes two sources.
            frames.shared = std::move(frame);
            std::vector<std::uint32_t>().swap(frames.pixels);
            frames.width = frames.shared.width;
            frames.height = frames.shared.height;
            frames.changed.clear();
            const bool wake = !Pending(frames);
            frames.wholeChanged = true;
            held.unlock();
            if (wake) {
                Wake();
            }
            return;
        }
        if (part.IsEmpty()) {
            return;
        }
        const bool wake = !Pending(frames);
        NoteChanged(frames, part);
        held.unlock();
        if (wake) {
            Wake();
        }
    }

    void StopSharing(const void* owner) override {
        Frames& frames = TheFrames();
        std::lock_guard lock(frames.mutex);
        if (frames.shared.owner.get() == owner) {
            KeepCopy(frames);
        }
    }
};

// Never destroyed, for the same reason.
WindowFrameSink& TheWindowFrameSink() {
    static WindowFrameSink& sink = *new WindowFrameSink;
    return sink;
}

SDL_Rect ToSdl(const Rect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

// What the window thread sends to the window system once the frames are
// unlocked: nothing, the whole surface or some parts of it.
struct Sending {
    SDL_Window* window = nullptr;
    bool whole = false;
    std::vector<SDL_Rect> parts;

    void Send() const {
        if (window == nullptr) {
            return;
        }
        if (whole) {
            SDL_UpdateWindowSurface(window);
        } else if (!parts.empty()) {
            SDL_UpdateWindowSurfaceRects(window, parts.data(), static_cast<int>(parts.size()));
        }
    }
};

// Copies a part of the frame into the window's surface: row by row where the
// surface stores its pixels as the frame does (SDL's own blit copies such
// pixels at about half the speed), else through SDL's conversion.
void Put(const Frames& frames, SDL_Surface* source, SDL_Surface* target, SDL_Rect from,
         SDL_Rect into) {
    const bool inside = into.x >= 0 && into.y >= 0 && into.x + into.w <= target->w &&
                        into.y + into.h <= target->h && from.w == into.w && from.h == into.h;
    if (target->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(target) || !inside) {
        SDL_BlitSurface(source, &from, target, &into);
        return;
    }
    const std::uint32_t* in =
        Latest(frames) + static_cast<std::size_t>(from.y) * frames.width + from.x;
    auto* out = static_cast<std::uint8_t*>(target->pixels) +
                static_cast<std::size_t>(into.y) * target->pitch +
                static_cast<std::size_t>(into.x) * sizeof(std::uint32_t);
    const std::size_t bytes = static_cast<std::size_t>(from.w) * sizeof(std::uint32_t);
    if (from.w == frames.width && static_cast<std::size_t>(target->pitch) == bytes) {
        std::memcpy(out, in, bytes * from.h); // whole rows of both: one block
        return;
    }
    for (int row = 0; row < from.h; ++row) {
        std::memcpy(out + static_cast<std::size_t>(row) * target->pitch,
                    in + static_cast<std::size_t>(row) * frames.width, bytes);
    }
}

// The window whose surface has been made ahead (window thread).
std::atomic<SDL_Window*> surfaceMadeFor{nullptr};
// Touches the pages of a surface made ahead while start-up goes on (window
// thread: started and joined there; a start-up that fails before the window
// shows leaves it to the end of the program).
std::jthread surfaceToucher;

// The pages in one call rather than a fault each (where the kernel can),
// then written: the first frames find them ready.
void Touch(void* pixels, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    constexpr std::uintptr_t kPage = 4096;
    const auto first = reinterpret_cast<std::uintptr_t>(pixels);
    const std::uintptr_t begin = first & ~(kPage - 1);
    const std::uintptr_t end = (first + bytes + kPage - 1) & ~(kPage - 1);
    (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
    std::memset(pixels, 0, bytes);
}

// Puts the frame's changed parts (or all of it) into the window's surface.
// Window thread, frames locked.
void Blit(Window& window, Frames& frames, bool whole, Sending& sending) {
    if (window.sdl == nullptr || window.minimized) {
        frames.lastVisible = {}; // what the window shows next is unknown
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window.sdl);
    if (target == nullptr) {
        frames.lastVisible = {};
        return;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(Latest(frames)), frames.width, frames.height, 32,
        frames.width * 4, SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) {
        frames.lastVisible = {};
        return;
    }
    // The frame is the whole screen; the window shows the part of it under
    // its client area, as a window on a real screen would.
    const Rect visible{window.originX, window.originY, window.originX + target->w,
                       window.originY + target->h};
    const Rect onScreen{0, 0, frames.width, frames.height};
    whole = whole || visible != frames.lastVisible;
    frames.lastVisible = visible;
    if (whole) {
        const Rect part = Intersect(visible, onScreen);
        if (part.IsEmpty()) {
            SDL_FillRect(target, nullptr, 0);
        } else {
            SDL_Rect from = ToSdl(part);
            SDL_Rect into{part.left - visible.left, part.top - visible.top, part.Width(),
                          part.Height()};
            if (part != visible) {
                SDL_FillRect(target, nullptr, 0); // the window reaches past the screen
            }
            Put(frames, source, target, from, into);
        }
        SDL_FreeSurface(source);
        sending.window = window.sdl;
        sending.whole = true;
        return;
    }
    std::vector<SDL_Rect>& sent = sending.parts;
    sent.reserve(frames.changed.size());
    for (const Rect& changed : frames.changed) {
        const Rect part = Intersect(Intersect(changed, visible), onScreen);
        if (part.IsEmpty()) {
            continue;
        }
        SDL_Rect from = ToSdl(part);
        SDL_Rect into{part.left - visible.left, part.top - visible.top, part.Width(),
                      part.Height()};
        Put(frames, source, target, from, into);
        sent.push_back(into);
    }
    SDL_FreeSurface(source);
    sending.window = window.sdl;
}

} // namespace

void ShowFrame(const std::uint32_t* pixels, int width, int height, int pitch) {
    ShowFrame(pixels, width, height, pitch, Rect{0, 0, width, height});
}

void ShowFrame(const std::uint32_t* pixels, int width, int height, int pitch, const Rect& changed) {
    if (pixels == nullptr || width <= 0 || height <= 0 || width > kLargestSide ||
        height > kLargestSide || pitch < width) {
        return;
    }
    Frames& frames = TheFrames();
    bool wake = false;
    {
        std::lock_guard lock(frames.mutex);
        const Rect whole{0, 0, width, height};
        Rect part = Intersect(changed, whole);
        KeepCopy(frames);
        if (width != frames.width || height != frames.height) {
            frames.pixels.resize(static_cast<std::size_t>(width) * height);
            frames.width = width;
            frames.height = height;
            frames.wholeChanged = true;
            frames.changed.clear();
            part = whole;
        }
        if (part.IsEmpty()) {
            return;
        }
        wake = !Pending(frames);
        for (int row = part.top; row < part.bottom; ++row) {
            const std::uint32_t* from = pixels + static_cast<std::size_t>(row) * pitch;
            std::copy(from + part.left, from + part.right,
                      frames.pixels.begin() + static_cast<std::ptrdiff_t>(row) * width + part.left);
        }
        NoteChanged(frames, part);
    }
    if (wake && !detail::OnWindowThread()) {
        detail::WakeWindowThread();
    }
}

bool CaptureShownFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    Frames& frames = TheFrames();
    std::lock_guard lock(frames.mutex);
    if (!HasFrame(frames)) {
        return false;
    }
    pixels.assign(Latest(frames), Latest(frames) + std::size_t(frames.width) * frames.height);
    width = frames.width;
    height = frames.height;
    return true;
}

namespace detail {

// The window's surface is a shared-memory image the size of the window, made
// by the first call that asks for it. The window thread makes it when the
// main window is made (its memory is touched on a thread of its own while
// start-up goes on, and done with before the window first goes on the
// screen), or else on a pass through the queue once the window is shown; all
// outside the frames' lock: the first frame to arrive then waits only for its
// copy, and the render thread's blits meanwhile do not wait at all. The
// window shows nothing of this until a frame is sent. Should the window
// system give the window another size when it shows it, the surface is made
// again for that size when a frame needs it.
void MakeWindowSurfaceAhead(bool beforeShowing) {
    Window* window = GetMainWindow();
    if (window == nullptr || window->sdl == nullptr || window->minimized ||
        surfaceMadeFor.load() == window->sdl ||
        (!beforeShowing && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) == 0)) {
        return;
    }
    surfaceMadeFor = window->sdl;
    SDL_Surface* target = SDL_GetWindowSurface(window->sdl);
    if (target == nullptr || target->pixels == nullptr || SDL_MUSTLOCK(target)) {
        return;
    }
    void* const pixels = target->pixels;
    const std::size_t bytes = static_cast<std::size_t>(target->pitch) * target->h;
    FinishWindowSurface();
    if (beforeShowing) {
        try {
            surfaceToucher = std::jthread(Touch, pixels, bytes);
            return;
        } catch (const std::system_error&) {
            // No thread: touched here.
        }
    }
    Touch(pixels, bytes);
}

void FinishWindowSurface() {
    if (surfaceToucher.joinable()) {
        surfaceToucher.join();
    }
}

bool FramePending() {
    Frames& frames = TheFrames();
    std::lock_guard lock(frames.mutex);
    return Pending(frames);
}

void PresentFrame(bool force) {
    FinishWindowSurface();
    Frames& frames = TheFrames();
    Sending sending;
    {
        std::lock_guard lock(frames.mutex);
        if (!Pending(frames) && !force) {
            return;
        }
        // The render thread waits for the copy into the window's surface (a
        // few small parts, or one frame now and then), not for the window
        // system.
        Window* window = GetMainWindow();
        if (window != nullptr && HasFrame(frames)) {
            Blit(*window, frames, force || frames.wholeChanged, sending);
        }
        frames.changed.clear();
        frames.wholeChanged = false;
    }
    sending.Send();
}

void InstallFrameSink(bool install) {
    SetFrameSink(install ? &TheWindowFrameSink() : nullptr);
}

} // namespace detail

} // namespace platform
