#include "assets/ThemeFiles.h"

#include "game/Globals.h"

#include <cstdio>

std::string PairedBackgroundName(std::string_view tileset) {
    constexpr std::size_t kMaxStem = 495;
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
    if (std::FILE* file = std::fopen(background.c_str(), "r")) {
        std::fclose(file);
        currentBackground = background;
    }
}

void PairTilesetWithBackground(const std::string& tileset) {
    std::string tilesetName = currentTileset.Get();
    std::string backgroundName = currentBackground.Get();
    PairTilesetWithBackground(tileset, tilesetName, backgroundName);
    currentTileset.Set(tilesetName);
    currentBackground.Set(backgroundName);
}
