#pragma once
// What the board animation needs from whoever puts pixels on the screen.
//
// The rules and the per-frame tile state live in game/, which knows nothing of
// surfaces; the display hands in one of these for each composed frame. Cells
// are addressed as (column, row) of the scaled tileset (column = animation
// frame, row = kind) or of the fragment sheet (16 x 16 cells, same meaning).
namespace game {

class BoardPainter {
public:
    virtual ~BoardPainter() = default;
    // One full tileWidth x tileHeight cell at (x, y), black keyed out.
    virtual void DrawTile(int frame, int kind, int x, int y) = 0;
    // One tileset cell stretched into (x, y, width, height), black keyed
    // out: a tile growing in, or a tile of the preview row.
    virtual void DrawGrowingTile(int frame, int kind, int x, int y, int width, int height) = 0;
    // One 16 x 16 fragment-sheet cell at (x, y), black keyed out: a flying
    // fragment.
    virtual void DrawFragment(int frame, int kind, int x, int y) = 0;
};

} // namespace game
