#pragma once

namespace shell {

// The interface scale: uiScale = min(screenWidth / 1600, screenHeight / 1200)
// in single precision, and iconWidth = trunc(100 x uiScale).
void UpdateInterfaceScale();

} // namespace shell
