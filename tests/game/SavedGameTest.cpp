/*
 * Exercises the saved-game text file through the fixture's game. SaveGame output is compared byte
 * for byte. LoadGame is fed hand-written, cut, garbled and out-of-range files, and after each
 * refused load a fresh save must equal one taken before, so nothing was changed. Files go through
 * the fixture's folder helpers, and the shared clockNow value, minus gameStartTime, sets the play
 * time that is written.
 */
#include "GameFixture.h"

#include <random>

namespace {

using Picture = std::vector<std::string>;

class SavedGame : public GameFixture {
protected:
    // A 2 x 1 Same board with every tile field set to something distinct.
    void SmallBoard() {
        SetBoard({"04"});
        game->palette[0] = 4;
        game->palette[1] = 2;
        game->palette[2] = 0;
        game->score = 12;
        game->moves = 3;
        for (int x = 0; x < 2; ++x) {
            game::Tile& t = game->TileAt(x, 0);
            t.marked = x;
            // Distinct values per field and per column let the expected text show exactly which
            // field lands in which place.
            t.posX = 10 + x, t.posY = 20, t.homeX = 30, t.homeY = 40 + x;
            t.startX = -5, t.startY = 6, t.step = 2, t.steps = 5;
            t.appearing = 1, t.frame = 30 - x, t.reservedFlag = 1, t.forceAnimate = x;
        }
        game::currentTileset.Set("jewels2.tls");
        // Play time is clockNow minus gameStartTime, 3723400 ms; its whole seconds appear as the
        // 1, 2, 3 after the moves in the header, and the 400 ms are dropped.
        game::gameStartTime = 500;
        clockNow = 500 + 3723 * 1000 + 400; // 1:02:03 of play
    }
};

TEST_F(SavedGame, WritesTheExactTextFormat) {
    SmallBoard();
    ASSERT_TRUE(game->SaveGame("a.sav"));
    // After the mode flags, score 12 and moves 3 come the hours, minutes and seconds, then 2
    // columns, 1 row, 3 kinds, 31, 0, the preview count 0, the palette and the tileset name; each
    // tile line gives kind, marked and the twelve position and animation fields in the order
    // SmallBoard set them.
    EXPECT_EQ(ReadFile("a.sav"), "0\n0 \n0\n12\n3\n1\n2\n3\n2\n1\n3\n31\n0\n0\n 4 2 0jewels2.tls\n"
                                 "\n0 0 10 20 30 40 -5 6 2 5 1 30 1 0 "
                                 "\n4 1 11 20 30 41 -5 6 2 5 1 29 1 1 ");
}

TEST_F(SavedGame, FallingWritesThePreviewPairsAfterThePalette) {
    game->fallingMode = 1;
    Deal(6, 2, 2);
    game->palette[0] = 5;
    game->palette[1] = 1;
    game->nextRowCount = 5;
    for (int i = 0; i < 5; ++i) {
        game->nextRow[i] = i;
        game->insertRow[i] = 6 - i;
    }
    ASSERT_TRUE(game->SaveGame("f.sav"));
    const std::string text = ReadFile("f.sav");
    EXPECT_EQ(text.rfind("0\n0 \n1\n", 0), 0u) << text; // the mode flags
    // With two kinds the palette is " 5 1", and the five preview entries follow as nextRow,
    // insertRow pairs (0 6, 1 5, 2 4, 3 3, 4 2) straight before the tileset name.
    EXPECT_NE(text.find("\n5\n 5 1 0 6 1 5 2 4 3 3 4 2fruits1.tls\n"), std::string::npos) << text;
}

TEST_F(SavedGame, RoundTripIsByteForByteAndKeepsThePlayTime) {
    game->relapseMode = 1;
    Deal(18, 16, 4);
    for (int i = 0; i < 20; ++i) {
        game->GameTick();
    }
    game->newRowPending = 1;
    clockNow = 3723 * 1000;
    ASSERT_TRUE(game->SaveGame("r.sav"));

    // A fresh game and another tileset name ensure that the size, mode and tileset checked below
    // come from the file, not from leftover state.
    game.reset();
    game = std::make_unique<game::Game>();
    game::currentTileset.Set("other.tls");
    clockNow = 90000;
    ASSERT_TRUE(game->LoadGame("r.sav"));
    EXPECT_EQ(game->columns, 18);
    EXPECT_EQ(game->relapseMode, 1);
    EXPECT_EQ(game::currentTileset.Get(), "fruits1.tls");
    // The load sets gameStartTime so that clockNow minus it gives the saved 3723 s again; 90000 -
    // 3723000 wraps in unsigned arithmetic on both sides.
    EXPECT_EQ(game::gameStartTime, 90000u - 3723u * 1000u);
    EXPECT_EQ(game::pausedTotal, 0u);
    ASSERT_TRUE(game->SaveGame("again.sav"));
    // Saving the loaded game reproduces the first file exactly, so the round trip loses or alters
    // no field.
    EXPECT_EQ(ReadFile("again.sav"), ReadFile("r.sav"));
}

TEST_F(SavedGame, HeaderOnlyFileKeepsTheTilesAndLayoutFollowsTheLoadedSize) {
    SetBoard({"012", "201"});
    game->hintActive = 1;
    // The file stops after the tileset name: the header is taken, the tiles already on the board
    // stay, and the showing hint is cleared.
    WriteFile("h.sav", "0\n0 \n0\n40\n2\n0\n0\n9\n3\n2\n3\n31\n0\n0\n 1 2 3x.tls");
    ASSERT_TRUE(game->LoadGame("h.sav"));
    EXPECT_EQ(game->score, 40);
    EXPECT_EQ(game->hintActive, 0);
    EXPECT_EQ(Kinds(), (Picture{"012", "201"}));
    EXPECT_EQ(game::currentTileset.Get(), "x.tls");

    WriteFile("big.sav", "0\n0 \n0\n0\n0\n0\n0\n0\n30\n27\n3\n31\n0\n0\n 1 2 3x.tls\n");
    ASSERT_TRUE(game->LoadGame("big.sav"));
    game->ComputeLayout();
    // The 30 by 27 board has more slots than the 3 by 2 one it replaced; after ComputeLayout the
    // last slot's home lies 29 tile widths right of the origin, the width being the play area
    // split 30 ways.
    EXPECT_EQ(game->TileAt(29, 26).homeX, game->originX + 29 * game::tileWidth);
    EXPECT_EQ(game::tileWidth, (game->areaRight - game->areaLeft) / 30);
}

TEST_F(SavedGame, RefusesFilesOutsideTheLimitsAndLeavesTheGameAlone) {
    // Header of the cases: the three mode flags, score 5, moves 1 and three play-time numbers;
    // each case then adds size, kinds, frames per strip, 0, preview count, palette and tileset
    // name.
    const std::string header = "0\n0 \n0\n5\n1\n0\n0\n0\n";
    // Builds the two tile lines of a 2 by 1 board: the given first line and one line of zeros.
    auto tiles = [](const std::string& first) {
        std::string text = "\n" + first;
        for (int i = 1; i < 2; ++i) {
            text += "\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
        }
        return text;
    };
    const std::string good = "2\n1\n3\n31\n0\n0\n 1 2 3t.tls\n";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"no columns", header + "0\n1\n3\n31\n0\n0\n 1 2 3t.tls\n"},
        {"51 columns", header + "51\n1\n3\n31\n0\n0\n 1 2 3t.tls\n"},
        {"51 rows", header + "2\n51\n3\n31\n0\n0\n 1 2 3t.tls\n"},
        {"negative rows", header + "2\n-4\n3\n31\n0\n0\n 1 2 3t.tls\n"},
        {"no kinds", header + "2\n1\n0\n31\n0\n0\nt.tls\n"},
        {"eight kinds", header + "2\n1\n8\n31\n0\n0\n 1 2 3 4 5 6 0 1t.tls\n"},
        {"30 frames per strip", header + "2\n1\n3\n30\n0\n0\n 1 2 3t.tls\n"},
        {"preview longer than the row", header + "2\n1\n3\n31\n0\n3\n 1 2 3 1 1 1 1 1 1t.tls\n"},
        {"negative preview", header + "2\n1\n3\n31\n0\n-1\n 1 2 3t.tls\n"},
        {"palette kind 7", header + "2\n1\n3\n31\n0\n0\n 1 7 3t.tls\n"},
        {"preview kind 9", header + "2\n1\n3\n31\n0\n1\n 1 2 3 9 1t.tls\n"},
        {"tile kind 7", header + good + tiles("7 0 0 0 0 0 0 0 0 0 0 0 0 0 ")},
        {"tile kind -2", header + good + tiles("-2 0 0 0 0 0 0 0 0 0 0 0 0 0 ")},
        {"frame 31", header + good + tiles("1 0 0 0 0 0 0 0 0 0 0 31 0 0 ")},
        {"frame -1", header + good + tiles("1 0 0 0 0 0 0 0 0 0 0 -1 0 0 ")},
        {"number too large", header + "2\n1\n3\n31\n0\n0\n 1 2 3t.tls\n\n1 99999999999 0"},
        {"score too large", "0\n0 \n0\n4294967296\n"},
        {"tileset in another folder", header + "2\n1\n3\n31\n0\n0\n 1 2 3../../x.tls\n"},
        {"tileset by absolute path", header + "2\n1\n3\n31\n0\n0\n 1 2 3/tmp/x.tls\n"},
        {"Endless and Relapse", "1\n1 \n0\n5\n1\n0\n0\n0\n" + good},
        {"Relapse and Falling", "0\n1 \n2\n5\n1\n0\n0\n0\n" + good},
    };
    // The score of 77 marks this state, and every refused load below must leave it, so a file is
    // not applied in part before its bad value is found.
    SetBoard({"012", "201"});
    game->score = 77;
    ASSERT_TRUE(game->SaveGame("before.sav"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("bad.sav", c.text);
        EXPECT_FALSE(game->LoadGame("bad.sav"));
        ASSERT_TRUE(game->SaveGame("after.sav"));
        EXPECT_EQ(ReadFile("after.sav"), ReadFile("before.sav"));
    }
    // A file that does not exist fails as well.
    EXPECT_FALSE(game->LoadGame("missing.sav"));
}

