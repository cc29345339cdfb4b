/*
 * Draws two sets of jewel pictures whose look changes with the phase argument: faceted cut stones
 * and cabochons in gold settings. DrawJewels1 takes an outline from Girdle and passes it to
 * FacetedGem, which shades one facet per outline edge around an inner table, shifting the shading
 * with phase. DrawJewels2 traces a cabochon outline twice through CabochonOutline, full-size for
 * the bezel and at 0.78 for the domed stone, and slides the highlight with phase. Colours come
 * from eight-entry tables indexed by kind & 7.
 */
#include "TileArt.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// Light comes from the top left.
const double kLightX = -0.6, kLightY = -0.8;

// dy is added after scaling, so it is not itself scaled.
Points Scaled(const Points& points, double k, double dy = 0) {
    Points out;
    for (auto [x, y] : points) {
        out.emplace_back(x * k, y * k + dy);
    }
    return out;
}

// A cut stone: a flat table in the middle and one facet between each edge of
// the girdle and the matching edge of the table, each lit by its slope.
void FacetedGem(cairo_t* cr, const Points& girdle, Rgb colour, double phase) {
    DropShadow(cr, 1, 3, 21, 20, 0.55);
    // The table has the same point count as the girdle, so facet i joins girdle edge i to table
    // edge i.
    const Points table = Scaled(girdle, 0.52, -1.0);
    const std::size_t n = girdle.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto [ax, ay] = girdle[i];
        const auto [bx, by] = girdle[(i + 1) % n];
        const auto [cx, cy] = table[(i + 1) % n];
        const auto [dx, dy] = table[i];
        // Outward normal of the edge decides how much light the facet catches.
        double mx = (ax + bx) / 2, my = (ay + by) / 2;
        // The direction from the origin to the edge's midpoint serves as the facet's normal; the
        // length check keeps a midpoint at the origin from dividing by zero.
        double len = std::hypot(mx, my);
        double nx = len > 0 ? mx / len : 0, ny = len > 0 ? my / len : 0;
        double light = -(nx * kLightX + ny * kLightY); // 1 facing the light
        // The light wanders a little over the loop, so a highlighted gem glitters.
        light += 0.35 * std::sin(2 * kPi * phase + std::atan2(ny, nx));
        // With the wobble, light can reach 1.35 in size, so min caps the shift at 0.5 lighter or
        // 0.55 darker.
        Rgb facet = light > 0 ? Lighter(colour, 0.5 * std::min(1.0, light))
                              : Darker(colour, 0.55 * std::min(1.0, -light));
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, dx, dy);
        cairo_close_path(cr);
        SetColour(cr, facet);
        // fill_preserve keeps the quad for the edge stroke that follows.
        cairo_fill_preserve(cr);
        SetColour(cr, Lighter(colour, 0.3), 0.5);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    // The table covers the facets' inner edges, and the girdle outline is stroked last around
    // everything.
    PolygonPath(cr, table);
    FillGradient(
        cr, cairo_pattern_create_linear(-10, -12, 10, 10),
        {{0, Lighter(colour, 0.55)}, {0.5, Lighter(colour, 0.1)}, {1, Darker(colour, 0.2)}},
        {.colour = Lighter(colour, 0.6), .alpha = 0.6, .width = 0.7});
    PolygonPath(cr, girdle);
    SetColour(cr, Darker(colour, 0.65));
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

Points Ellipse(int steps, double rx, double ry) {
    Points p;
    for (int i = 0; i < steps; ++i) {
        double a = 2 * kPi * i / steps - kPi / 2;
        p.emplace_back(rx * std::cos(a), ry * std::sin(a));
    }
    return p;
}

Points Girdle(int kind) {
    switch (kind) {
    case 0:
        return Ellipse(12, 20, 20); // round brilliant
    case 1:
        return {{-8, -21}, {8, -21}, {13, -16}, {13, 16},
                {8, 21},   {-8, 21}, {-13, 16}, {-13, -16}}; // tall emerald cut
    case 2:
        return {{0, -20}, {4, -17}, {20, 13}, {18, 18}, {-18, 18}, {-20, 13}, {-4, -17}};
    case 3:
        return {{0, -21}, {16, 0}, {0, 21}, {-16, 0}}; // kite
    case 4:
        return {{-21, 0}, {-12, -13}, {12, -13}, {21, 0}, {12, 13}, {-12, 13}}; // flat hexagon
    case 5: {                                                                   // pear drop
        Points p;
        for (int i = 0; i < 14; ++i) {
            double t = 2 * kPi * i / 14;
            // sin(t/2) stays within 0..1, so the width factor runs from 0.55 near the top to 1
            // near the bottom; t=π/2 gives x = 15*0.868*1.25 ≈ 16.3.
            double x = 15 * std::sin(t) * (0.55 + 0.45 * std::sin(t / 2));
            double y = -20 * std::cos(t);
            p.emplace_back(x * 1.25, y * 0.98 + 1);
        }
        return p;
    }
    case 6: { // heart cut
        Points p;
        for (int i = 0; i < 16; ++i) {
            double t = 2 * kPi * i / 16;
            double x = 16 * std::pow(std::sin(t), 3);
            double y =
                -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
            p.emplace_back(x * 1.22, y * 1.22 - 2);
        }
        return p;
    }
    default:
        // Any kind outside 0 to 6 gets an octagon.
        return RegularPolygon(8, 20, kPi / 8);
    }
}

