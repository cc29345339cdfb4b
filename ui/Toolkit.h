#pragma once
// The toolkit's single instances: the image atlas and the font set, made at
// start-up and kept until the close sequence. The panel list is in Panel.h.
#include "ui/FontSet.h"
#include "ui/ImageAtlas.h"

#include <memory>

namespace ui {

extern std::unique_ptr<ImageAtlas> theImageAtlas;
extern std::unique_ptr<FontSet> theFontSet;

} // namespace ui
