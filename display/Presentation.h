#pragma once

namespace display {

// Showing the composed back buffer: the frame, the start-up picture and the
// loading animation all present through here.

// Copies the whole back buffer to the window unless every image is being
// reloaded; always true. (ComposeFrame clears redrawRequested as it starts
// drawing, so a request raised meanwhile is not lost.)
bool PresentBackBuffer();

} // namespace display
