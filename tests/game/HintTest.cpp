/*
 * Checks the hint search and how a shown hint behaves. One test runs game->FindBestGroup and
 * reference::FindBestGroup on identical random boards and compares the hint slot, hint flag and
 * marks each leaves. The rest use small pictures to show which group is chosen, that the hint mark
 * survives pointer movement and tiles still growing in, and that a click or a new deal ends it.
 */
#include <random>

#include "GameFixture.h"
#include "ReferenceScan.h"

namespace {

using Picture = std::vector<std::string>;

class Hint : public GameFixture {};

struct Outcome {
    bool found;
    int column, row, active;
    std::vector<std::string> marks;
    bool operator==(const Outcome&) const = default;
};

TEST_F(Hint, OnePassSearchMatchesThePlainScanOnRandomBoards) {
    const int sizes[][2] = {{16, 15}, {18, 16}, {20, 18}, {24, 21}, {30, 27}, {1, 1}, {3, 50}};
    // A fixed seed makes every round reproducible from its trace message.
    std::mt19937 random(12345);
    for (const auto& size : sizes) {
        for (int colours = 1; colours <= 7; ++colours) {
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " colours "
                                                << colours << " round " << round);
                Deal(size[0], size[1], colours);
                // Holes, stale marks and tiles still growing in, as in play.
                for (int x = 0; x < size[0]; ++x) {
                    for (int y = 0; y < size[1]; ++y) {
                        game::Tile& tile = game->TileAt(x, y);
                        // About one slot in five is empty, one in four still appearing and one in
                        // three carries a stale mark.
                        tile.kind = random() % 5 == 0 ? game::EMPTY : int(random() % colours);
                        tile.appearing = random() % 4 == 0;
                        tile.marked = random() % 3 == 0;
                    }
                }
                PointAt(int(random() % size[0]), int(random() % size[1]));
                // hoverX is set from the pointer so that both searches start with the same hover
                // state.
                game->hoverX = game::cursorX;
                const game::TileGrid before = *game->tiles;

                // Each search starts from the saved board with the hint cleared, so neither sees
                // what the other changed.
                auto run = [&](auto search) {
                    *game->tiles = before;
                    game->hintActive = 0;
                    game->hintColumn = game->hintRow = 0;
                    Outcome o;
                    o.found = search();
                    o.column = game->hintColumn;
                    o.row = game->hintRow;
                    o.active = game->hintActive;
                    o.marks = Marks();
                    return o;
                };
                Outcome plain = run([&] { return reference::FindBestGroup(*game); });
                Outcome fast = run([&] { return game->FindBestGroup(); });
                EXPECT_EQ(fast, plain);
            }
        }
    }
}

TEST_F(Hint, PicksTheFirstOfEqualGroupsAndHoldsItUnderTheCursor) {
    SetBoard({
        "1200",
        "0211",
        "0122",
    });
    // All five groups here have two tiles; the one chosen is in column 0, with its top tile at row
    // 1.
    game->ShowHint();
    EXPECT_EQ(game->hintActive, 1);
    EXPECT_EQ(game->hintColumn, 0);
    EXPECT_EQ(game->hintRow, 1);
    EXPECT_EQ(Marks(), (Picture{"....", "#...", "#..."}));
    EXPECT_EQ(game::messageShown, 0);

    // The cursor moving elsewhere, even off the board, leaves the hint alone.
    PointAt(3, 1);
    game->UpdateHover(0, 0);
    game::cursorX = 0;
    game->UpdateHover(0, 0);
    EXPECT_EQ(Marks(), (Picture{"....", "#...", "#..."}));

    // The next click ends it.
    Click(3, 1);
    EXPECT_EQ(game->hintActive, 0);
}

// A hint asked while the tiles still grow in marks the group all the same.
TEST_F(Hint, MarksTheGroupWhileItsTilesGrowIn) {
    SetBoard({"1200", "0211", "0122"});
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            game->TileAt(x, y).appearing = 1;
        }
    }
    game->ShowHint();
    EXPECT_EQ(game->hintActive, 1);
    EXPECT_EQ(Marks(), (Picture{"....", "#...", "#..."}));
}

// A new deal (after a stuck board or name entry) ends the hint, so the
// highlight follows the pointer on the new board.
TEST_F(Hint, ANewDealEndsTheHint) {
    SetBoard({"1200", "0211", "0122"});
    game->ShowHint();
    ASSERT_EQ(game->hintActive, 1);
    game->NewGame();
    EXPECT_EQ(game->hintActive, 0);
    // The new deal is overwritten with the old picture, with tiles fully grown, so the hover
    // result is easy to predict.
    const char* picture[] = {"1200", "0211", "0122"};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            game->TileAt(x, y).kind = picture[y][x] - '0';
            game->TileAt(x, y).appearing = 0;
        }
    }
    PointAt(3, 1);
    game->UpdateHover(0, 0);
    // Hover marks the pointer's group of 1s, not the old hint group.
    EXPECT_EQ(Marks(), (Picture{"....", "..##", "...."}));
}

TEST_F(Hint, NoGroupShowsTheMessage) {
    // No two neighbouring tiles match, so no group exists.
    SetBoard({"012", "120"});
    game->ShowHint();
    EXPECT_EQ(game->hintActive, 0);
    EXPECT_EQ(game::messageShown, 1);
    EXPECT_EQ(game::messageText.Get(), "No matches found!");
    EXPECT_EQ(Marks(), (Picture{"...", "..."}));
}

} // namespace
