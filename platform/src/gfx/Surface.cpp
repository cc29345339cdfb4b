/*
 * Wraps a PixelBuffer as a drawable surface with locking, device contexts, colour keys and blits.
 * Blits come in three kinds: solid fills, same-size copies clipped to the visible area and the
 * source, and nearest-pixel stretches. A surface counts as lost once the process-wide loss
 * generation moves past the generation it was made or restored at. Writes to the primary go to the
 * frame sink. A blit holds the sink's shared-frame lock while it draws and then hands the sink the
 * changed rectangle. Writes made outside a blit call StopSharing before the pixels change.
 */
#include "platform/Surface.h"

#include "platform/DeviceContext.h"
#include "platform/FrameSink.h"

#include "DeviceContextFactory.h"
#include "PixelBuffer.h"
#include "PixelKernels.h"
#include "SurfaceState.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// What a restored surface holds until it is drawn again: loud enough that a
// forgotten reload shows.
constexpr Pixel kRestoredFill = 0x00FF00FFu;

// Coordinates this far out are a caller's mistake; refusing them keeps every
// sum below from overflowing.
constexpr int kCoordinateLimit = 1 << 24;

// An empty rectangle (right == left or bottom == top) passes; only out-of-range or inverted ones
// fail.
bool IsValidRect(const Rect& r) {
    for (int v : {r.left, r.top, r.right, r.bottom}) {
        if (v < -kCoordinateLimit || v > kCoordinateLimit) {
            return false;
        }
    }
    return r.right >= r.left && r.bottom >= r.top;
}

// Nearest source index for destination index i of n, over a source span of m
// starting at first: the source pixel under the destination pixel's centre.
int NearestIndex(int first, int i, int n, int m) {
    // The 64-bit product keeps (2i+1)*m from overflowing. Example with first=0, n=4, m=2: i=0..3
    // gives 2/8, 6/8, 10/8 and 14/8, so source 0, 0, 1, 1.
    return first + static_cast<int>((2 * static_cast<std::int64_t>(i) + 1) * m / (2 * n));
}

void CopyRows(PixelBuffer& dst, const PixelBuffer& src, int dx, int dy, int sx, int sy, int w,
              int h, const std::optional<ColorKey>& key) {
    // A key whose range is a single value gets its own kernel; a key range goes row by row below.
    if (key && key->low == key->high) {
        kernels::CopyKeyedRect(dst.Row(dy) + dx, dst.width, src.Row(sy) + sx, src.width, w, h,
                               key->low);
        return;
    }
    // The pitch equals the width, so when w spans both buffers the rows lie back to back and dx
    // and sx can only be 0.
    if (!key && w == dst.width && w == src.width) {
        // Whole rows of both: one copy, which lets the C library stream a
        // frame-sized block past the caches.
        kernels::Copy(dst.Row(dy), src.Row(sy), w * h);
        return;
    }
    for (int row = 0; row < h; ++row) {
        std::uint32_t* d = dst.Row(dy + row) + dx;
        const std::uint32_t* s = src.Row(sy + row) + sx;
        if (!key) {
            kernels::Copy(d, s, w);
        } else {
            kernels::CopyKeyRange(d, s, w, key->low, key->high);
        }
    }
}

// Copies the part of `src` that a blit reads when source and destination are
// the same buffer, so the blit never reads what it has just written.
std::shared_ptr<PixelBuffer> Snapshot(const PixelBuffer& src) {
    // Returns null when allocation fails; the caller turns that into kErrOutOfMemory.
    auto copy = PixelBuffer::MakeForOverwrite(src.width, src.height);
    if (copy) {
        copy->pixels = src.pixels;
    }
    return copy;
}

// Hands what a blit drew into the primary to the frame sink. A sink that
// reads the primary's own pixels stays locked while the blit writes them.
class PrimaryWrite {
public:
    // Only a primary gets a sink, and the shared-frame lock is taken here, before any pixel is
    // written.
    PrimaryWrite(bool primary, const std::shared_ptr<PixelBuffer>& buffer)
        : buffer(buffer), sink(primary ? GetFrameSink() : nullptr) {
        if (sink != nullptr) {
            held = sink->LockSharedFrame();
        }
    }

    // Setting sink to null below makes later calls no-ops, so each blit hands over at most one
    // frame. If Drawn is never called, the lock is released when held is destroyed.
    void Drawn(const Rect& part) {
        if (sink == nullptr) {
            return;
        }
        const Rect changed = Intersect(part, Rect{0, 0, buffer->width, buffer->height});
        // While the lock is held, ShareFrame receives the lock and the buffer's shared_ptr
        // together; without it the pixels are submitted by pointer.
        if (held.owns_lock()) {
            sink->ShareFrame(std::move(held),
                             {buffer, buffer->pixels.data(), buffer->width, buffer->height},
                             changed);
        } else {
            sink->SubmitFrame(buffer->pixels.data(), buffer->width, buffer->height, buffer->width,
                              changed);
        }
        sink = nullptr;
    }

private:
    // A reference: the shared_ptr it names must outlive this object, as Surface::buffer does
    // during Blit.
    const std::shared_ptr<PixelBuffer>& buffer;
    FrameSink* sink;
    std::unique_lock<std::mutex> held;
};

