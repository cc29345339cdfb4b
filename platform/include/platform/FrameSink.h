#pragma once
// Where the primary surface's pixels go to be seen.
//
// The drawing half of the platform layer composes frames in plain pixel
// buffers; the window half shows them. Whenever something is drawn into the
// primary surface (a blit, a colour fill, an unlock), the surface hands its
// pixels to the sink installed here, with the rectangle that was drawn. The
// sink copies what it needs before it returns and shows the frame on the
// window's own thread. Without a sink (tests, tools) showing is skipped.
//
// A sink may instead read the primary's own pixels where they lie, saving
// the copy: blits then write them while holding the sink's lock and hand
// them over with ShareFrame; anything else that writes them (a lock, a device
// context, a restore) first tells the sink to stop reading them.
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // pixels: XRGB, `pitch` pixels per row, `width` x `height` visible.
    // `changed`: the part drawn since the last submission; the rest is as
    // submitted before. May be called from any thread.
    virtual void SubmitFrame(const std::uint32_t* pixels, int width, int height, int pitch,
                             const Rect& changed) = 0;

    // The lock a blit holds while it writes the primary's pixels, for a sink
    // that reads them where they lie; without one (the default) the blit
    // hands its part over through SubmitFrame.
    virtual std::unique_lock<std::mutex> LockSharedFrame() { return {}; }

    // With that lock held: the primary's pixels (valid while `owner` lives;
    // the sink may keep it) now hold the frame, `changed` is the part drawn.
    // The sink lets go of the lock.
    struct SharedFrame {
        std::shared_ptr<const void> owner;
        const std::uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
    };
    virtual void ShareFrame(std::unique_lock<std::mutex> held, SharedFrame frame,
                            const Rect& changed) {
        held.unlock();
        SubmitFrame(frame.pixels, frame.width, frame.height, frame.width, changed);
    }

    // The pixels that `owner` keeps are about to be written outside a blit:
    // a sink reading them keeps its own copy of them from now on.
    virtual void StopSharing(const void* owner) { (void)owner; }
};

// Installs the sink (nullptr removes it). The caller keeps ownership and
// removes the sink before destroying it.
void SetFrameSink(FrameSink* sink);
FrameSink* GetFrameSink();

} // namespace platform
