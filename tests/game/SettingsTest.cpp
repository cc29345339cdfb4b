/*
 * Exercises the settings file that ReadSettings and WriteSettings handle, acting on game::theGame
 * and on shared values such as scoringLevel, soundEnabled and the tileset and background names.
 * The file is one line of fifteen numbers plus the tileset name, then the background name on its
 * own line. A read holding any value out of range applies nothing at all, while a file that just
 * ends early keeps whatever it did not reach.
 */
#include "game/Settings.h"
#include "GameFixture.h"

namespace {

// The settings functions work on the program's one game.
class SettingsFile : public GameFixture {
protected:
    // The settings functions find the game only through game::theGame, so the fixture's game is
    // moved there; TearDown moves it back before the fixture's own teardown runs.
    void SetUp() override {
        GameFixture::SetUp();
        game::theGame = std::move(game);
    }
    void TearDown() override {
        game = std::move(game::theGame);
        GameFixture::TearDown();
    }

    // The game and the shared values as they are without a settings file.
    static void ExpectTheDefaults() {
        EXPECT_EQ(game::theGame->endlessMode, 0);
        EXPECT_EQ(game::theGame->columns, 18);
        EXPECT_EQ(game::theGame->rows, 15);
        EXPECT_EQ(game::theGame->colourCount, 3);
        EXPECT_EQ(game::scoringLevel, 1);
        EXPECT_EQ(game::currentTileset.Get(), "fruits1.tls");
        EXPECT_EQ(game::currentBackground.Get(), "default.bkg");
    }

