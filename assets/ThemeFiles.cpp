#include "assets/ThemeFiles.h"

#include "game/Globals.h"
#include "platform/Files.h"

#include <filesystem>

namespace assets {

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
    std::error_code error;
    if (std::filesystem::is_regular_file(background, error)) {
        currentBackground = background;
    }
}

void PairTilesetWithBackground(const std::string& tileset) {
    std::string tilesetName = game::currentTileset.Get();
    std::string backgroundName = game::currentBackground.Get();
    PairTilesetWithBackground(tileset, tilesetName, backgroundName);
    game::currentTileset.Set(tilesetName);
    game::currentBackground.Set(backgroundName);
}

void KeepOpenableBackground() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(platform::InWorkingFolder(game::currentBackground.Get()),
                                          error)) {
        game::currentBackground.Set(kDefaultBackground);
    }
}

} // namespace assets
