#include "GameFixture.h"

namespace {

class ScreenLayout : public GameFixture {};

// A window resized during a game: the board is laid out for the new size,
// and an undo made after it puts the restored tiles in the new slots, not
// where the undo file drew them.
TEST_F(ScreenLayout, TheBoardAndAnUndoAfterItFollowTheNewScreen) {
    game::screenWidth = 1024;
    game::screenHeight = 768;
    SetBoard({
        "0011",
        "0122",
    });
    const int oldTile = game::tileWidth;
    Click(0, 0); // writes the undo file with the 1024 x 768 layout

    game::screenWidth = 800;
    game::screenHeight = 600;
    game->LayOutForScreen();
    EXPECT_EQ(game->areaLeft, 160);
    EXPECT_EQ(game->areaRight, 800 - 32);
    EXPECT_LT(game::tileWidth, oldTile);
    for (int x = 0; x < game->columns; ++x) {
        for (int y = 0; y < game->rows; ++y) {
            const game::Tile& t = game->TileAt(x, y);
            EXPECT_EQ(t.posX, game->originX + x * game::tileWidth);
            EXPECT_EQ(t.posY, game->originY + y * game::tileHeight);
        }
    }

    game->Undo();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"0011", "0122"}));
    const game::Tile& restored = game->TileAt(3, 1);
    EXPECT_EQ(restored.homeX, game->originX + 3 * game::tileWidth);
    EXPECT_EQ(restored.posY, game->originY + 1 * game::tileHeight);
}

} // namespace
