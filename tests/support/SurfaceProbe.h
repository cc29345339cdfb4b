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
