/*
 * Drawing helpers that the picture generators share on top of cairo: colour arithmetic, canvas and
 * context creation, rounded paths, gradient fills with an optional rim, font selection with
 * centred text, and glows and sparkles. Helpers such as RoundedRect and CentredTextPath only build
 * a path on the context, and the fill and stroke helpers then use it up, so a path call comes
 * first and the painting call follows. The gradient fills take over a newly created pattern and
 * drop their own reference to it once it is the source.
 */
#include "Paint.h"

#include <algorithm>
#include <stdexcept>

namespace datagen {

// Blends each channel in a straight line, with no clamping: t = 0 gives a, t = 1 gives b, and t
// outside 0..1 goes beyond them. Mix of black and white at 0.25 gives 0.25 grey.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) {
    return Mix(c, {1, 1, 1}, t);
}
Rgb Darker(Rgb c, double t) {
    return Mix(c, {0, 0, 0}, t);
}

Surface NewCanvas(int width, int height) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // cairo reports failure through the surface status rather than a null pointer.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo: cannot create a canvas");
    }
    return s;
}

Context NewContext(cairo_surface_t* surface) {
    Context c(cairo_create(surface));
    // Applies to shapes only; UseFont sets text antialiasing separately.
    cairo_set_antialias(c.get(), CAIRO_ANTIALIAS_GOOD);
    return c;
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is clamped to half the shorter side: w = 20, h = 10 and r = 8 give r = 5.
    r = std::min({r, w / 2, h / 2});
    // A new sub-path keeps the first arc from being joined by a line to the current point.
    cairo_new_sub_path(cr);
    // Going clockwise in cairo's y-down space, the corners run top-right, bottom-right,
    // bottom-left and top-left.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void Stroke(cairo_t* cr, const Pen& pen) {
    SetColour(cr, pen.colour, pen.alpha);
    cairo_set_line_width(cr, pen.width);
    if (pen.roundJoin) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    // Uses up the current path.
    cairo_stroke(cr);
}

namespace {

void SetGradient(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<Stop> stops) {
    for (const Stop& stop : stops) {
        AddStop(gradient, stop.offset, stop.colour, stop.alpha);
    }
    cairo_set_source(cr, gradient);
    // The context keeps its own reference as the source, so the pattern lives on until the source
    // changes.
    cairo_pattern_destroy(gradient);
}

} // namespace

void FillGradient(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<Stop> stops) {
    SetGradient(cr, gradient, stops);
    cairo_fill(cr);
}

void FillGradient(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<Stop> stops,
                  const Pen& rim) {
    SetGradient(cr, gradient, stops);
    // Keeps the path so that the rim strokes the same outline over the fill.
    cairo_fill_preserve(cr);
    Stroke(cr, rim);
}

void UseFont(cairo_t* cr, Face face, double size) {
    switch (face) {
    case Face::Sans:
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        break;
    case Face::SansBold:
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        break;
    case Face::SerifBold:
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        break;
    case Face::NarrowBold:
        cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        break;
    }
    cairo_set_font_size(cr, size);
    // Fixed grey antialiasing, slight hinting and hinted metrics keep text rendering apart from
    // any desktop font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

TextBox MeasureText(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    // Measures with the font that is currently set, so UseFont has to come first.
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

void CentredTextPath(cairo_t* cr, const std::string& text, double cx, double cy) {
    TextBox box = MeasureText(cr, text);
    // Centres the ink, not the advance box. With width 100, xBearing 2 and cx 320, the pen starts
    // at 268 and the ink spans 270 to 370. With height 40, yBearing -35 and cy 140, the baseline
    // is 155 and the ink spans 120 to 160.
    cairo_move_to(cr, cx - box.width / 2 - box.xBearing, cy - box.height / 2 - box.yBearing);
    cairo_text_path(cr, text.c_str());
}

void GoldTitleText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                   double outline, double fadeTo) {
    UseFont(cr, Face::SansBold, size);
    CentredTextPath(cr, text, cx, cy);
    SetColour(cr, Hex(0x3A1603));
    cairo_set_line_width(cr, size * outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline is stroked before the fill, so the fill covers its inner half and only the outer
    // half shows.
    cairo_stroke_preserve(cr);
    // The vertical gradient runs from half a size above cy to fadeTo sizes below it.
    FillGradient(cr, cairo_pattern_create_linear(0, cy - size * 0.5, 0, cy + size * fadeTo),
                 {{0, Hex(0xFFF6C0)}, {0.55, Hex(0xFFC93C)}, {1, Hex(0xE67E10)}});
}

const char* const kGameName = "ZarvelnikSame";

void NameAndTagline(cairo_t* cr, double cx, double nameY, double nameSize, double taglineY,
                    double taglineSize) {
    GoldTitleText(cr, kGameName, cx, nameY, nameSize, 0.14, 0.4);
    UseFont(cr, Face::Sans, taglineSize);
    CentredTextPath(cr, "match, clear and collect", cx, taglineY);
    SetColour(cr, Hex(0xD8DEFF), 0.85);
    cairo_fill(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    // Alpha falls to 45% by 0.4 of the radius and to zero at the edge.
    FillGradient(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius),
                 {{0, c, alpha}, {0.4, c, alpha * 0.45}, {1, c, 0}});
}

void Sparkle(cairo_t* cr, double cx, double cy, double size, double alpha) {
    // With no alpha or no size nothing is drawn.
    if (alpha <= 0.0 || size <= 0.0) {
        return;
    }
    Glow(cr, cx, cy, size * 0.6, {1, 1, 1}, alpha * 0.8);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_move_to(cr, 0, -size);
    // The control points sit near the centre, at 0.08 of the size, so the star's sides curve
    // inwards to thin points.
    cairo_curve_to(cr, size * 0.08, -size * 0.08, size * 0.08, -size * 0.08, size, 0);
    cairo_curve_to(cr, size * 0.08, size * 0.08, size * 0.08, size * 0.08, 0, size);
    cairo_curve_to(cr, -size * 0.08, size * 0.08, -size * 0.08, size * 0.08, -size, 0);
    cairo_curve_to(cr, -size * 0.08, -size * 0.08, -size * 0.08, -size * 0.08, 0, -size);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    // Undoes the translation so the caller's coordinates are unchanged.
    cairo_restore(cr);
}

} // namespace datagen
