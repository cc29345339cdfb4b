#pragma once
// A clipper limits blits into the surface it is attached to to a window's
// client rectangle (screen coordinates). It is bound either to a fixed
// rectangle or to a function that answers the window's current rectangle, so
// it follows the window as it moves.
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class Clipper {
public:
    using WindowRectSource = std::function<Rect()>;

    // Binds to a window: `source` is asked for the window's client rectangle
    // in screen coordinates at every blit. An empty function unbinds.
    void BindWindow(WindowRectSource source);
    // Binds to a fixed rectangle in screen coordinates.
    void SetClipRect(const Rect& rect);
    // The rectangle blits are clipped to now, or none when unbound.
    std::optional<Rect> CurrentClip() const;

private:
    mutable std::mutex mutex;
    WindowRectSource source;
    std::optional<Rect> fixed;
};

inline std::shared_ptr<Clipper> CreateClipper() {
    return std::make_shared<Clipper>();
}

} // namespace platform
