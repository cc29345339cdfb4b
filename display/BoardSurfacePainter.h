#pragma once
// Draws the board's tiles and fragments from the scaled tileset and the
// fragment sheet into the back buffer.
#include "game/BoardPainter.h"

namespace display {

class BoardSurfacePainter final : public game::BoardPainter {
public:
    void DrawTile(int frame, int kind, int x, int y) override;
    void DrawGrowingTile(int frame, int kind, int x, int y, int width, int height) override;
    void DrawFragment(int frame, int kind, int x, int y) override;
};

} // namespace display