TEST_F(SavedGame, SaveIntoAMissingFolderFailsAndLeavesNoFile) {
    SetBoard({"01"});
    // The failed save leaves the folder empty, with no file of any name behind.
    EXPECT_FALSE(game->SaveGame("no such folder/a.sav"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SavedGame, ShortOrGarbledFileKeepsWhatItLacks) {
    SetBoard({"012", "201"});
    game->score = 77;
    game->moves = 4;
    WriteFile("short.sav", "1\n0 \n0\n50");
    // The file ends after the score: the endless flag and score 50 are taken, while moves and
    // tiles, never reached, keep their values.
    ASSERT_TRUE(game->LoadGame("short.sav"));
    EXPECT_EQ(game->endlessMode, 1);
    EXPECT_EQ(game->score, 50);
    EXPECT_EQ(game->moves, 4);
    EXPECT_EQ(Kinds(), (Picture{"012", "201"}));

    // Tiles cut short: the first is read, the rest keep their kinds.
    WriteFile("cut.sav",
              "0\n0 \n0\n1\n1\n0\n0\n0\n3\n2\n3\n31\n0\n0\n 1 2 0t.tls\r\n\r\n2 0 1 1 1 1 1 1 0 0 "
              "0 3 0 0 \r\n1 0");
    // The lines end in \r\n and the load still succeeds.
    ASSERT_TRUE(game->LoadGame("cut.sav"));
    EXPECT_EQ(game::currentTileset.Get(), "t.tls");
    // The first tile line turns (0,0) from 0 into 2 and the cut line "1 0" turns (0,1) from 2 into
    // 1, so tiles are read down each column before the next; the other four keep their kinds.
    EXPECT_EQ(Kinds(), (Picture{"212", "101"}));
}

// Files that hold no saved game fail, so the player is told nothing was
// loaded, and the game stays as it was.
TEST_F(SavedGame, FileWithoutASavedGameFails) {
    std::string random(4096, '\0');
    std::mt19937 generator(14);
    for (char& c : random) {
        c = static_cast<char>(generator());
    }
    random[0] = '7'; // even a first digit does not make it a game
    const struct Case {
        const char* name;
        std::string text;
    } files[] = {
        {"empty", ""},
        {"blanks only", " \r\n\n\t "},
        {"random bytes", random},
        {"zero bytes", std::string(4096, '\0')},
        {"a word where the moves belong", "0\n0 \n0\n60\nxyz 9\n"},
    };
    SetBoard({"012", "201"});
    game->score = 77;
    ASSERT_TRUE(game->SaveGame("before.sav"));
    auto unchanged = [&] {
        ASSERT_TRUE(game->SaveGame("after.sav"));
        EXPECT_EQ(ReadFile("after.sav"), ReadFile("before.sav"));
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.name);
        WriteFile("none.sav", c.text);
        // A word in the moves slot fails, unlike the short file above, which simply ends.
        EXPECT_FALSE(game->LoadGame("none.sav"));
        unchanged();
    }
    // A folder and a link to the endless zero stream of /dev/zero must fail too; the second would
    // otherwise keep the load reading without end.
    std::filesystem::create_directory(Path("folder.sav"));
    EXPECT_FALSE(game->LoadGame("folder.sav"));
    std::filesystem::create_symlink("/dev/zero", Path("zero.sav"));
    EXPECT_FALSE(game->LoadGame("zero.sav"));
    unchanged();
}

} // namespace
