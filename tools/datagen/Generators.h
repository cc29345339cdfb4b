#pragma once

namespace datagen {

// Each writes its files below the output folder (see Output.h).
void GenerateTilesets();
void GeneratePictures(); // frame picture, start-up picture, loading animation, debris
void GenerateBitmapFonts();
void GenerateWidgetImages(); // graphics/*.png and images.ini
void GenerateEffects();
void GenerateMusic();
void GenerateCursor();
void GenerateTextFiles(); // help.htm, hard.cfg
// The installer's welcome.bmp, progress.bmp and setup.ico, and the game's
// icon for the desktop, icons/hicolor/<size>/apps/<kGameIconName>.png and
// .svg (package files, not game files).
void GenerateInstallerArt();
inline constexpr const char* kGameIconName = "org.zarvelnik.ZarvelnikSame";

} // namespace datagen
