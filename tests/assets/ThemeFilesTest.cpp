/*
 * Checks how a tileset name gives its paired background name and when pairing takes that
 * background. The name is cut at its first dot and given ".bkg". Pairing always takes the new
 * tileset but keeps the earlier background unless the paired file exists.
 */
#include "assets/ThemeFiles.h"

#include "game/Globals.h"

#include "tests/support/PngFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ThemeFiles, BackgroundNameIsTheTilesetNameUpToItsFirstDot) {
    EXPECT_EQ(assets::PairedBackgroundName("jewels2.tls"), "jewels2.bkg");
    // The cut falls at the first dot anywhere, even one inside a folder name, so "my.themes/a.tls"
    // gives "my.bkg".
    EXPECT_EQ(assets::PairedBackgroundName("my.themes/a.tls"), "my.bkg");
    EXPECT_EQ(assets::PairedBackgroundName("plain"), "plain.bkg");
    // A long stem is cut to 495 characters, so the result is 499 characters long with ".bkg".
    EXPECT_EQ(assets::PairedBackgroundName(std::string(600, 'n') + ".tls"),
              std::string(495, 'n') + ".bkg");
}

TEST(ThemeFiles, PairingTakesTheBackgroundOnlyWhenItExists) {
    testsupport::ScratchFolder dir;
    std::string tileset = "fruits1.tls";
    std::string background = "default.bkg";
    assets::PairTilesetWithBackground("jewels2.tls", tileset, background);
    EXPECT_EQ(tileset, "jewels2.tls");
    EXPECT_EQ(background, "default.bkg");

    // Once jewels2.bkg exists, the same call switches the background to it.
    WriteBytes("jewels2.bkg", {1});
    assets::PairTilesetWithBackground("jewels2.tls", tileset, background);
    EXPECT_EQ(background, "jewels2.bkg");

    // eggs1.bkg does not exist, so only the tileset changes and the earlier jewels2.bkg stays.
    assets::PairTilesetWithBackground("eggs1.tls", tileset, background);
    EXPECT_EQ(tileset, "eggs1.tls");
    EXPECT_EQ(background, "jewels2.bkg");

    // The game's own settings.
    game::currentBackground.Set("default.bkg");
    // The one-argument form works on the game's global tileset and background settings instead of
    // the given strings.
    assets::PairTilesetWithBackground("jewels2.tls");
    EXPECT_EQ(game::currentTileset.Get(), "jewels2.tls");
    EXPECT_EQ(game::currentBackground.Get(), "jewels2.bkg");
}

} // namespace
