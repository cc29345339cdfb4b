#include "Generators.h"
#include "Output.h"
#include "TileArt.h"

#include <cmath>

namespace datagen {

namespace {

constexpr int Cell = 48;
constexpr int Frames = 31;
constexpr int Rows = 8;

// How a theme's tiles move through their loop. Any frame is also what a tile
// shows at rest, so every frame must look like a calm tile on its own.
enum class Motion { Bounce, Wobble, Pulse, Rock };

struct Theme {
    const char* file;
    TileDrawer draw;
    Motion motion;
};

const Theme themes[] = {
    {"fruits1.tls", DrawFruits1, Motion::Bounce}, {"fruits2.tls", DrawFruits2, Motion::Bounce},
    {"cookies.tls", DrawCookies, Motion::Wobble}, {"jewels1.tls", DrawJewels1, Motion::Pulse},
    {"jewels2.tls", DrawJewels2, Motion::Pulse},  {"eggs1.tls", DrawEggs1, Motion::Rock},
    {"eggs2.tls", DrawEggs2, Motion::Rock},
};

// The board behind the tiles: soft edges are blended towards it.
constexpr Rgb BoardColour = {0.035, 0.047, 0.1};

void ApplyMotion(cairo_t* cr, Motion motion, double phase) {
    const double s = std::sin(2 * Pi * phase);
    switch (motion) {
    case Motion::Bounce: {
        // A little hop with a squash on landing.
        const double hop = std::pow(std::sin(Pi * phase), 2.0);
        const double squash = 0.06 * std::cos(4 * Pi * phase) * (1 - hop);
        cairo_translate(cr, 0, 18 - 3.0 * hop);
        cairo_scale(cr, 1 + squash * 0.5, 1 - squash * 0.5);
        cairo_translate(cr, 0, -18);
        break;
    }
    case Motion::Wobble:
        cairo_rotate(cr, 0.22 * s);
        break;
    case Motion::Pulse: {
        const double k = 1 + 0.045 * s;
        cairo_scale(cr, k, k);
        break;
    }
    case Motion::Rock:
        cairo_translate(cr, 0, 20);
        cairo_rotate(cr, 0.2 * s);
        cairo_translate(cr, 0, -20);
        break;
    }
}

// A sparkle crosses the tile once per loop; at rest it makes some tiles twinkle.
void Twinkle(cairo_t* cr, double phase) {
    const double t = (phase - 0.55) / 0.25;
    if (t <= 0 || t >= 1) {
        return;
    }
    const double strength = std::sin(Pi * t);
    Sparkle(cr, -9 + 6 * t, -11 + 3 * t, 5.5 * strength, 0.95 * strength);
}

void WriteTileset(const Theme& theme) {
    Surface sheet = NewCanvas(Frames * Cell, Rows * Cell);
    Context cr = NewContext(sheet.get());
    for (int kind = 0; kind < Rows; ++kind) {
        for (int frame = 0; frame < Frames; ++frame) {
            const double phase = double(frame) / Frames;
            cairo_save(cr.get());
            cairo_rectangle(cr.get(), frame * Cell, kind * Cell, Cell, Cell);
            cairo_clip(cr.get());
            cairo_translate(cr.get(), frame * Cell + Cell / 2.0, kind * Cell + Cell / 2.0);
            ApplyMotion(cr.get(), theme.motion, phase);
            theme.draw(cr.get(), kind, phase);
            Twinkle(cr.get(), phase);
            cairo_restore(cr.get());
        }
    }
    Flatten flatten;
    flatten.matteR = BoardColour.r * 255;
    flatten.matteG = BoardColour.g * 255;
    flatten.matteB = BoardColour.b * 255;
    flatten.minAlpha = 40;
    WritePng(theme.file, sheet.get(), flatten);
}

} // namespace

void GenerateTilesets() {
    for (const Theme& theme : themes) {
        WriteTileset(theme);
    }
}

} // namespace datagen