// The primary's pixels are about to be written outside a blit.
void StopSharing(bool primary, const PixelBuffer* buffer) {
    if (primary) {
        if (FrameSink* sink = GetFrameSink()) {
            sink->StopSharing(buffer);
        }
    }
}

} // namespace

// Starting at the current generation means a new surface is not lost until the next
// MarkAllSurfacesLost.
Surface::Surface(std::shared_ptr<PixelBuffer> buffer, std::uint32_t caps, std::int64_t budgetBytes)
    : buffer(std::move(buffer)), caps(caps), budgetBytes(budgetBytes),
      restoredGeneration(surface_state::LossGeneration()) {}

// Returns the reserved bytes (0 for system-memory surfaces) and clears the flag that stops
// VideoDevice from making a second primary.
Surface::~Surface() {
    surface_state::GiveBack(budgetBytes);
    if (primaryAlive) {
        primaryAlive->store(false);
    }
}

int Surface::Width() const {
    return buffer->width;
}
int Surface::Height() const {
    return buffer->height;
}

Result Surface::IsLost() const {
    return restoredGeneration.load() < surface_state::LossGeneration() ? kErrSurfaceLost : kOk;
}

// Old contents are not recovered: the pixels become kRestoredFill and the caller must redraw them.
Result Surface::Restore() {
    if (IsLost() == kOk) {
        return kOk;
    }
    StopSharing(IsPrimary(), buffer.get());
    kernels::Fill(buffer->pixels.data(), static_cast<int>(buffer->pixels.size()), kRestoredFill);
    restoredGeneration.store(surface_state::LossGeneration());
    return kOk;
}

Result Surface::SetClipper(std::shared_ptr<Clipper> newClipper) {
    clipper = std::move(newClipper);
    return kOk;
}

Result Surface::SetColorKey(const ColorKey& key) {
    // low == high is a single-value key; low > high has no meaning and is refused.
    if (key.low > key.high) {
        return kErrInvalidParams;
    }
    colorKey = key;
    return kOk;
}

Result Surface::ClearColorKey() {
    colorKey.reset();
    return kOk;
}

Result Surface::GetColorKey(ColorKey& key) const {
    if (!colorKey) {
        return kErrNoColorKey;
    }
    key = *colorKey;
    return kOk;
}

// A null rectangle submits the whole surface; any other is first clipped to the surface.
void Surface::SubmitIfPrimary(const Rect* changed) const {
    if (!IsPrimary()) {
        return;
    }
    if (FrameSink* sink = GetFrameSink()) {
        const Rect whole{0, 0, buffer->width, buffer->height};
        sink->SubmitFrame(buffer->pixels.data(), buffer->width, buffer->height, buffer->width,
                          changed ? Intersect(*changed, whole) : whole);
    }
}

// The busy check uses up one simulated spell. The rectangle must be non-empty and inside the
// surface, and the returned pitch is in pixels.
Result Surface::Lock(const Rect* rect, LockedPixels& out) {
    if (IsLost() != kOk) {
        return kErrSurfaceLost;
    }
    if (surface_state::BlitterBusy()) {
        return kErrWasStillDrawing;
    }
    const Rect whole{0, 0, buffer->width, buffer->height};
    const Rect r = rect ? *rect : whole;
    if (r.left < 0 || r.top < 0 || r.right > whole.right || r.bottom > whole.bottom ||
        r.right <= r.left || r.bottom <= r.top) {
        return kErrInvalidRect;
    }
    // Sharing stops before the caller gets a writable pointer.
    StopSharing(IsPrimary(), buffer.get());
    out.pixels = buffer->Row(r.top) + r.left;
    out.pitch = buffer->width;
    out.width = r.Width();
    out.height = r.Height();
    ++lockCount;
    return kOk;
}

// The compare-exchange only decrements above zero, so racing unlocks never go negative. Each
// unlock of a primary submits the whole frame.
Result Surface::Unlock() {
    int count = lockCount.load();
    do {
        if (count == 0) {
            return kErrNotLocked;
        }
    } while (!lockCount.compare_exchange_weak(count, count - 1));
    SubmitIfPrimary();
    return kOk;
}

Result Surface::GetDC(std::unique_ptr<DeviceContext>& out) {
    out.reset();
    if (IsLost() != kOk) {
        return kErrSurfaceLost;
    }
    // Sharing stops because the device context gets the primary's buffer and can draw into it.
    StopSharing(IsPrimary(), buffer.get());
    out = DeviceContextFactory::OnSurface(buffer, IsPrimary(),
                                          clipper ? clipper->CurrentClip() : std::nullopt);
    return out ? kOk : kErrOutOfMemory;
}

