#pragma once
// Showing the composed back buffer: the frame, the start-up picture and the
// loading animation all present through here.

// Copies the whole back buffer to the window unless every image is being
// reloaded, and then clears redrawRequested; always true.
bool PresentBackBuffer();
