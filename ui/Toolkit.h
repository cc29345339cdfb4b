#pragma once
// The toolkit's single instances: the image atlas and the font set, made at
// start-up and kept until the close sequence (the panel list is in Panel.h),
// and the hook through which the frame draws the panels and the input
// routing offers them the mouse.
#include "ui/FontSet.h"
#include "ui/ImageAtlas.h"

#include <memory>
#include <string>

namespace ui {

extern std::unique_ptr<ImageAtlas> theImageAtlas;
extern std::unique_ptr<FontSet> theFontSet;

// Start-up, in this order. The atlas from the layout file (false when it
// cannot be read or its bitmaps cannot be made), then the font set (false
// when it cannot be made); once both exist the panels are hooked into the
// frame and the input routing.
bool CreateImageAtlas(const std::string& layoutFile);
bool CreateFontSet();

// Lays the widgets out anew for another screen size (a window the player
// resized): a fresh atlas of their images scaled to it, fonts for its
// height, and every widget placed and sized for it. Widgets keep their
// state (marks, toggles). The frame must not draw meanwhile (hold gameLock).
// False, with everything as it was, when the new atlas cannot be made.
bool RescaleToolkit(int screenWidth, int screenHeight);

// The close sequence: unhooks the panels, destroys them with their widgets,
// then the font set and the atlas.
void DestroyToolkit();

} // namespace ui