Result Surface::Blit(const Rect* dstRect, Surface* src, const Rect* srcRect, std::uint32_t flags,
                     const BlitFx* fx) {
    if (IsLost() != kOk) {
        return kErrSurfaceLost;
    }
    // With kBlitWait the busy check is skipped and no spell is used up.
    if (!(flags & kBlitWait) && surface_state::BlitterBusy()) {
        return kErrWasStillDrawing;
    }
    const Rect whole{0, 0, buffer->width, buffer->height};
    Rect visible = whole;
    if (clipper) {
        if (auto clip = clipper->CurrentClip()) {
            visible = Intersect(visible, *clip);
        }
    }
    const Rect d = dstRect ? *dstRect : whole;
    if (!IsValidRect(d)) {
        return kErrInvalidRect;
    }
    // Built before the early returns so that, for a primary, the lock covers all drawing below.
    PrimaryWrite write(IsPrimary(), buffer);

    // A fill needs fx for its colour and ignores src.
    if (flags & kBlitColorFill) {
        if (fx == nullptr) {
            return kErrInvalidParams;
        }
        const Rect r = Intersect(d, visible);
        if (r.right > r.left && r.bottom > r.top) {
            kernels::FillRect(buffer->Row(r.top) + r.left, buffer->width, r.Width(), r.Height(),
                              fx->fillColor);
            write.Drawn(r);
        }
        return kOk;
    }

    if (src == nullptr) {
        return kErrInvalidParams;
    }
    if (src->IsLost() != kOk) {
        return kErrSurfaceLost;
    }
    const Rect s = srcRect ? *srcRect : Rect{0, 0, src->Width(), src->Height()};
    if (!IsValidRect(s)) {
        return kErrInvalidRect;
    }
    // An empty rectangle on either side is a successful no-op.
    if (d.IsEmpty() || s.IsEmpty()) {
        return kOk;
    }
    std::optional<ColorKey> key;
    if (flags & kBlitSourceKey) {
        key = src->colorKey;
    }
    // Plain pointers here: this runs for every tile and fragment of a frame.
    const PixelBuffer* from = src->buffer.get();
    std::shared_ptr<PixelBuffer> snapshot;
    // Reading from a copy keeps overlapping copies within one surface correct.
    if (from == buffer.get()) {
        snapshot = Snapshot(*from);
        if (!snapshot) {
            return kErrOutOfMemory;
        }
        from = snapshot.get();
    }

    // Example: d={10,10,110,60}, s={-20,0,80,50}, source width 64, nothing clipped.
    // left=max(10,0,30)=30 and right=min(110,…,94)=94, so source columns 0..63 land at 30..93.
    if (d.Width() == s.Width() && d.Height() == s.Height()) {
        // Clip against the destination's visible area and the source surface.
        const int left = std::max({d.left, visible.left, d.left - s.left});
        const int top = std::max({d.top, visible.top, d.top - s.top});
        const int right = std::min({d.right, visible.right, d.left + (from->width - s.left)});
        const int bottom = std::min({d.bottom, visible.bottom, d.top + (from->height - s.top)});
        if (right <= left || bottom <= top) {
            return kOk;
        }
        CopyRows(*buffer, *from, left, top, s.left + (left - d.left), s.top + (top - d.top),
                 right - left, bottom - top, key);
        const Rect drawn{left, top, right, bottom};
        write.Drawn(drawn);
        return kOk;
    }

    // Stretch by nearest pixel: map the visible destination columns and rows
    // to source ones, keeping those that fall inside the source surface.
    const Rect area = Intersect(d, visible);
    if (area.right <= area.left || area.bottom <= area.top) {
        return kOk;
    }
    // Reused between calls: growing tiles stretch every frame.
    thread_local std::vector<int> columns;
    columns.clear();
    int firstColumn = area.right;
    for (int x = area.left; x < area.right; ++x) {
        // NearestIndex never decreases as x grows, so once columns have started, the first one
        // past the source ends the run and the break is safe.
        const int sx = NearestIndex(s.left, x - d.left, d.Width(), s.Width());
        if (sx >= 0 && sx < from->width) {
            if (columns.empty()) {
                firstColumn = x;
            }
            columns.push_back(sx);
        } else if (!columns.empty()) {
            break;
        }
    }
    if (columns.empty()) {
        return kOk;
    }
    const int count = static_cast<int>(columns.size());
    const bool singleKey = key && key->low == key->high;
    // Rows that map outside the source are skipped, and their destination pixels are left as they
    // were.
    for (int y = area.top; y < area.bottom; ++y) {
        const int sy = NearestIndex(s.top, y - d.top, d.Height(), s.Height());
        if (sy < 0 || sy >= from->height) {
            continue;
        }
        const std::uint32_t* srow = from->Row(sy);
        std::uint32_t* drow = buffer->Row(y) + firstColumn;
        if (!key) {
            for (int i = 0; i < count; ++i) {
                drow[i] = srow[columns[i]];
            }
        } else if (singleKey) {
            for (int i = 0; i < count; ++i) {
                const std::uint32_t p = srow[columns[i]];
                drow[i] = p != key->low ? p : drow[i];
            }
        } else {
            for (int i = 0; i < count; ++i) {
                const std::uint32_t p = srow[columns[i]];
                drow[i] = (p < key->low || p > key->high) ? p : drow[i];
            }
        }
    }
    // The whole area is reported, including rows skipped above.
    write.Drawn(area);
    return kOk;
}

} // namespace platform
