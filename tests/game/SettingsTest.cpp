#include "game/Settings.h"
#include "GameFixture.h"

namespace {

// The settings functions work on the program's one game.
class SettingsFile : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        theGame = std::move(game);
        musicEnabled = soundEnabled = particlesEnabled = 1;
        reservedSetting1 = 0;
        reservedSetting2 = reservedSetting3 = reservedSetting4 = 1;
    }
    void TearDown() override {
        game = std::move(theGame);
        GameFixture::TearDown();
    }
};

TEST_F(SettingsFile, MissingFileKeepsTheDefaults) {
    ReadSettings("same.ini");
    EXPECT_EQ(theGame->columns, 18);
    EXPECT_EQ(theGame->rows, 15);
    EXPECT_EQ(theGame->colourCount, 3);
    EXPECT_EQ(scoringLevel, 1);
    EXPECT_EQ(currentTileset.Get(), "fruits1.tls");
    EXPECT_EQ(currentBackground.Get(), "default.bkg");
}

TEST_F(SettingsFile, WritesFifteenNumbersAndTwoLines) {
    theGame->rows = 16;
    theGame->colourCount = 4;
    scoringLevel = 2;
    WriteSettings("same.ini");
    EXPECT_EQ(ReadFile("same.ini"),
              "0 0 0 18 16 4 31 0 1 1 1 1 1 1 2 fruits1.tls\r\ndefault.bkg\r\n");
}

TEST_F(SettingsFile, ReadsBackWhatWasWritten) {
    theGame->endlessMode = 1;
    theGame->columns = 20;
    theGame->rows = 18;
    theGame->colourCount = 6;
    scoringLevel = 3;
    soundEnabled = 0;
    reservedSetting1 = 9;
    currentTileset.Set("my tiles.tls");
    WriteSettings("same.ini");
    EXPECT_EQ(ReadFile("same.ini").substr(0, 15), "1 0 0 20 18 6 3");

    theGame->endlessMode = 0;
    theGame->columns = 5;
    scoringLevel = 1;
    soundEnabled = 1;
    reservedSetting1 = 0;
    currentTileset.Set("x");
    ReadSettings("same.ini");
    EXPECT_EQ(theGame->endlessMode, 1);
    EXPECT_EQ(theGame->columns, 20);
    EXPECT_EQ(scoringLevel, 3);
    EXPECT_EQ(soundEnabled, 0);
    EXPECT_EQ(reservedSetting1, 9);
    EXPECT_EQ(currentTileset.Get(), "my tiles.tls");
}

TEST_F(SettingsFile, ValuesOutsideTheLimitsChangeNothing) {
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
        ReadSettings("same.ini");
        EXPECT_EQ(theGame->endlessMode, 0);
        EXPECT_EQ(theGame->columns, 18);
        EXPECT_EQ(theGame->rows, 15);
        EXPECT_EQ(theGame->colourCount, 3);
        EXPECT_EQ(scoringLevel, 1);
        EXPECT_EQ(currentTileset.Get(), "fruits1.tls");
    }
}

TEST_F(SettingsFile, ShortFileKeepsWhatItLacks) {
    WriteFile("same.ini", "0 1 0 24 21");
    ReadSettings("same.ini");
    EXPECT_EQ(theGame->relapseMode, 1);
    EXPECT_EQ(theGame->columns, 24);
    EXPECT_EQ(theGame->rows, 21);
    EXPECT_EQ(theGame->colourCount, 3);
    EXPECT_EQ(musicEnabled, 1);
    EXPECT_EQ(currentTileset.Get(), "fruits1.tls");

    WriteFile("same.ini", "0 0 0 18 15 3 31 0 0 1 1 1 0 1 2 jewels1.tls\r\n");
    ReadSettings("same.ini");
    EXPECT_EQ(musicEnabled, 0);
    EXPECT_EQ(particlesEnabled, 0);
    EXPECT_EQ(currentTileset.Get(), "jewels1.tls");
    EXPECT_EQ(currentBackground.Get(), "default.bkg");
}

TEST_F(SettingsFile, WithoutAGameNothingHappens) {
    auto saved = std::move(theGame);
    WriteSettings("same.ini");
    EXPECT_FALSE(Exists("same.ini"));
    theGame = std::move(saved);
}

} // namespace
