#pragma once

#include <cairo.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace datagen {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// Colour from 0-255 components.
constexpr Rgb Hex(int rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t); // towards white
Rgb Darker(Rgb c, double t);  // towards black

// RAII owners of cairo objects.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB32 canvas.
Surface NewCanvas(int width, int height);
Context NewContext(cairo_surface_t* surface);

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// How a path is stroked: colour, opacity, width and whether corners are round.
// Only a round pen sets the join; any other keeps the one already set.
struct Pen {
    Rgb colour;
    double alpha = 1.0;
    double width = 1.0;
    bool roundJoin = false;
};
void Stroke(cairo_t* cr, const Pen& pen);

struct Stop {
    double offset;
    Rgb colour;
    double alpha = 1.0;
};
// Fills the current path with `gradient`, a new cairo gradient that this
// takes over, through the stops.
void FillGradient(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<Stop> stops);
// The same, keeping the path for a rim stroked over the fill.
void FillGradient(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<Stop> stops,
                  const Pen& rim);

// Text through cairo's own font selection, with settings fixed so the result
// is the same on every run on a machine.
enum class Face { Sans, SansBold, SerifBold, NarrowBold };
void UseFont(cairo_t* cr, Face face, double size);
struct TextBox {
    double xBearing, yBearing, width, height, advance;
};
TextBox MeasureText(cairo_t* cr, const std::string& text);
// Puts the text path with its ink centred on (cx, cy).
void CentredTextPath(cairo_t* cr, const std::string& text, double cx, double cy);

// Text in warm gold with a dark outline: the game's name. `outline` is the
// outline width and `fadeTo` where the gradient ends below cy, both as
// fractions of the size.
void GoldTitleText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                   double outline, double fadeTo);

// The game's name in gold with the tagline centred below it, as the
// start-up and installer pictures show them.
extern const char* const kGameName;
void NameAndTagline(cairo_t* cr, double cx, double nameY, double nameSize, double taglineY,
                    double taglineSize);

// A soft radial glow of the colour around (cx, cy).
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// A four-pointed sparkle star.
void Sparkle(cairo_t* cr, double cx, double cy, double size, double alpha);

} // namespace datagen
