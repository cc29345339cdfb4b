/*
 * Draws the eight cookie tile pictures. kCookies orders them by kind, and DrawCookies ignores the
 * phase. Each picture first lays a drop shadow, then builds a path, colours it with Baked, and
 * adds icing or decoration on top. The bitten cookie and the crescent are drawn inside a pushed
 * group and cut with CLEAR. The cut then removes only the cookie's own pixels, leaving the shadow
 * and the background below untouched when the group is painted.
 */
#include "TileArt.h"

#include <cmath>

namespace datagen {

namespace {

const Rgb kDough = Hex(0xD9A05B);

// A baked surface: warm gradient, a darker baked rim and a few crumb specks.
void Baked(cairo_t* cr, Rgb dough, double radius) {
    // Radial gradient lit from the upper left, plus a darker stroked rim with round joins.
    FillGradient(cr,
                 cairo_pattern_create_radial(-radius * 0.3, -radius * 0.35, 1, 0, 0, radius * 1.2),
                 {{0, Lighter(dough, 0.25)}, {0.6, dough}, {1, Darker(dough, 0.35)}},
                 {.colour = Darker(dough, 0.55), .width = 1.3, .roundJoin = true});
}

void Icing(cairo_t* cr, Rgb colour) {
    // The gradient axis is fixed from (-10, -12) to (10, 12) whatever the shape's size, so small
    // icing shapes show mostly its middle.
    FillGradient(cr, cairo_pattern_create_linear(-10, -12, 10, 12),
                 {{0, Lighter(colour, 0.45)}, {1, colour}},
                 {.colour = Darker(colour, 0.3), .alpha = 0.9, .width = 1.0});
}

void Sprinkles(cairo_t* cr, double spread, int count, int seed) {
    const Rgb colours[] = {Hex(0xFFFFFF), Hex(0xFF5E7E), Hex(0x5EC8FF), Hex(0xFFE15E),
                           Hex(0x8CE36B)};
    for (int i = 0; i < count; ++i) {
        // The golden angle in radians spaces successive sprinkles. The square root spreads them
        // evenly by area: with count 7 and spread 9, the first sits at radius 9·√(0.5/7) ≈ 2.4.
        double a = (i + seed) * 2.39996;
        double r = spread * std::sqrt((i + 0.5) / count);
        cairo_save(cr);
        cairo_translate(cr, r * std::cos(a), r * std::sin(a));
        cairo_rotate(cr, a * 3.1);
        cairo_move_to(cr, -1.6, 0);
        cairo_line_to(cr, 1.6, 0);
        // Colours cycle through the five entries, and `seed` shifts both position and colour
        // between cookies.
        SetColour(cr, colours[(i + seed) % 5]);
        cairo_set_line_width(cr, 1.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// A round cookie with a bite taken out of its top right.
void ChocolateChip(cairo_t* cr) {
    DropShadow(cr, 1, 3, 18, 17, 0.35);
    cairo_push_group(cr);
    cairo_new_sub_path(cr);
    // 25 points because i runs to 24 inclusive, so the last point repeats the first angle. The
    // radius wobbles by ±0.9 for an uneven edge.
    for (int i = 0; i <= 24; ++i) {
        double a = 2 * kPi * i / 24;
        double r = 19.5 + 0.9 * std::sin(i * 2.7);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    Baked(cr, kDough, 20);
    const double chips[][2] = {{-8, -8}, {2, -12}, {10, 2}, {-2, 1}, {-11, 6}, {3, 11}, {-3, -14}};
    for (const auto& c : chips) {
        cairo_save(cr);
        cairo_translate(cr, c[0], c[1]);
        // Each chip is rotated by its x coordinate, which gives the chips varied orientations.
        cairo_rotate(cr, c[0]);
        cairo_move_to(cr, -2.6, 1.5);
        cairo_line_to(cr, 0.4, -2.8);
        cairo_line_to(cr, 2.8, 1.8);
        cairo_close_path(cr);
        SetColour(cr, Hex(0x3E2113));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Three circles of radius 7 centred on the rim at negative angles, which is the upper right
    // since y grows downwards, together form the bite.
    for (const double a : {-0.95, -0.55, -0.15}) {
        cairo_arc(cr, 20 * std::cos(a), 20 * std::sin(a), 7, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void HeartBiscuit(cairo_t* cr) {
    DropShadow(cr, 1, 3, 17, 16, 0.35);
    cairo_save(cr);
    cairo_translate(cr, 0, 1);
    HeartPath(cr, 20);
    Baked(cr, kDough, 20);
    HeartPath(cr, 15.5);
    Icing(cr, Hex(0xF06292));
    Sprinkles(cr, 9, 7, 1);
    cairo_restore(cr);
}

void StarBiscuit(cairo_t* cr) {
    DropShadow(cr, 1, 3, 17, 16, 0.35);
    cairo_save(cr);
    cairo_translate(cr, 0, 1.5);
    StarPath(cr, 5, 22, 10.5, 0);
    Baked(cr, kDough, 20);
    StarPath(cr, 5, 16, 7.5, 0);
    Icing(cr, Hex(0xFFD43B));
    cairo_arc(cr, 0, 0, 3, 0, 2 * kPi);
    SetColour(cr, Hex(0xFFFFFF), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void SquareBiscuit(cairo_t* cr) {
    DropShadow(cr, 1, 3, 17, 17, 0.35);
    RoundedRect(cr, -18, -18, 36, 36, 4);
    Baked(cr, kDough, 20);
    RoundedRect(cr, -14, -14, 28, 28, 3);
    Icing(cr, Hex(0x4CC38A));
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            cairo_arc(cr, x * 8, y * 8, 1.6, 0, 2 * kPi);
            SetColour(cr, Hex(0xE9FFF2), 0.95);
            cairo_fill(cr);
        }
    }
}

void ChocolateFinger(cairo_t* cr) {
    DropShadow(cr, 1, 3, 17, 13, 0.35);
    cairo_save(cr);
    cairo_rotate(cr, -kPi / 4);
    // Drawn at -45°. The later clip reuses the same rectangle so the chocolate stays inside the
    // biscuit.
    RoundedRect(cr, -23, -8, 46, 16, 7);
    Baked(cr, Hex(0xE3B978), 20);
    // The dipped half.
    cairo_save(cr);
    RoundedRect(cr, -23, -8, 46, 16, 7);
    cairo_clip(cr);
    // A wavy edge near x = 0 running to past the right end marks the dipped half. The inner
    // restore drops the clip before the highlight.
    cairo_move_to(cr, 0, -9);
    cairo_curve_to(cr, -2, -3, 2, 3, 0, 9);
    cairo_line_to(cr, 25, 9);
    cairo_line_to(cr, 25, -9);
    cairo_close_path(cr);
    FillGradient(cr, cairo_pattern_create_linear(0, -8, 0, 8),
                 {{0, Hex(0x7A4A30)}, {1, Hex(0x3A2016)}});
    cairo_restore(cr);
    Highlight(cr, 10, -3.5, 8, 1.8, 0.45);
    cairo_restore(cr);
}

void JamFlower(cairo_t* cr) {
    DropShadow(cr, 1, 3, 18, 17, 0.35);
    cairo_new_sub_path(cr);
    // Six deep petals: a flower, not a round biscuit. Each arc ends where it
    // meets the next petal's circle.
    for (int i = 0; i < 6; ++i) {
        // Each petal circle has radius 8 at distance 12.5. Its arc spans π - 0.3 facing outwards,
        // and cairo_arc joins it to the next arc with a line.
        double a = 2 * kPi * i / 6 - kPi / 2;
        cairo_arc(cr, 12.5 * std::cos(a), 12.5 * std::sin(a), 8, a - kPi / 2 + 0.15,
                  a + kPi / 2 - 0.15);
    }
    cairo_close_path(cr);
    Baked(cr, Hex(0xF0D9A8), 20);
    // A dark ring of radius 7.5 shows around the brighter jam of radius 6.2.
    cairo_arc(cr, 0, 0, 7.5, 0, 2 * kPi);
    SetColour(cr, Hex(0x7A0F1C));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 6.2, 0, 2 * kPi);
    FillGradient(cr, cairo_pattern_create_radial(-2, -2, 0.5, 0, 0, 7),
                 {{0, Hex(0xFF6B6B)}, {1, Hex(0xC0142B)}});
    Highlight(cr, -2.5, -2.5, 2.2, 1.6, 0.8);
    // A dusting of sugar.
    for (int i = 0; i < 14; ++i) {
        double a = i * 2.39996;
        // Sugar grains sit at radii 10 to 16.6 in four steps.
        double r = 10 + (i % 4) * 2.2;
        cairo_arc(cr, r * std::cos(a), r * std::sin(a), 0.7, 0, 2 * kPi);
        SetColour(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
    }
}

// A crescent: the full biscuit with a second circle cut out of it.
void MoonBiscuit(cairo_t* cr) {
    DropShadow(cr, -2, 3, 16, 18, 0.35);
    cairo_push_group(cr);
    cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
    Baked(cr, kDough, 20);
    cairo_arc(cr, -1.5, 0, 15.5, 0, 2 * kPi);
    Icing(cr, Hex(0x5C9DFF));
    cairo_save(cr);
    cairo_translate(cr, -10, 1);
    Sprinkles(cr, 6, 5, 3);
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cut circle lies up and right, leaving a crescent open to the upper right. The shadow is
    // offset left to match.
    cairo_arc(cr, 10, -4, 15, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void Gingerbread(cairo_t* cr) {
    const Rgb ginger = Hex(0xB86B2E);
    DropShadow(cr, 1, 3, 15, 17, 0.35);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -12, 7.5, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    RoundedRect(cr, -8, -6, 16, 16, 5);
    cairo_new_sub_path(cr);
    RoundedRect(cr, -19, -5, 38, 7, 3.5);
    cairo_new_sub_path(cr);
    // cairo_save and cairo_restore do not affect the path, so the rotated legs stay in the path
    // after each restore.
    cairo_save(cr);
    cairo_rotate(cr, 0.35);
    RoundedRect(cr, -1, 3, 7, 17, 3.5);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rotate(cr, -0.35);
    RoundedRect(cr, -6, 3, 7, 17, 3.5);
    cairo_restore(cr);
    // Winding fill makes overlapping head, body, arms and legs fill as one shape. Even-odd would
    // leave the overlaps as holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, ginger);
    cairo_fill(cr);
    cairo_arc(cr, -2.5, -13, 1.2, 0, 2 * kPi);
    cairo_arc(cr, 2.5, -13, 1.2, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 0, -2 + i * 4.5, 1.3, 0, 2 * kPi);
        SetColour(cr, Hex(0xFF4D6D));
        cairo_fill(cr);
    }
}

// The order here fixes each kind's picture. Gingerbread, at index 7, is also what out-of-range
// kinds draw.
const TilePictures kCookies = {ChocolateChip,   HeartBiscuit, StarBiscuit, SquareBiscuit,
                               ChocolateFinger, JamFlower,    MoonBiscuit, Gingerbread};

} // namespace

void DrawCookies(cairo_t* cr, int kind, double) {
    DrawPicture(cr, kCookies, kind);
}

} // namespace datagen
