/*
 * Holds either a window-rectangle source or a fixed rectangle, never both, under one mutex. The
 * clip comes from whichever was set last, or is nullopt when neither is set.
 */
#include "platform/Clipper.h"

namespace platform {

void Clipper::BindWindow(WindowRectSource newSource) {
    std::lock_guard lock(mutex);
    source = std::move(newSource);
    fixed.reset();
}

void Clipper::SetClipRect(const Rect& rect) {
    std::lock_guard lock(mutex);
    source = nullptr;
    fixed = rect;
}

std::optional<Rect> Clipper::CurrentClip() const {
    std::lock_guard lock(mutex);
    if (source) {
        return source();
    }
    return fixed;
}

} // namespace platform
