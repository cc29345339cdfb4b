#pragma once
// Starting other programs and finding the running program's own file.

#include <string>
#include <vector>

namespace platform {

// Starts a program directly (no shell in between) in the given folder,
// detached from this process: its own session, standard streams on
// /dev/null, nothing to wait for. lowPriority runs it at the lowest
// scheduling priority. False when it could not be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, bool lowPriority);

// The full path of the running program, or empty.
std::string ExecutablePath();

// The number the system knows the running program by (what `kill -0` asks
// about).
long ProcessId();

// Whether the running program has the administrator's rights (root).
bool RunsAsAdministrator();

} // namespace platform
