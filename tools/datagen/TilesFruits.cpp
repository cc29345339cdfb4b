/*
 * Draws sixteen fruit pictures with cairo, eight per set, each a function that builds its outline
 * around the origin and fills it. The first set shades fruit with FillShaded and Highlight and
 * adds leaves and stems through LeafShape and StemLine. The second gives each shape a vertical
 * gradient and dark outline through CartoonFill, plus a white stroke from Shine. Both sets reach
 * the caller through DrawFruits1 and DrawFruits2, which shrink the drawing before passing the kind
 * to DrawPicture.
 */
#include "TileArt.h"

#include <cmath>

namespace datagen {

namespace {

const Rgb kLeaf = Hex(0x3FA34D);
const Rgb kStem = Hex(0x6B4226);

// The leaf runs from (x,y) out to length along angle in radians: two mirrored curves meet at both
// ends, and the midrib spans 10% to 85% of the length. The save/restore keeps the rotation local.
void LeafShape(cairo_t* cr, double x, double y, double length, double angle, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.35, length * 0.75, -length * 0.3, length, 0);
    cairo_curve_to(cr, length * 0.75, length * 0.3, length * 0.3, length * 0.35, 0, 0);
    cairo_close_path(cr);
    FillOutlined(cr, colour, Darker(colour, 0.45), 0.9);
    cairo_move_to(cr, length * 0.1, 0);
    cairo_line_to(cr, length * 0.85, 0);
    SetColour(cr, Darker(colour, 0.35), 0.8);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void StemLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_move_to(cr, x0, y0);
    // Control points (x0, mid y) and (mid x, y1) make the stem leave its start vertically and
    // reach its end horizontally.
    cairo_curve_to(cr, x0, (y0 + y1) / 2, (x0 + x1) / 2, y1, x1, y1);
    SetColour(cr, kStem);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Apple(cairo_t* cr) {
    const Rgb red = Hex(0xD8262B);
    DropShadow(cr, 0, 18, 15, 3.5, 0.5);
    // The outline starts and ends at the dip at (0,-12); the shallow curve through y=17 between
    // x=4 and x=-4 dents the bottom.
    cairo_move_to(cr, 0, -12);
    cairo_curve_to(cr, 8, -19, 21, -14, 19, 1);
    cairo_curve_to(cr, 18, 13, 10, 20, 4, 18);
    cairo_curve_to(cr, 1, 17, -1, 17, -4, 18);
    cairo_curve_to(cr, -10, 20, -18, 13, -19, 1);
    cairo_curve_to(cr, -21, -14, -8, -19, 0, -12);
    cairo_close_path(cr);
    FillShaded(cr, red, 0, 0, 20);
    Highlight(cr, -8, -6, 4, 6, 0.6);
    // Stem and leaf come after the body so they sit on top; -0.45 rad points the leaf up and to
    // the right.
    StemLine(cr, 0, -11, 2, -20, 2.2);
    LeafShape(cr, 2, -16, 11, -0.45, kLeaf);
}

// Wider than tall and crowned by a sprig of two leaves, so it never takes
// the apple's outline.
void Orange(cairo_t* cr) {
    const Rgb orange = Hex(0xF58216);
    DropShadow(cr, 0, 19, 18, 3.5, 0.5);
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    cairo_scale(cr, 1.0, 0.78);
    // A circle squashed to 0.78: 41 wide, about 32 tall, centred at y=4.
    cairo_arc(cr, 0, 0, 20.5, 0, 2 * kPi);
    cairo_restore(cr);
    FillShaded(cr, orange, 0, 4, 20);
    // Dimpled peel.
    for (int i = 0; i < 26; ++i) {
        // Each dimple turns about 137.5 degrees from the last, with radii from 4 to 17; the
        // farthest reaches 18.7 across and 13.6 down, inside the 20.5 by 16 peel.
        double a = i * 2.39996;
        double r = 4 + std::fmod(i * 5.3, 13.0);
        cairo_arc(cr, r * std::cos(a) * 1.1, 4 + r * std::sin(a) * 0.8, 0.8, 0, 2 * kPi);
        SetColour(cr, Darker(orange, 0.25), 0.45);
        cairo_fill(cr);
    }
    Highlight(cr, -8, -2, 6, 4, 0.55);
    // Leaves at -2.7 and -0.45 rad fan up-left and up-right from one point; the stem is drawn
    // after them.
    LeafShape(cr, 0, -11, 12, -2.7, kLeaf);
    LeafShape(cr, 0, -11, 12, -0.45, kLeaf);
    StemLine(cr, 0, -10, 0, -15, 2.0);
}

void Banana(cairo_t* cr) {
    const Rgb yellow = Hex(0xFFD22E);
    DropShadow(cr, 0, 18, 17, 3.5, 0.45);
    // A plump, curved banana from the top left to the right.
    cairo_move_to(cr, -16, -16);
    cairo_curve_to(cr, -8, -2, 4, 4, 20, 2);
    cairo_curve_to(cr, 22, 8, 18, 16, 12, 17);
    cairo_curve_to(cr, -6, 19, -20, 4, -21, -13);
    cairo_close_path(cr);
    FillShaded(cr, yellow, -2, 4, 21);
    cairo_move_to(cr, -18, -9);
    cairo_curve_to(cr, -12, 6, 0, 13, 16, 11);
    SetColour(cr, Darker(yellow, 0.3), 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Brown tips.
    cairo_arc(cr, -18.5, -15, 2.6, 0, 2 * kPi);
    SetColour(cr, Hex(0x5A3A1A));
    cairo_fill(cr);
    // This fill reuses the brown source set above, since cairo_fill leaves the source unchanged.
    cairo_arc(cr, 16, 15, 1.6, 0, 2 * kPi);
    cairo_fill(cr);
    Highlight(cr, -10, -2, 6, 3, 0.5);
}

void Pear(cairo_t* cr) {
    const Rgb green = Hex(0x8CC63E);
    DropShadow(cr, 0, 19, 14, 3.5, 0.5);
    cairo_move_to(cr, 0, -15);
    // Traced clockwise from the top: a narrow neck down to (±8,-4), then the bulb reaching ±16 and
    // y=20.
    cairo_curve_to(cr, 6, -15, 7, -9, 8, -4);
    cairo_curve_to(cr, 9, 0, 16, 3, 16, 10);
    cairo_curve_to(cr, 16, 17, 9, 20, 0, 20);
    cairo_curve_to(cr, -9, 20, -16, 17, -16, 10);
    cairo_curve_to(cr, -16, 3, -9, 0, -8, -4);
    cairo_curve_to(cr, -7, -9, -6, -15, 0, -15);
    cairo_close_path(cr);
    FillShaded(cr, green, 0, 4, 19);
    Highlight(cr, -6, 4, 4, 7, 0.5);
    StemLine(cr, 0, -14, -3, -21, 2.0);
    LeafShape(cr, -1, -18, 9, -2.6, Hex(0x2F8F3A));
}

void Blueberries(cairo_t* cr) {
    const Rgb blue = Hex(0x3D5BD6);
    DropShadow(cr, 0, 18, 17, 3.5, 0.5);
    // Each row is centre x, centre y and radius; the bottom berry is drawn last and overlaps the
    // two above.
    const double berries[3][3] = {{-8, -6, 10.5}, {9, -3, 10}, {0, 8, 11}};
    for (const auto& b : berries) {
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * kPi);
        FillShaded(cr, blue, b[0], b[1], b[2]);
        Highlight(cr, b[0] - 3.5, b[1] - 4, 3, 2.5, 0.55);
        // The little crown of a blueberry.
        cairo_save(cr);
        cairo_translate(cr, b[0] + 1, b[1] + 1);
        StarPath(cr, 5, 3, 1.2, 0.2);
        SetColour(cr, Darker(blue, 0.55));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void Grapes(cairo_t* cr) {
    const Rgb purple = Hex(0x8E3FB0);
    DropShadow(cr, 0, 19, 12, 3, 0.5);
    const double rows[][2] = {{-8, -9}, {0, -9}, {8, -9}, {-4, -1}, {4, -1},  {-12, -1},
                              {12, -1}, {0, 7},  {-8, 7}, {8, 7},   {-4, 14}, {4, 14}};
    for (const auto& g : rows) {
        // Skips (-12,-1) and (12,-1), leaving ten grapes in rows of 3, 2, 3 and 2; later rows are
        // drawn over earlier ones.
        if (std::abs(g[0]) > 11 && g[1] > -2) {
            continue;
        }
        cairo_arc(cr, g[0], g[1], 5.6, 0, 2 * kPi);
        FillShaded(cr, purple, g[0], g[1], 5.6);
        Highlight(cr, g[0] - 1.8, g[1] - 2, 1.8, 1.5, 0.6);
    }
    StemLine(cr, 0, -14, 3, -21, 2.0);
    LeafShape(cr, 1, -16, 11, -2.8, kLeaf);
}

void DragonFruit(cairo_t* cr) {
    const Rgb magenta = Hex(0xE8288C);
    DropShadow(cr, 0, 19, 14, 3.5, 0.5);
    cairo_save(cr);
    cairo_scale(cr, 0.85, 1.0);
    cairo_arc(cr, 0, 1, 18, 0, 2 * kPi);
    cairo_restore(cr);
    FillShaded(cr, magenta, 0, 1, 18);
    // Green-tipped scales.
    const double scales[][3] = {{-6, -8, -0.5}, {6, -6, 0.5},   {-10, 4, -0.9}, {10, 6, 0.9},
                                {0, 3, 0.0},    {-4, 13, -0.4}, {5, 14, 0.4}};
    for (const auto& s : scales) {
        cairo_save(cr);
        // Each scale gets its own frame at (x, y), turned by the third value, so side scales lean
        // outward; before turning, the tip is at (1.5,-7).
        cairo_translate(cr, s[0], s[1]);
        cairo_rotate(cr, s[2]);
        cairo_move_to(cr, -3.5, 2);
        cairo_curve_to(cr, -2, -2, 0, -5, 1.5, -7);
        cairo_curve_to(cr, 2, -4, 3, -1, 3.5, 2);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0x7CCB3A), Hex(0x3E7D1E), 0.7);
        cairo_restore(cr);
    }
    Highlight(cr, -6, -6, 3.5, 5, 0.45);
}

void StarFruit(cairo_t* cr) {
    const Rgb gold = Hex(0xF5C518);
    DropShadow(cr, 0, 18, 14, 3, 0.5);
    StarPath(cr, 5, 20, 10, 0);
    FillShaded(cr, gold, 0, 0, 20);
    StarPath(cr, 5, 9, 4, 0);
    SetColour(cr, Lighter(gold, 0.5), 0.7);
    cairo_fill(cr);
}

// Flat cartoon fruit with a bold dark outline.
const Rgb kInk = Hex(0x2A1A14);

void CartoonFill(cairo_t* cr, Rgb colour) {
    // The gradient runs in user space from y=-20 to y=20 whatever the shape's size, so a small
    // part near the top, such as the calyx, takes mostly the light end.
    FillGradient(cr, cairo_pattern_create_linear(0, -20, 0, 20),
                 {{0, Lighter(colour, 0.25)}, {1, Darker(colour, 0.2)}},
                 {.colour = kInk, .width = 2.2, .roundJoin = true});
}

void Shine(cairo_t* cr, double x, double y, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    // The stroke runs along the local y axis, so angle swings a downward line of the given length
    // about its start.
    cairo_line_to(cr, 0, length);
    SetColour(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Strawberry(cairo_t* cr) {
    cairo_move_to(cr, 0, 20);
    cairo_curve_to(cr, -10, 16, -19, 3, -17, -6);
    cairo_curve_to(cr, -15, -14, -5, -13, 0, -12);
    cairo_curve_to(cr, 5, -13, 15, -14, 17, -6);
    cairo_curve_to(cr, 19, 3, 10, 16, 0, 20);
    cairo_close_path(cr);
    CartoonFill(cr, Hex(0xE3263A));
    for (int i = 0; i < 11; ++i) {
        // Seed positions come from fixed multiples, e.g. i=3 gives (-10,8) and i=9 gives (-10,14).
        double x = -10 + (i * 7) % 21;
        double y = -5 + (i * 11) % 20;
        // Drops seeds outside a bound that narrows toward the tip: (-10,14) fails since 10 > 14 -
        // 4.9 = 9.1, while (-10,8) stays since 10 ≤ 11.2.
        if (std::abs(x) > 14 - y * 0.35) {
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.8, 1.3);
        cairo_arc(cr, 0, 0, 1.1, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, Hex(0xFFE36B));
        cairo_fill(cr);
    }
    // The green calyx on top.
    cairo_save(cr);
    cairo_translate(cr, 0, -13);
    // Widened 1.25 and flattened to 0.6 around y=-13; filled after the seeds, so the calyx covers
    // the top edge.
    cairo_scale(cr, 1.25, 0.6);
    StarPath(cr, 5, 10, 3.6, kPi);
    cairo_restore(cr);
    CartoonFill(cr, Hex(0x3DB34A));
    Shine(cr, -10, -5, -0.3, 5);
}

void Peach(cairo_t* cr) {
    cairo_move_to(cr, 0, -13);
    cairo_curve_to(cr, 10, -20, 20, -8, 18, 4);
    cairo_curve_to(cr, 16, 15, 8, 19, 0, 19);
    cairo_curve_to(cr, -8, 19, -16, 15, -18, 4);
    cairo_curve_to(cr, -20, -8, -10, -20, 0, -13);
    cairo_close_path(cr);
    CartoonFill(cr, Hex(0xFF9A4D));
    cairo_move_to(cr, 0, -12);
    cairo_curve_to(cr, 6, -3, 5, 8, 1, 17);
    SetColour(cr, Darker(Hex(0xFF9A4D), 0.35));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_arc(cr, -9, 2, 5, 0, 2 * kPi);
    SetColour(cr, Hex(0xFF6F61), 0.45);
    cairo_fill(cr);
    // The leaf shares the top point (0,-13) and is filled last, over the body.
    cairo_move_to(cr, 0, -13);
    cairo_curve_to(cr, 3, -17, 9, -21, 15, -18);
    cairo_curve_to(cr, 11, -13, 5, -12, 0, -13);
    cairo_close_path(cr);
    CartoonFill(cr, Hex(0x49B34F));
    Shine(cr, -11, -6, -0.5, 5);
}

void Lemon(cairo_t* cr) {
    cairo_move_to(cr, -20, 0);
    cairo_curve_to(cr, -17, -2, -15, -14, 0, -14);
    cairo_curve_to(cr, 15, -14, 17, -2, 20, 0);
    cairo_curve_to(cr, 17, 2, 15, 14, 0, 14);
    cairo_curve_to(cr, -15, 14, -17, 2, -20, 0);
    cairo_close_path(cr);
    CartoonFill(cr, Hex(0xFFE03A));
    Shine(cr, -8, -9, -1.2, 8);
}

// A whole brown kiwi behind a cut slice.
void Kiwi(cairo_t* cr) {
    cairo_save(cr);
    // The whole kiwi, an ellipse 28 by about 20 tilted -0.5 rad, comes first, so the slice
    // overlaps it.
    cairo_translate(cr, 6, -8);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 1.0, 0.72);
    cairo_arc(cr, 0, 0, 14, 0, 2 * kPi);
    cairo_restore(cr);
    CartoonFill(cr, Hex(0x8A6A3A));
    // The slice is four circles about (-4,6): skin 14, flesh 11.5, lighter flesh 8.5 and core 3.5,
    // each painted over the last.
    cairo_arc(cr, -4, 6, 14, 0, 2 * kPi);
    CartoonFill(cr, Hex(0x8A6A3A));
    cairo_arc(cr, -4, 6, 11.5, 0, 2 * kPi);
    SetColour(cr, Hex(0x74C442));
    cairo_fill(cr);
    cairo_arc(cr, -4, 6, 8.5, 0, 2 * kPi);
    SetColour(cr, Hex(0x9BDB5E));
    cairo_fill(cr);
    cairo_arc(cr, -4, 6, 3.5, 0, 2 * kPi);
    SetColour(cr, Hex(0xF2F7D8));
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        double a = 2 * kPi * i / 10;
        cairo_save(cr);
        // Ten seeds on a ring of radius 6, each rotated by its own angle so the 1.5 stretch points
        // outward from the core.
        cairo_translate(cr, -4 + 6 * std::cos(a), 6 + 6 * std::sin(a));
        cairo_rotate(cr, a);
        cairo_scale(cr, 1.5, 0.8);
        cairo_arc(cr, 0, 0, 1.0, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, kInk);
        cairo_fill(cr);
    }
}

void Plum(cairo_t* cr) {
    // Taller than round, so it never looks like the peach.
    cairo_save(cr);
    // About 28 wide and 38 tall, centred at y=1 so its top at y=-18 meets the stem.
    cairo_scale(cr, 0.74, 1.0);
    cairo_arc(cr, 0, 1, 19, 0, 2 * kPi);
    cairo_restore(cr);
    CartoonFill(cr, Hex(0x4A6BE0));
    cairo_move_to(cr, 2, -16);
    cairo_curve_to(cr, -3, -5, -3, 8, 1, 18);
    SetColour(cr, Darker(Hex(0x4A6BE0), 0.4));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 1, -17);
    cairo_line_to(cr, 3, -22);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    Shine(cr, -8, -7, -0.2, 7);
}

void Fig(cairo_t* cr) {
    cairo_move_to(cr, 0, -19);
    cairo_curve_to(cr, 4, -19, 4, -12, 8, -8);
    cairo_curve_to(cr, 16, -2, 18, 8, 14, 14);
    cairo_curve_to(cr, 9, 20, -9, 20, -14, 14);
    cairo_curve_to(cr, -18, 8, -16, -2, -8, -8);
    cairo_curve_to(cr, -4, -12, -4, -19, 0, -19);
    cairo_close_path(cr);
    CartoonFill(cr, Hex(0x8B3FA8));
    // The cut shows the pink seeds.
    cairo_save(cr);
    // The cut face is an ellipse 15 by 12 at (2,6); the seven seeds lie on an 8 by 6 ring around
    // the same centre.
    cairo_translate(cr, 2, 6);
    cairo_scale(cr, 1.0, 0.8);
    cairo_arc(cr, 0, 0, 7.5, 0, 2 * kPi);
    cairo_restore(cr);
    CartoonFill(cr, Hex(0xF58AB0));
    for (int i = 0; i < 7; ++i) {
        double a = 2 * kPi * i / 7;
        cairo_arc(cr, 2 + 4 * std::cos(a), 6 + 3 * std::sin(a), 0.9, 0, 2 * kPi);
        SetColour(cr, Hex(0xFFF1C4));
        cairo_fill(cr);
    }
    Shine(cr, -9, -4, -0.3, 5);
}

void Coconut(cairo_t* cr) {
    cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
    CartoonFill(cr, Hex(0x7A4B26));
    cairo_arc(cr, 0, 0, 14, 0, 2 * kPi);
    CartoonFill(cr, Hex(0xFBF6EA));
    cairo_arc(cr, 0, 0, 6, 0, 2 * kPi);
    SetColour(cr, Hex(0xE3E9F0));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Three eyes starting straight up, 120 degrees apart; at radius 16.5 they sit on the brown
        // band between the flesh (14) and the edge (19).
        double a = -kPi / 2 + 2 * kPi * i / 3;
        cairo_arc(cr, 16.5 * std::cos(a), 16.5 * std::sin(a), 1.3, 0, 2 * kPi);
        SetColour(cr, kInk);
        cairo_fill(cr);
    }
}

