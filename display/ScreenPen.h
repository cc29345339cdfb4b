#pragma once
// The few drawing moves the frame and the secondary screens are made of,
// on top of the display's blits and bitmap fonts: colour fills, framed boxes
// and bitmap-font text. Every move draws into the back buffer and quietly
// draws nothing when a surface is missing.
#include <string>

namespace display {

struct Box {
    int left, top, right, bottom;
};

enum class Font { Small, Medium };

// Fills the box with a raw pixel value.
void Fill(const Box& box, unsigned colour);

// A framed box: white, then the inner colour on the box shrunk by
// (1, 1, 1, shrinkBottom). Returns the shrunken box.
Box FramedBox(const Box& box, unsigned inner, int shrinkBottom = 2);

// Draws text with its top-left corner at (x, y); returns the advance.
int Text(Font font, const std::string& text, int x, int y);
// The advance the text would take, nothing drawn.
int Measure(Font font, const std::string& text);
// Clears the back buffer to black and blits the start-up image centred at
// its own size; false when there is no start-up image.
bool CentredStartupImage();
// Blits the 200 x 200 cell at (srcX, srcY) of the loading picture into
// `target`, black keyed out.
void LoadingCell(int srcX, int srcY, const Box& target);
// The stretched frame picture over the whole back buffer.
void PaintFramePicture();
// Shows the rectangle (0, 0, screenWidth, screenHeight) of the back buffer.
void PresentWhole();

// Height of the small font image, and the glyph height of a font.
int SmallImageHeight();
int GlyphHeight(Font font);

} // namespace display
