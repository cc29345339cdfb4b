#pragma once
// Process-wide state behind surfaces: the video-memory budget and the loss
// generation (every surface made or restored before the latest
// MarkAllSurfacesLost is lost).
#include <cstdint>

namespace platform::surface_state {

std::uint64_t LossGeneration();
std::int64_t Budget();
// Takes `bytes` from the budget; false when not enough is left.
bool Reserve(std::int64_t bytes);
void GiveBack(std::int64_t bytes);
// True while a simulated busy spell lasts (each call uses one up).
bool BlitterBusy();

} // namespace platform::surface_state
