#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

// Everything datagen writes goes below this folder (the game folder).
void SetOutputFolder(const std::filesystem::path& folder);
std::filesystem::path OutputPath(const std::string& name);

// Writes bytes to a file below the output folder; throws on failure.
void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::string& name, const std::string& text);

// How a drawing with transparency becomes an opaque RGB picture. The game
// treats pure black as "nothing here", so:
//  - covered pixels are blended over `matte` (the colour the picture will
//    usually stand on, so soft edges carry no dark fringe);
//  - pixels with less than `minAlpha` coverage become pure black;
//  - a covered pixel that would come out pure black is lifted to (1, 1, 1).
struct Flatten {
    double matteR = 0, matteG = 0, matteB = 0;
    int minAlpha = 48;
    bool opaque = false; // picture has no transparent part: lift every pure black
};

// Writes an 8-bit RGB PNG (no alpha, no gamma or time chunks) from an ARGB32
// cairo surface, flattening it as described.
void WritePng(const std::string& name, cairo_surface_t* surface, const Flatten& flatten);

// A 24-bit bottom-up BMP of an opaque drawing.
void WriteBmp(const std::string& name, cairo_surface_t* surface);

// An icon or a cursor file: the icon directory, then one 32-bit bitmap with
// straight (not premultiplied) alpha, bottom-up, and its AND mask. The cursor
// carries its hotspot, in pixels from the top left.
void WriteIcon(const std::string& name, cairo_surface_t* surface);
void WriteCursor(const std::string& name, cairo_surface_t* surface, int hotX, int hotY);

} // namespace datagen
