#pragma once
// The frame picture "mainfrm.png" is drawn on a 1600 x 1200 canvas and
// stretched over the whole screen. The display keeps its status texts
// inside the picture's status inset, so both sides take the inset from
// here.
namespace framepicture {

inline constexpr int kWidth = 1600;
inline constexpr int kHeight = 1200;

// The inset behind score, time and tiles left, rim included.
inline constexpr int kStatusLeft = 28;
inline constexpr int kStatusTop = 870;
inline constexpr int kStatusRight = 292;
inline constexpr int kStatusBottom = 1170;
// The rim drawn around the inset reaches this far into it.
inline constexpr int kStatusRim = 2;

} // namespace framepicture
