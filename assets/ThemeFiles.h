#pragma once
// The game's image files: the built-in tilesets, their geometry, and the
// rule that pairs a tileset with a background picture.
#include <array>
#include <string>
#include <string_view>

namespace assets {

struct TilesetInfo {
    const char* file;
    const char* caption;
};

// In the order of the theme list.
inline constexpr std::array<TilesetInfo, 7> kTilesets = {{
    {"fruits1.tls", "Fruits 1"},
    {"fruits2.tls", "Fruits 2"},
    {"cookies.tls", "Cookies"},
    {"jewels1.tls", "Jewels 1"},
    {"jewels2.tls", "Jewels 2"},
    {"eggs1.tls", "Eggs 1"},
    {"eggs2.tls", "Eggs 2"},
}};

// A tileset is a grid of 48 x 48 source tiles: 31 animation frames across,
// 8 rows of kinds down. Anything right of or below that area is ignored.
inline constexpr int kSourceTileSize = 48;
inline constexpr int kTilesetFrames = 31;
inline constexpr int kTilesetRows = 8;
inline constexpr int kTilesetAreaWidth = kTilesetFrames * kSourceTileSize; // 1488
inline constexpr int kTilesetAreaHeight = kTilesetRows * kSourceTileSize;  // 384

// The built-in theme, which start-up falls back to when the chosen one
// cannot be loaded.
inline constexpr const char* kDefaultTileset = "fruits1.tls";
inline constexpr const char* kDefaultBackground = "default.bkg";

// Fixed picture files.
inline constexpr const char* kFrameImageFile = "mainfrm.png";
inline constexpr const char* kStartupImageFile = "init.png";
inline constexpr const char* kLoadingImageFile = "loading.png";
inline constexpr const char* kDebrisImageFile = "debris.png";
inline constexpr std::array<const char*, 3> kFontFiles = {"small.fnt", "medium.fnt", "large.fnt"};

// The background that belongs to a tileset: its name up to the first "."
// (at most 495 characters) with ".bkg" appended. "my.themes/a.tls" gives
// "my.bkg", as the rule has always read.
std::string PairedBackgroundName(std::string_view tileset);

// Makes `tileset` the current tileset and, when its paired background file
// can be opened, that file the current background; otherwise the current
// background stays. Requests no rebuild.
void PairTilesetWithBackground(const std::string& tileset, std::string& currentTileset,
                               std::string& currentBackground);

// The same for the game's own current tileset and background.
void PairTilesetWithBackground(const std::string& tileset);

// Start-up: a current background whose file cannot be opened (a name from a
// damaged "same.ini") becomes the built-in one.
void KeepOpenableBackground();

} // namespace assets
