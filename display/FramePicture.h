#pragma once

namespace display {

// The frame picture "mainfrm.png" is drawn on a 1600 x 1200 canvas and
// stretched over the whole screen. The display keeps its status texts
// inside the picture's status inset, so both sides take the inset from
// here.
inline constexpr int kFramePictureWidth = 1600;
inline constexpr int kFramePictureHeight = 1200;

// The inset behind score, time and tiles left, rim included.
inline constexpr int kStatusInsetLeft = 28;
inline constexpr int kStatusInsetTop = 870;
inline constexpr int kStatusInsetRight = 292;
inline constexpr int kStatusInsetBottom = 1170;
// The rim drawn around the inset reaches this far into it.
inline constexpr int kStatusInsetRim = 2;

} // namespace display
