#pragma once
// The area-average stretch (StretchBlt's half-tone mode) as a separable
// fixed-point filter.
//
// Every destination pixel is the mean of the source pixels its footprint
// covers, each weighted by the part of it that lies inside the footprint.
// The weights of one destination column (row) depend on that column alone,
// so they are worked out once per stretch as a span of source columns with
// one fixed-point weight each, scaled to sum to exactly 2^24: a flat area
// keeps its colour exactly, and any other pixel lands within one unit per
// channel of the exact truncated mean.
#include "PixelBuffer.h"

#include <cstdint>
#include <vector>

namespace platform::area {

inline constexpr int kWeightBits = 24;
// Columns of short spans are worked in 32-bit lanes, with weights of 16 bits.
inline constexpr int kShortWeightBits = 16;
inline constexpr int kLongestShortSpan = 8;

struct Span {
    int first = 0;   // first source index
    int count = 0;   // source indices in the span; 0: outside the source
    int weights = 0; // offset of the span's first weight in Axis::weights
};

// The spans of destination indices lo..hi-1 of a stretch of `m` source
// pixels starting at `first` onto `n` destination pixels, keeping only the
// source indices 0..limit-1 that exist. Every span has maxCount weights,
// the ones past its own count zero.
struct Axis {
    std::vector<Span> spans;
    std::vector<std::uint32_t> weights;
    int maxCount = 0;
    int bits = kWeightBits; // the weights of each span sum to 2^bits
    // Destination indices whose span is not empty form one run: begin..end-1
    // (relative to lo); begin == end when none is.
    int begin = 0;
    int end = 0;
};

Axis MakeAxis(int first, int m, int n, int lo, int hi, int limit, int bits = kWeightBits);
// The column axis as Stretch wants it: 16-bit weights when no span is longer
// than kLongestShortSpan.
Axis MakeColumnAxis(int first, int m, int n, int lo, int hi, int limit);
// Destination indices lo..hi-1 (relative to whole's lo) of an axis, with
// the same weights and the same maxCount: a stretch through the piece gives
// its pixels exactly as one through the whole axis (the rounding slack
// follows maxCount).
Axis Piece(const Axis& whole, int lo, int hi);

// Writes destination rows rows.begin..rows.end-1 and columns
// columns.begin..columns.end-1 of the stretched picture to `out` (the pixel
// of row rows.begin, column columns.begin), rows `pitch` pixels apart.
void Stretch(const PixelBuffer& source, const Axis& columns, const Axis& rows, std::uint32_t* out,
             int pitch);

} // namespace platform::area
