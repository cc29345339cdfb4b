#pragma once
// Starting the desktop toolkit (GTK) that dialogs, message boxes and file
// choosers need.

namespace platform {

// Starts GTK once for the whole process, on the first call; every later
// call answers the first call's outcome. False when there is no display to
// open (headless runs, tests): callers then fall back to their headless path.
// Call it from the user-interface thread only, like every GTK call.
bool EnsureGtk();

} // namespace platform
