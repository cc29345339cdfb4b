#pragma once

#include <string>
#include <string_view>

namespace game {

// Writes content to a temporary file in the same folder and renames it over
// path, so a crash or a full disk never leaves a half-written file behind.
// Returns false (and leaves any old file alone) when that fails. A durable
// write also waits until the data is on the disk before the rename.
bool WriteFileAtomically(const std::string& path, std::string_view content, bool durable = true);

} // namespace game
