#pragma once
// The five TrueType fonts the widgets write their captions and labels with,
// and the one routine that draws with them. The platform matches each face
// to a font of the machine (Arial and Verdana to their metric twins).
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <array>
#include <memory>
#include <string_view>

namespace platform {
class DeviceContext;
}

namespace ui {

inline constexpr int kFontCount = 5;

class FontSet {
public:
    // Makes the fonts in index order: 0 Arial 12 bold, 1 Verdana 12,
    // 2 Verdana 12 bold, 3 Arial 14 bold, 4 Arial 18 bold, those heights on a
    // screen up to 768 pixels high. A taller screen, whose widget images are
    // scaled up, gets its captions and labels scaled by the same height
    // ratio. A font the machine cannot give stays empty and text falls back
    // to the context's font.
    bool Create(int screenHeight = 768);

    // Draws text into the rectangle, transparently, in `colour`: single line
    // and vertically centred, or word-wrapped; left-aligned or centred, a
    // centred single line optionally ending in "..." when too long. `length`
    // -1 is the whole text. With `measured`, the rectangle the text takes
    // (single line) goes there; an empty text measures zero wide at the left
    // edge. The context's font, text colour and background mode are as
    // before afterwards.
    void DrawLabel(platform::DeviceContext& dc, std::string_view text, platform::Color colour,
                   const platform::Rect& rect, int fontIndex, bool leftAligned, bool ellipsis,
                   bool wordWrap, int length = -1, platform::Rect* measured = nullptr) const;

    // nullptr for an index out of range or a font that could not be made.
    platform::Font* Get(int index) const;

private:
    std::array<std::unique_ptr<platform::Font>, kFontCount> fonts;
};

} // namespace ui
