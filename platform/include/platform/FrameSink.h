#pragma once
// Where the primary surface's pixels go to be seen.
//
// The drawing half of the platform layer composes frames in plain pixel
// buffers; the window half shows them. Whenever something is drawn into the
// primary surface (a blit, a colour fill, an unlock), the surface hands its
// pixels to the sink installed here, with the rectangle that was drawn. The
// sink copies what it needs before it returns and shows the frame on the
// window's own thread. Without a sink (tests, tools) showing is skipped.
#include "platform/Geometry.h"

#include <cstdint>

namespace platform {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // pixels: XRGB, `pitch` pixels per row, `width` x `height` visible.
    // `changed`: the part drawn since the last submission; the rest is as
    // submitted before. May be called from any thread.
    virtual void SubmitFrame(const std::uint32_t* pixels, int width, int height, int pitch,
                             const Rect& changed) = 0;
};

// Installs the sink (nullptr removes it). The caller keeps ownership and
// removes the sink before destroying it.
void SetFrameSink(FrameSink* sink);
FrameSink* GetFrameSink();

} // namespace platform
