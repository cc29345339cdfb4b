#pragma once

#include "Paint.h"

#include <array>
#include <utility>
#include <vector>

namespace datagen {

// Every tile picture is drawn centred on (0, 0) into a 48 x 48 cell and stays
// within a radius of about 21, so neighbouring tiles on the board keep a gap.
// `phase` runs from 0 to 1 over the animation loop; most pictures ignore it
// and let the theme's movement animate them.
using TileDrawer = void (*)(cairo_t* cr, int kind, double phase);

void DrawFruits1(cairo_t* cr, int kind, double phase);
void DrawFruits2(cairo_t* cr, int kind, double phase);
void DrawCookies(cairo_t* cr, int kind, double phase);
void DrawJewels1(cairo_t* cr, int kind, double phase);
void DrawJewels2(cairo_t* cr, int kind, double phase);
void DrawEggs1(cairo_t* cr, int kind, double phase);
void DrawEggs2(cairo_t* cr, int kind, double phase);

// The pictures that show the game off draw one tile of each theme: sample i
// is kind i of the i-th theme, centred on (x, y) and scaled.
constexpr int kSampleTiles = 7;
void DrawSampleTile(cairo_t* cr, int i, double x, double y, double scale);

// The eight pictures of a theme that ignores the phase. Kind 7 is the spare
// row; any kind out of range draws it too.
using TilePicture = void (*)(cairo_t* cr);
using TilePictures = std::array<TilePicture, 8>;
void DrawPicture(cairo_t* cr, const TilePictures& pictures, int kind);

// Shared shading: fills the current path with a lit, rounded look (light from
// the top left), keeps the path and strokes it with a darker rim.
void FillShaded(cairo_t* cr, Rgb base, double cx, double cy, double radius);
// Fills the current path flat and strokes it with an outline.
void FillOutlined(cairo_t* cr, Rgb fill, Rgb outline, double width);
// A soft white highlight ellipse.
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A soft shadow ellipse under an object.
void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

using Points = std::vector<std::pair<double, double>>;
void PolygonPath(cairo_t* cr, const Points& points);
Points RegularPolygon(int sides, double radius, double rotation);
// Egg outline centred on (0, 0): height 2 * ry, widest below the middle.
void EggPath(cairo_t* cr, double rx, double ry);
void HeartPath(cairo_t* cr, double size);
void StarPath(cairo_t* cr, int points, double outer, double inner, double rotation);

} // namespace datagen