// A slice of water melon: green rind, red flesh, dark seeds.
void Melon(cairo_t* cr) {
    // From 0 to π cairo sweeps through positive y, so this is the half circle below y=-8;
    // cairo_close_path adds the flat cut along y=-8.
    cairo_arc(cr, 0, -8, 20, 0, kPi);
    cairo_close_path(cr);
    CartoonFill(cr, Hex(0x2F9E44));
    cairo_arc(cr, 0, -8, 16, 0, kPi);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFF5A6E));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Five seeds from x=-9 to x=9, alternating between y=-1 and y=3.
        cairo_arc(cr, -9 + i * 4.5, -1 + (i % 2) * 4, 1.2, 0, 2 * kPi);
        SetColour(cr, kInk);
        cairo_fill(cr);
    }
}

const TilePictures kFruits1 = {Apple,       Orange, Banana,      Pear,
                               Blueberries, Grapes, DragonFruit, StarFruit};

const TilePictures kFruits2 = {Strawberry, Peach, Lemon, Kiwi, Plum, Fig, Melon, Coconut};

} // namespace

void DrawFruits1(cairo_t* cr, int kind, double) {
    // Fruit hops, so it is drawn a little smaller to stay inside its cell.
    cairo_scale(cr, 0.93, 0.93);
    DrawPicture(cr, kFruits1, kind);
}

void DrawFruits2(cairo_t* cr, int kind, double) {
    cairo_scale(cr, 0.93, 0.93);
    DrawPicture(cr, kFruits2, kind);
}

} // namespace datagen
