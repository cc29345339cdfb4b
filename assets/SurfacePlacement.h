#pragma once
#include <atomic>
#include <cstdint>

namespace assets {

// Where a surface should go and where it went. Passed, optionally, to the
// surface loaders and to offscreen surface creation.
//
// The resize worker records where a recreated surface landed while the F12
// report reads the table on the user-interface thread, so the outcome is an
// atomic. The wish is read from "hard.cfg" before any other thread starts.
struct SurfacePlacement {
    std::int32_t preferVideoMemory = 0;         // in: not 0 = try video memory first
    std::atomic<std::int32_t> inVideoMemory{0}; // out: 1 when the surface landed there

    SurfacePlacement() = default;
    SurfacePlacement(std::int32_t prefer, std::int32_t placed)
        : preferVideoMemory(prefer), inVideoMemory(placed) {}
    SurfacePlacement(const SurfacePlacement& other)
        : preferVideoMemory(other.preferVideoMemory), inVideoMemory(other.inVideoMemory.load()) {}
    SurfacePlacement& operator=(const SurfacePlacement& other) {
        preferVideoMemory = other.preferVideoMemory;
        inVideoMemory = other.inVideoMemory.load();
        return *this;
    }
};

} // namespace assets
