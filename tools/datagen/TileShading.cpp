/*
 * Shared cairo helpers used by every tile theme. It provides shaded and outlined fills for the
 * current path, soft gradient ellipses for highlights and shadows, and dispatch from a tile kind
 * to its picture. It also builds polygon, star, egg and heart paths. Each path builder starts a
 * new sub-path and leaves the path open to the caller, so several shapes can be added before one
 * fill.
 */
#include "TileArt.h"

#include <cmath>

namespace datagen {

// The light centre sits up and left of the shape, at 0.35r and 0.45r, and the gradient spreads to
// 1.25r. This makes the lower right reach the dark stop, which gives light from the top left.
void FillShaded(cairo_t* cr, Rgb base, double cx, double cy, double radius) {
    FillGradient(cr,
                 cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.45, radius * 0.05,
                                             cx, cy, radius * 1.25),
                 {{0, Lighter(base, 0.5)}, {0.45, base}, {1, Darker(base, 0.55)}},
                 {.colour = Darker(base, 0.6), .width = 1.2});
}

void FillOutlined(cairo_t* cr, Rgb fill, Rgb outline, double width) {
    SetColour(cr, fill);
    // fill_preserve keeps the path so the same outline can be stroked. The stroke then clears it.
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

namespace {

// An ellipse whose radial gradient runs from its centre (offset 0) to its edge.
void SoftEllipse(cairo_t* cr, double cx, double cy, double rx, double ry,
                 std::initializer_list<Stop> stops) {
    // Scaling the unit circle by rx and ry makes the gradient's radius 1 land exactly on the
    // ellipse edge. Restore undoes the transform for the caller.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    FillGradient(cr, cairo_pattern_create_radial(0, 0, 0, 0, 0, 1), stops);
    cairo_restore(cr);
}

} // namespace

void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    const Rgb white = {1, 1, 1};
    SoftEllipse(cr, cx, cy, rx, ry, {{0, white, alpha}, {0.6, white, alpha * 0.5}, {1, white, 0}});
}

void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    const Rgb shade = {0.02, 0.02, 0.05};
    SoftEllipse(cr, cx, cy, rx, ry, {{0, shade, alpha}, {1, shade, 0}});
}

void DrawPicture(cairo_t* cr, const TilePictures& pictures, int kind) {
    const bool known = kind >= 0 && kind < int(pictures.size());
    // For example, a kind of -1 or 8 falls back to pictures[7], the spare row.
    pictures[known ? std::size_t(kind) : pictures.size() - 1](cr);
}

void DrawSampleTile(cairo_t* cr, int i, double x, double y, double scale) {
    static constexpr TileDrawer kThemes[kSampleTiles] = {
        DrawFruits1, DrawCookies, DrawJewels1, DrawEggs1, DrawJewels2, DrawFruits2, DrawEggs2};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // i picks both the theme and the kind, so i must be 0 to 6. The phase is fixed at 0, which
    // gives a still picture.
    kThemes[i](cr, i, 0);
    cairo_restore(cr);
}

void PolygonPath(cairo_t* cr, const Points& points) {
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : points) {
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

Points RegularPolygon(int sides, double radius, double rotation) {
    Points points;
    for (int i = 0; i < sides; ++i) {
        // The -π/2 puts the first vertex at the top, because y grows downwards. For example, 4
        // sides of radius 10 start at (0, -10).
        double a = rotation + 2 * kPi * i / sides - kPi / 2;
        points.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

void EggPath(cairo_t* cr, double rx, double ry) {
    // Narrow top, full bottom: two half-ellipses of different heights.
    const double k = 0.5523;
    // The widest point is at 0.18·ry below the centre, so the top half is 1.18·ry tall and the
    // bottom 0.82·ry. The 0.95 factor narrows the top a little further.
    const double top = -ry, bottom = ry, mid = ry * 0.18;
    const double hTop = mid - top, hBottom = bottom - mid;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, top);
    cairo_curve_to(cr, rx * k * 0.95, top, rx, mid - hTop * k, rx, mid);
    cairo_curve_to(cr, rx, mid + hBottom * k, rx * k, bottom, 0, bottom);
    cairo_curve_to(cr, -rx * k, bottom, -rx, mid + hBottom * k, -rx, mid);
    cairo_curve_to(cr, -rx, mid - hTop * k, -rx * k * 0.95, top, 0, top);
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom point and runs up the left lobe to the notch at (0, -0.5s), then down
    // the right lobe as a mirror image.
    cairo_move_to(cr, 0, s * 0.95);
    cairo_curve_to(cr, -s * 0.35, s * 0.6, -s * 1.05, s * 0.2, -s * 1.0, -s * 0.35);
    cairo_curve_to(cr, -s * 0.95, -s * 0.95, -s * 0.2, -s * 1.05, 0, -s * 0.5);
    cairo_curve_to(cr, s * 0.2, -s * 1.05, s * 0.95, -s * 0.95, s * 1.0, -s * 0.35);
    cairo_curve_to(cr, s * 1.05, s * 0.2, s * 0.35, s * 0.6, 0, s * 0.95);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, int points, double outer, double inner, double rotation) {
    cairo_new_sub_path(cr);
    // 2·points vertices alternating between outer and inner radius, π/points apart, with the first
    // outer point at the top.
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = rotation + kPi * i / points - kPi / 2;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

} // namespace datagen
