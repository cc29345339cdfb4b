/*
 * Checks the keyboard cursor: where each deal puts it, how MoveKeyCursor steps and clamps, how
 * ShowKeyCursor switches the glowing group between cursor and pointer, and how PressKeyCursor
 * removes a group. Slot reads keyCursorX and keyCursorY as one pair for comparison.
 */
#include "GameFixture.h"

namespace {

using Picture = std::vector<std::string>;

class KeyCursor : public GameFixture {
protected:
    std::pair<int, int> Slot() const { return {game->keyCursorX, game->keyCursorY}; }
};

TEST_F(KeyCursor, EachDealStartsOnTheFirstTileOfTheBoard) {
    Deal(6, 4);
    EXPECT_EQ(Slot(), std::make_pair(0, 0));
    EXPECT_EQ(game->keyCursorShown, 0);

    // Falling deals only the bottom row: its first tile is there.
    game->fallingMode = 1;
    // The cursor is moved first so that the next deal visibly resets it, here to the bottom row (y
    // = 3 on four rows).
    game->MoveKeyCursor(3, 0);
    Deal(6, 4);
    EXPECT_EQ(Slot(), std::make_pair(0, 3));
}

TEST_F(KeyCursor, MovesOneSlotAtATimeOverEmptySlotsAndStopsAtTheEdges) {
    SetBoard({
        "0..1",
        "0.21",
    });
    struct Step {
        int right, down;
        std::pair<int, int> slot;
    } steps[] = {
        {1, 0, {1, 0}}, {1, 0, {2, 0}},  {1, 0, {3, 0}},  {1, 0, {3, 0}},   {0, 1, {3, 1}},
        {0, 1, {3, 1}}, {-1, 0, {2, 1}}, {0, -1, {2, 0}}, {-9, -9, {0, 0}},
    };
    for (const Step& s : steps) {
        game->MoveKeyCursor(s.right, s.down);
        EXPECT_EQ(Slot(), s.slot) << s.right << "," << s.down;
    }
    EXPECT_EQ(game->keyCursorShown, 1);
}

TEST_F(KeyCursor, TheGroupAtTheCursorGlowsInsteadOfThePointers) {
    SetBoard({
        "001",
        "011",
    });
    PointAt(2, 0);
    game->UpdateHover(0, 0);
    EXPECT_EQ(Marks(), (Picture{"..#", ".##"}));

    game->ShowKeyCursor(true);
    // The cursor at (0, 0) makes its group of three 0s glow in place of the pointer's 1s.
    EXPECT_EQ(Marks(), (Picture{"##.", "#.."}));
    int x = -1, y = -1;
    ASSERT_TRUE(game->HoveredSlot(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));

    // The pointer taking over again: its group glows once it moves.
    game->ShowKeyCursor(false);
    // Marks clear until the pointer moves, yet HoveredSlot already reports the pointer's slot.
    EXPECT_EQ(Marks(), (Picture{"...", "..."}));
    ASSERT_TRUE(game->HoveredSlot(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 0));
}

TEST_F(KeyCursor, PressRemovesTheGroupAtTheCursorAndTheNextGroupThereGlows) {
    game::scoringLevel = 3;
    SetBoard({
        "0.1",
        "011",
    });
    // From (0, 0), this lands on (2, 1), inside the group of three 1s.
    game->MoveKeyCursor(2, 1);
    game->PressKeyCursor();
    EXPECT_EQ(Kinds(), (Picture{"0..", "0.."}));
    // The three-tile group at scoring level 3 is expected to score 27.
    EXPECT_EQ(game->lastPoints, 3 * 3 * 3);
    EXPECT_EQ(game->moves, 1);
    EXPECT_TRUE(Exists("sav.tmp")) << "a removal by key can be undone like a click";

    // Nothing under the cursor now: a press there changes nothing.
    game->PressKeyCursor();
    EXPECT_EQ(game->moves, 1);
    // Moving to (0, 1) puts the cursor on the remaining group of two 0s, which glows.
    game->MoveKeyCursor(-2, 0);
    EXPECT_EQ(Marks(), (Picture{"#..", "#.."}));
}

} // namespace
