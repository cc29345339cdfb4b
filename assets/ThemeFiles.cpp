/*
 * Derives a tileset's background file name and keeps the game's current tileset and background
 * names pointing at files that exist.
 */
#include "assets/ThemeFiles.h"

#include "game/Globals.h"
#include "platform/Files.h"

namespace assets {

std::string PairedBackgroundName(std::string_view tileset) {
    constexpr std::size_t kMaxStem = 495;
    // With no '.', find returns npos and the whole name is kept: "cookies.tls" gives
    // "cookies.bkg", and "cookies" also gives "cookies.bkg".
    std::string_view stem = tileset.substr(0, tileset.find('.'));
    if (stem.size() > kMaxStem) {
        stem = stem.substr(0, kMaxStem);
    }
    return std::string(stem) + ".bkg";
}

void PairTilesetWithBackground(const std::string& tileset, std::string& currentTileset,
                               std::string& currentBackground) {
    currentTileset = tileset;
    const std::string background = PairedBackgroundName(tileset);
    // Only a regular file counts as openable here; a missing file or a folder leaves the
    // background unchanged.
    if (platform::KindOf(background) == platform::FileKind::Regular) {
        currentBackground = background;
    }
}

void PairTilesetWithBackground(const std::string& tileset) {
    // The globals are copied into locals so the shared overload can update both before they are
    // written back.
    std::string tilesetName = game::currentTileset.Get();
    std::string backgroundName = game::currentBackground.Get();
    PairTilesetWithBackground(tileset, tilesetName, backgroundName);
    game::currentTileset.Set(tilesetName);
    game::currentBackground.Set(backgroundName);
}

void KeepOpenableBackground() {
    if (platform::KindOf(platform::InWorkingFolder(game::currentBackground.Get())) !=
        platform::FileKind::Regular) {
        game::currentBackground.Set(kDefaultBackground);
    }
}

} // namespace assets
