#pragma once
// Software blits are never busy; tests of the code that waits out a busy
// blitter make it so.

namespace platform {

// The next `times` blits without kBlitWait, and the next `times` locks,
// report kErrWasStillDrawing and do nothing, as a busy blitter would.
void SimulateBusyBlitter(int times);

} // namespace platform
