#pragma once
// Looking at what the display code did: the message boxes it showed (the
// platform writes each as one line on standard error when there is no
// display) and the raw pixels of a surface.
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// The "message box:" lines a call writes to standard error, without the
// prefix: "<caption>: <text>".
template <typename F> std::vector<std::string> MessageBoxes(F&& call) {
    testing::internal::CaptureStderr();
    call();
    const std::string text = testing::internal::GetCapturedStderr();
    std::vector<std::string> boxes;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        if (line.rfind("message box: ", 0) == 0) {
            boxes.push_back(line.substr(13));
        }
        start = end + 1;
    }
    return boxes;
}

// Every pixel of the surface, row after row; empty when it cannot be locked.
inline std::vector<std::uint32_t> PixelsOf(platform::Surface& surface) {
    std::vector<std::uint32_t> pixels;
    platform::LockedPixels locked;
    if (surface.Lock(nullptr, locked) != platform::kOk) {
        return pixels;
    }
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* row = locked.pixels + std::size_t(y) * locked.pitch;
        pixels.insert(pixels.end(), row, row + surface.Width());
    }
    surface.Unlock();
    return pixels;
}

inline std::uint32_t PixelOf(platform::Surface& surface, int x, int y) {
    platform::LockedPixels locked;
    if (x < 0 || y < 0 || x >= surface.Width() || y >= surface.Height() ||
        surface.Lock(nullptr, locked) != platform::kOk) {
        return 0xDEADBEEF;
    }
    const std::uint32_t value = locked.pixels[y * locked.pitch + x];
    surface.Unlock();
    return value;
}

} // namespace testsupport
