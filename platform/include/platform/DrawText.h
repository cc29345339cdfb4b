#pragma once
// Text output into a device context with its selected font, text colour and
// background mode.
#include "platform/Geometry.h"

#include <cstdint>
#include <string_view>

namespace platform {

class DeviceContext;
struct TextMetrics;

// Format flags (combine with |); left and top alignment are 0.
inline constexpr std::uint32_t kTextCenter = 0x0001;      // centre each line horizontally
inline constexpr std::uint32_t kTextRight = 0x0002;       // align each line right
inline constexpr std::uint32_t kTextVCenter = 0x0004;     // centre vertically (single line)
inline constexpr std::uint32_t kTextBottom = 0x0008;      // align to the bottom (single line)
inline constexpr std::uint32_t kTextWordBreak = 0x0010;   // wrap at blanks to the width
inline constexpr std::uint32_t kTextSingleLine = 0x0020;  // one line; line breaks are ignored
inline constexpr std::uint32_t kTextNoClip = 0x0100;      // draw outside the rectangle too
inline constexpr std::uint32_t kTextCalcRect = 0x0400;    // measure into rect, draw nothing
inline constexpr std::uint32_t kTextNoPrefix = 0x0800;    // "&" is an ordinary character
inline constexpr std::uint32_t kTextEndEllipsis = 0x8000; // shorten an overlong line to "..."

// Draws UTF-8 text (bytes that are not UTF-8 are read as Latin-1) into rect.
// Without kTextNoPrefix an "&" is dropped and "&&" draws one "&". With
// kTextCalcRect nothing is drawn and rect becomes the text's extent: its
// right edge moves to left + widest line, its bottom to top + the lines'
// height. Returns the height of the text, 0 on failure.
int DrawText(DeviceContext& dc, std::string_view text, Rect& rect, std::uint32_t flags);

// The extent of one line of text in the selected font.
Size MeasureText(DeviceContext& dc, std::string_view text);
TextMetrics GetTextMetrics(DeviceContext& dc);

} // namespace platform