    // Some of the values a settings file holds, set all at once.
    struct Values {
        int endless;
        int columns;
        int scoring;
        int sound;
        int reserved;
        const char* tileset;
    };
    static void Set(const Values& v) {
        game::theGame->endlessMode = v.endless;
        game::theGame->columns = v.columns;
        game::scoringLevel = v.scoring;
        game::soundEnabled = static_cast<std::uint8_t>(v.sound);
        game::reservedSetting1 = v.reserved;
        game::currentTileset.Set(v.tileset);
    }
};

TEST_F(SettingsFile, MissingFileKeepsTheDefaults) {
    // Nothing was written to same.ini in this folder, so the read finds no file.
    game::ReadSettings("same.ini");
    ExpectTheDefaults();
}

TEST_F(SettingsFile, WritesFifteenNumbersAndTwoLines) {
    game::theGame->rows = 16;
    game::theGame->colourCount = 4;
    game::scoringLevel = 2;
    game::WriteSettings("same.ini");
    // In order: the endless, relapse and falling flags, 18 columns, 16 rows, 4 kinds, 31, seven
    // more settings, and last scoringLevel 2; both lines end in \r\n.
    EXPECT_EQ(ReadFile("same.ini"),
              "0 0 0 18 16 4 31 0 1 1 1 1 1 1 2 fruits1.tls\r\ndefault.bkg\r\n");
}

TEST_F(SettingsFile, ReadsBackWhatWasWritten) {
    Set({.endless = 1,
         .columns = 20,
         .scoring = 3,
         .sound = 0,
         .reserved = 9,
         .tileset = "my tiles.tls"});
    game::theGame->rows = 18;
    game::theGame->colourCount = 6;
    game::WriteSettings("same.ini");
    // The first fifteen characters cover the three flags, the size, the kinds and the start of 31.
    EXPECT_EQ(ReadFile("same.ini").substr(0, 15), "1 0 0 20 18 6 3");

    // Every value is changed before the read, so each expectation below proves it came from the
    // file.
    Set({.endless = 0, .columns = 5, .scoring = 1, .sound = 1, .reserved = 0, .tileset = "x"});
    game::ReadSettings("same.ini");
    EXPECT_EQ(game::theGame->endlessMode, 1);
    EXPECT_EQ(game::theGame->columns, 20);
    EXPECT_EQ(game::scoringLevel, 3);
    EXPECT_EQ(game::soundEnabled, 0);
    EXPECT_EQ(game::reservedSetting1, 9);
    EXPECT_EQ(game::currentTileset.Get(), "my tiles.tls");
}

TEST_F(SettingsFile, ValuesOutsideTheLimitsChangeNothing) {
    // Each file breaks one rule: columns 0 or 51, rows 0 or overflowing, 8 or 0 kinds, 32 in the
    // slot of 31, scoring 4 or 0, a name with a path or "..", two modes, a negative flag, or text
    // where a number belongs. Fields before the bad one, such as endless 1, must not be applied
    // either.
    const char* files[] = {
        "0 0 0 0 15 3 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "0 0 0 51 15 3 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "0 0 0 18 0 3 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "0 0 0 18 15 8 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "0 0 0 18 15 0 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "0 0 0 18 15 3 32 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "0 0 0 18 15 3 31 0 1 1 1 1 1 1 4 a\r\nb\r\n",
        "0 0 0 18 15 3 31 0 1 1 1 1 1 1 0 a\r\nb\r\n",
        "1 0 0 18 99999999999 3 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "1 0 0 18 15 3 31 0 1 1 1 1 1 1 1 ../a.tls\r\nb\r\n",
        "1 0 0 18 15 3 31 0 1 1 1 1 1 1 1 a\r\n/tmp/b.bkg\r\n",
        "1 0 0 18 15 3 31 0 1 1 1 1 1 1 1 ..\r\nb\r\n",
        // One mode at a time.
        "1 1 0 18 15 3 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "0 1 1 18 15 3 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        "1 0 -1 18 15 3 31 0 1 1 1 1 1 1 1 a\r\nb\r\n",
        // Something else where a number belongs would shift the names: the
        // tileset would be read as "bc def ghi jkl" and start-up would fail.
        "1 0 0 18 15 3 31 0 1 1 1 1 1 1 a bc def ghi jkl\r\nb.bkg\r\n",
        "1 0 0 x8 15 3 31 0 1 1 1 1 1 1 1 a.tls\r\nb.bkg\r\n",
        "1 0 0 20 18 6 31 0 1 1 1 1 1 1 - a.tls\r\nb.bkg\r\n",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        WriteFile("same.ini", text);
        game::ReadSettings("same.ini");
        ExpectTheDefaults();
    }
}

TEST_F(SettingsFile, ShortFileKeepsWhatItLacks) {
    WriteFile("same.ini", "0 1 0 24 21");
    game::ReadSettings("same.ini");
    // Only five numbers: relapse, columns and rows are taken, and kinds, music and the names keep
    // their defaults.
    EXPECT_EQ(game::theGame->relapseMode, 1);
    EXPECT_EQ(game::theGame->columns, 24);
    EXPECT_EQ(game::theGame->rows, 21);
    EXPECT_EQ(game::theGame->colourCount, 3);
    EXPECT_EQ(game::musicEnabled, 1);
    EXPECT_EQ(game::currentTileset.Get(), "fruits1.tls");

    // All fifteen numbers and a tileset but no background line: the zeros in the ninth and
    // thirteenth places switch music and particles off, and the background stays default.bkg.
    WriteFile("same.ini", "0 0 0 18 15 3 31 0 0 1 1 1 0 1 2 jewels1.tls\r\n");
    game::ReadSettings("same.ini");
    EXPECT_EQ(game::musicEnabled, 0);
    EXPECT_EQ(game::particlesEnabled, 0);
    EXPECT_EQ(game::currentTileset.Get(), "jewels1.tls");
    EXPECT_EQ(game::currentBackground.Get(), "default.bkg");
}

TEST_F(SettingsFile, WithoutAGameNothingHappens) {
    // With theGame empty, WriteSettings must write no file; the game is put back so TearDown can
    // return it to the fixture.
    auto saved = std::move(game::theGame);
    game::WriteSettings("same.ini");
    EXPECT_FALSE(Exists("same.ini"));
    game::theGame = std::move(saved);
}

} // namespace