const Rgb kCutColours[] = {Hex(0xE0163B), Hex(0x1DB954), Hex(0xFFC61A), Hex(0x2F6BFF),
                           Hex(0xA64DFF), Hex(0xFF7A1A), Hex(0xB8F2FF), Hex(0xF5F5F5)};

// Polished cabochons in a gold setting.
const Rgb kGold = Hex(0xE8B830);

void Bezel(cairo_t* cr) {
    FillGradient(cr, cairo_pattern_create_linear(-20, -20, 20, 20),
                 {{0, Lighter(kGold, 0.55)}, {0.5, kGold}, {1, Darker(kGold, 0.5)}},
                 {.colour = Darker(kGold, 0.65), .width = 1.0});
}

void Dome(cairo_t* cr, Rgb colour, double r) {
    // The bright centre sits up and left, at (-0.3r, -0.35r), and the gradient ends at 1.1r.
    FillGradient(cr, cairo_pattern_create_radial(-r * 0.3, -r * 0.35, r * 0.1, 0, 0, r * 1.1),
                 {{0, Lighter(colour, 0.55)}, {0.5, colour}, {1, Darker(colour, 0.6)}},
                 {.colour = Darker(colour, 0.7), .alpha = 0.9, .width = 0.8});
}

// The same outline at two sizes: the bezel and the stone.
void CabochonOutline(cairo_t* cr, int kind, double k) {
    switch (kind) {
    case 0:
        StarPath(cr, 5, 21 * k, 10 * k, 0);
        break;
    case 1: // an oval lying on its side
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.7);
        cairo_arc(cr, 0, 0, 21 * k, 0, 2 * kPi);
        cairo_restore(cr);
        break;
    case 2:
        RoundedRect(cr, -18 * k, -18 * k, 36 * k, 36 * k, 7 * k);
        break;
    case 3:
        cairo_move_to(cr, 0, -21 * k);
        cairo_curve_to(cr, 8 * k, -9 * k, 16 * k, -2 * k, 16 * k, 6 * k);
        cairo_arc(cr, 0, 6 * k, 16 * k, 0, kPi);
        cairo_curve_to(cr, -16 * k, -2 * k, -8 * k, -9 * k, 0, -21 * k);
        cairo_close_path(cr);
        break;
    case 4:
        HeartPath(cr, 20 * k);
        break;
    case 5:
        PolygonPath(cr, RegularPolygon(3, 22 * k, 0));
        break;
    case 6:
        for (int i = 0; i < 4; ++i) {
            // Four circles of radius 10k, 9k out on the diagonals, overlap; the winding rule fills
            // the overlaps as one shape, and the rule stays set on cr afterwards.
            double a = kPi / 2 * i + kPi / 4;
            cairo_new_sub_path(cr);
            cairo_arc(cr, 9 * k * std::cos(a), 9 * k * std::sin(a), 10 * k, 0, 2 * kPi);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    default:
        PolygonPath(cr, RegularPolygon(4, 21 * k, 0));
        break;
    }
}

const Rgb kStoneColours[] = {Hex(0xFF9F1C), Hex(0xF2E6FF), Hex(0x2BB673), Hex(0x2A8CFF),
                             Hex(0xFF3D6E), Hex(0x9B5DE5), Hex(0x00C2C7), Hex(0xFFFFFF)};

} // namespace

void DrawJewels1(cairo_t* cr, int kind, double phase) {
    FacetedGem(cr, Girdle(kind), kCutColours[kind & 7], phase);
}

void DrawJewels2(cairo_t* cr, int kind, double phase) {
    DropShadow(cr, 1, 3, 21, 20, 0.55);
    // Kind 5 is moved down 3, its highlight a further 4; the last translate undoes the shift.
    const double shift = kind == 5 ? 3 : 0;
    cairo_translate(cr, 0, shift);
    CabochonOutline(cr, kind, 1.0);
    Bezel(cr);
    // Clears any path left after the bezel before the stone outline is traced.
    cairo_new_path(cr);
    CabochonOutline(cr, kind, 0.78);
    Dome(cr, kStoneColours[kind & 7], 18);
    // The window highlight slides a little as the stone turns to the light.
    const double dx = 2.0 * std::sin(2 * kPi * phase);
    Highlight(cr, -5 + dx, -7 + (kind == 5 ? 4 : 0), 5, 3, 0.75);
    cairo_translate(cr, 0, -shift);
}

} // namespace datagen
