#pragma once
#include <cstdint>

// Where a surface should go and where it went. Passed, optionally, to the
// surface loaders and to offscreen surface creation.
struct SurfacePlacement {
    std::int32_t preferVideoMemory = 0; // in: not 0 = try video memory first
    std::int32_t inVideoMemory = 0;     // out: 1 when the surface landed there
};
