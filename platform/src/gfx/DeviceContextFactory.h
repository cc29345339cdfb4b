#pragma once
// How the rest of the layer makes device contexts (their constructor is
// private so user code goes through the public factories).
#include "platform/DeviceContext.h"

#include <memory>

namespace platform {

struct PixelBuffer;

struct DeviceContextFactory {
    static std::unique_ptr<DeviceContext> Memory();
    static std::unique_ptr<DeviceContext> Screen();
    static std::unique_ptr<DeviceContext> OnSurface(std::shared_ptr<PixelBuffer> pixels,
                                                    bool primary,
                                                    std::optional<Rect> clip = std::nullopt);
};

} // namespace platform
