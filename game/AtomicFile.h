#pragma once

#include <string>
#include <string_view>

namespace game {

// Writes content to a temporary file in the same folder and renames it over
// path, so a crash or a full disk never leaves a half-written file behind.
// Returns false (and leaves any old file alone) when that fails.
bool WriteFileAtomically(const std::string& path, std::string_view content);

} // namespace game
