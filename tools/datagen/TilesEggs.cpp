/*
 * Draws sixteen egg pictures with cairo, eight per set, each one a function that paints an egg
 * around the origin of the current transform. Most of them go through PaintedShell, which fills
 * the shared shell outline and then runs a decoration function inside a clip that BeginPaint sets
 * up and EndPaint removes. Pose functions apply their own translate, rotate and scale inside
 * cairo_save/cairo_restore pairs before calling PaintedShell, so the decoration follows the
 * shell's pose. The two tables at the end fix each picture's index, and DrawEggs1 and DrawEggs2
 * pass the requested kind to DrawPicture.
 */
#include "TileArt.h"

#include <cmath>

namespace datagen {

namespace {

// Radii handed to EggPath for the full shell; FlowerEgg also builds its broken half-shell from
// them, spanning x from -15.5 to 15.5 and reaching down to y=20.
constexpr double kRx = 15.5, kRy = 20;

// Callers that scale the shell call this before their cairo_restore, so the shine takes the same
// transform.
void EggShine(cairo_t* cr) {
    Highlight(cr, -6, -8, 3.5, 6, 0.6);
}

// Painted decorations are clipped to the shell.
void BeginPaint(cairo_t* cr) {
    // This save is what lets decorations move the origin freely: EndPaint's restore undoes both
    // the clip and any transform a decoration set, so the two calls must always come as a pair.
    cairo_save(cr);
    // The clip outline is inset by 0.6 on each radius, so bands that run past the shell, such as
    // the 40-wide stripes, are trimmed just inside its edge.
    EggPath(cr, kRx - 0.6, kRy - 0.6);
    cairo_clip(cr);
}
void EndPaint(cairo_t* cr) {
    cairo_restore(cr);
}

// Eggs of the first set share their shell but each stands in its own pose
// (upright, lying, in a cup, slender, as a pair, with a bow, cracked open),
// so no two of them share an outline. Decorations are drawn in the shell's
// own upright frame and clipped to it.
using Decoration = void (*)(cairo_t* cr);

// The decoration runs in the same transform as the shell; a null paint leaves the shell plain and
// sets no clip.
void PaintedShell(cairo_t* cr, Rgb colour, Decoration paint) {
    EggPath(cr, kRx, kRy);
    FillShaded(cr, colour, 0, 2, 21);
    if (paint != nullptr) {
        BeginPaint(cr);
        paint(cr);
        EndPaint(cr);
    }
}

// An upright egg standing on its shadow.
void EggBody(cairo_t* cr, Rgb colour, Decoration paint = nullptr) {
    // Drawn before the shell, so the shell covers it.
    DropShadow(cr, 0, 19, 14, 3.5, 0.55);
    PaintedShell(cr, colour, paint);
}

void HeartPattern(cairo_t* cr) {
    // The 3-unit shift is undone by EndPaint's restore, not here.
    cairo_translate(cr, 0, 3);
    HeartPath(cr, 8);
    FillOutlined(cr, Hex(0xFFF3E0), Hex(0xB71C2C), 1.0);
    // Five dots at x = -13, -6.5, 0, 6.5 and 13, which is y=-8 in the shell frame; each is filled
    // on its own, so no line joins them.
    for (int i = -2; i <= 2; ++i) {
        cairo_arc(cr, i * 6.5, -11, 1.5, 0, 2 * kPi);
        SetColour(cr, Hex(0xFFF3E0));
        cairo_fill(cr);
    }
}

void ZigzagPattern(cairo_t* cr) {
    for (double y : {-6.0, 6.0}) {
        cairo_move_to(cr, -18, y);
        for (int i = 0; i < 10; ++i) {
            // Each band has ten segments whose points run from x=-16 to x=20, alternating 3.5
            // above and below the band; the end past the shell's right side at 15.5 is cut by the
            // clip.
            cairo_line_to(cr, -18 + (i + 0.5) * 4, y + ((i % 2 == 0) ? -3.5 : 3.5));
        }
        SetColour(cr, Hex(0xFFF6D5));
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

void SunPattern(cairo_t* cr) {
    cairo_translate(cr, 0, -2);
    StarPath(cr, 8, 9.5, 5, 0);
    FillOutlined(cr, Hex(0xFF9800), Hex(0xD9700A), 0.8);
    cairo_arc(cr, 0, 0, 4, 0, 2 * kPi);
    SetColour(cr, Hex(0xFFF7C2));
    cairo_fill(cr);
}

void StripePattern(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        // Stripe tops at y = -12, -3.5, 5 and 13.5; the four rectangles are separate subpaths and
        // share one fill.
        double y = -12 + i * 8.5;
        cairo_rectangle(cr, -20, y, 40, 3.2);
    }
    SetColour(cr, Hex(0xE8FFD9), 0.95);
    cairo_fill(cr);
}

void DotPattern(cairo_t* cr) {
    for (int row = 0; row < 5; ++row) {
        for (int col = -2; col <= 2; ++col) {
            // Odd rows shift right by half the 7-unit spacing, staggering the 25 dots between
            // y=-14 and y=16.
            double x = col * 7 + (row % 2) * 3.5;
            double y = -14 + row * 7.5;
            cairo_arc(cr, x, y, 2.4, 0, 2 * kPi);
        }
    }
    SetColour(cr, Hex(0xFFFFFF), 0.95);
    cairo_fill(cr);
}

void WavePattern(cairo_t* cr) {
    for (double y : {-9.0, 1.0, 11.0}) {
        cairo_move_to(cr, -18, y);
        for (int i = 0; i <= 36; ++i) {
            double x = -18 + i;
            // 37 points, one per unit of x; the sine's period is 2π/0.55, about 11.4 units, so
            // each line shows about three crests.
            cairo_line_to(cr, x, y + 2.6 * std::sin(x * 0.55));
        }
        SetColour(cr, Hex(0xFFD6F5));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

void Flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
    for (int i = 0; i < 5; ++i) {
        // Petals start straight above the centre and step 72 degrees; the centre disc is filled
        // last so it covers where they meet.
        double a = 2 * kPi * i / 5 - kPi / 2;
        cairo_arc(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, 0, 2 * kPi);
        SetColour(cr, petal);
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * kPi);
    SetColour(cr, Hex(0xFFC83D));
    cairo_fill(cr);
}

void FlowerPattern(cairo_t* cr) {
    const Rgb pink = Hex(0xE8457F);
    Flower(cr, -6, 4, 4.4, pink);
    Flower(cr, 7, 9, 4.6, pink);
    Flower(cr, -3, 15, 3.6, pink);
}

// Upright, as laid.
void HeartEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xE53945), HeartPattern);
    EggShine(cr);
}

// Lying on its side, narrow end to the left.
void ZigzagEgg(cairo_t* cr) {
    DropShadow(cr, 0, 16, 17, 3.5, 0.55);
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    // Turning by -π/2 carries the shell's upper end (y=-20) to the left, to x=-18 after the 0.9
    // scale; the highlight below is placed after the restore, in the untransformed frame.
    cairo_rotate(cr, -kPi / 2);
    cairo_scale(cr, 0.9, 0.9);
    PaintedShell(cr, Hex(0xFF8A1F), ZigzagPattern);
    cairo_restore(cr);
    Highlight(cr, 2, -8, 7, 3, 0.6);
}

// Sitting in an egg cup.
void SunEgg(cairo_t* cr) {
    DropShadow(cr, 0, 20, 11, 2.5, 0.55);
    cairo_save(cr);
    // With the 0.78 scale and the 6-unit lift the shell's bottom lands at -6 + 20*0.78 = 9.6,
    // below the cup rim at y=1; the cup is drawn afterwards and hides that part.
    cairo_translate(cr, 0, -6);
    cairo_scale(cr, 0.78, 0.78);
    PaintedShell(cr, Hex(0xFFD83D), SunPattern);
    EggShine(cr);
    cairo_restore(cr);
    const Rgb cup = Hex(0xF3EEE2);
    // The cup narrows from its rim at y=1 to a stem 6 wide and ends in a foot 20 wide at y=19.
    cairo_move_to(cr, -13, 1);
    cairo_curve_to(cr, -13, 9, -7, 12, -3, 12);
    cairo_line_to(cr, -3, 15);
    cairo_line_to(cr, -10, 19);
    cairo_line_to(cr, 10, 19);
    cairo_line_to(cr, 3, 15);
    cairo_line_to(cr, 3, 12);
    cairo_curve_to(cr, 7, 12, 13, 9, 13, 1);
    cairo_close_path(cr);
    FillShaded(cr, cup, 0, 8, 14);
}

// Slender and tall.
void StripeEgg(cairo_t* cr) {
    DropShadow(cr, 0, 19, 10, 3, 0.55);
    cairo_save(cr);
    // Half-width becomes about 10.5 (15.5*0.68) and half-height 20.8.
    cairo_scale(cr, 0.68, 1.04);
    PaintedShell(cr, Hex(0x43B54A), StripePattern);
    cairo_restore(cr);
    Highlight(cr, -4, -8, 2.5, 6, 0.6);
}

// A pair of small eggs leaning on each other.
void DotEgg(cairo_t* cr) {
    DropShadow(cr, 0, 19, 16, 3.5, 0.55);
    // Each row holds x offset, y offset and tilt in radians; the right egg is drawn first, so the
    // left one overlaps it.
    const double eggs[][3] = {{7.5, -3, 0.25}, {-7.5, 6, -0.2}};
    for (const auto& e : eggs) {
        cairo_save(cr);
        cairo_translate(cr, e[0], e[1]);
        cairo_rotate(cr, e[2]);
        cairo_scale(cr, 0.64, 0.64);
        PaintedShell(cr, Hex(0x3C7BF0), DotPattern);
        EggShine(cr);
        cairo_restore(cr);
    }
}

// Tied with a ribbon bow on top.
void WaveEgg(cairo_t* cr) {
    DropShadow(cr, 0, 19, 13, 3.5, 0.55);
    cairo_save(cr);
    // The shell's top lands at 3 - 20*0.86 = -14.2, so the bow's loops and knot, centred on y=-14,
    // sit on top of it.
    cairo_translate(cr, 0, 3);
    cairo_scale(cr, 0.86, 0.86);
    PaintedShell(cr, Hex(0x9B4DDB), WavePattern);
    EggShine(cr);
    cairo_restore(cr);
    const Rgb ribbon = Hex(0xFFD6F5);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, -14);
        cairo_curve_to(cr, side * 6, -24, side * 16, -21, side * 15, -15);
        cairo_curve_to(cr, side * 14, -10, side * 6, -12, 0, -14);
        cairo_close_path(cr);
        FillOutlined(cr, ribbon, Hex(0x8E3FB0), 1.0);
    }
    cairo_arc(cr, 0, -14, 2.8, 0, 2 * kPi);
    FillOutlined(cr, ribbon, Hex(0x8E3FB0), 1.0);
}

// Cracked open: the lower half of the shell, its broken rim zigzagging.
void FlowerEgg(cairo_t* cr) {
    DropShadow(cr, 0, 19, 16, 3.5, 0.55);
    cairo_save(cr);
    cairo_translate(cr, 0, -4);
    cairo_scale(cr, 1.15, 1.15);
    // The half-shell is traced here rather than with EggPath: a zigzag rim from (-15.5,0) to
    // (15.5,0), then two curves down through (0,20) and back.
    cairo_move_to(cr, -kRx, 0);
    for (int i = 0; i <= 8; ++i) {
        // Nine rim points 3.875 (kRx/4) apart; the odd ones rise to y=-4, giving four teeth.
        cairo_line_to(cr, -kRx + i * kRx / 4, (i % 2 == 0) ? 0 : -4);
    }
    cairo_curve_to(cr, kRx, 0.18 * kRy + 0.56 * kRy, kRx * 0.55, kRy, 0, kRy);
    cairo_curve_to(cr, -kRx * 0.55, kRy, -kRx, 0.18 * kRy + 0.56 * kRy, -kRx, 0);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF4F1FA), 0, 8, 18);
    // The clip is BeginPaint's whole-egg outline, not this broken rim; the flowers are centred
    // between y=4 and y=15.
    BeginPaint(cr);
    FlowerPattern(cr);
    EndPaint(cr);
    cairo_restore(cr);
    Highlight(cr, -9, 4, 2.5, 5, 0.6);
}

void GoldStar(cairo_t* cr) {
    StarPath(cr, 5, 7, 3, 0);
    SetColour(cr, Hex(0xFFF6C8), 0.9);
    cairo_fill(cr);
}

void GoldEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xF2C230), GoldStar);
    EggShine(cr);
}

// Eggs of the second set are different kinds of egg, each with its own outline.
void FriedEgg(cairo_t* cr) {
    DropShadow(cr, 1, 3, 21, 19, 0.5);
    // With no current point after cairo_new_sub_path, the first cairo_line_to acts as a move_to;
    // the last of the 37 points lands on the first, since a reaches 2π.
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 36; ++i) {
        double a = 2 * kPi * i / 36;
        // Two sines of different frequency keep the radius between 15.1 and 21.9; y is then
        // squashed to 0.92.
        double r = 18.5 + 2.2 * std::sin(3 * a) + 1.2 * std::sin(5 * a + 1);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a) * 0.92);
    }
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xFBFBF5), 0, 0, 22);
    cairo_arc(cr, 2, 1, 8, 0, 2 * kPi);
    FillShaded(cr, Hex(0xFFA41B), 2, 1, 8);
    Highlight(cr, -0.5, -2, 3, 2.2, 0.8);
}

void NestEgg(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0, -3);
    cairo_scale(cr, 0.92, 0.92);
    EggBody(cr, Hex(0xB8743D));
    EggShine(cr);
    cairo_restore(cr);
    // Straw nest.
    cairo_save(cr);
    // The arc is built in the squashed frame, an ellipse 36 wide and about 15 tall at y=14;
    // restoring before the fill keeps the outline width unscaled.
    cairo_translate(cr, 0, 14);
    cairo_scale(cr, 1, 0.42);
    cairo_arc(cr, 0, 0, 18, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutlined(cr, Hex(0xC9A24A), Hex(0x7A5A1C), 1.0);
    for (int i = 0; i < 8; ++i) {
        double x = -15 + i * 4.0;
        cairo_move_to(cr, x - 2, 11 + (i % 2) * 2);
        cairo_line_to(cr, x + 4, 16 - (i % 3));
        SetColour(cr, Hex(0x8A6420));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

void DragonScales(cairo_t* cr) {
    for (int row = 0; row < 6; ++row) {
        for (int col = -3; col <= 3; ++col) {
            double x = col * 6 + (row % 2) * 3;
            double y = -16 + row * 6.5;
            // Arcs from 0.1π to 0.9π lie below each centre because cairo's y points down, so each
            // scale is a U-shaped stroke; stroking each arc clears the path, so cairo_arc draws no
            // joining line from the previous scale.
            cairo_arc(cr, x, y, 3.4, 0.1 * kPi, 0.9 * kPi);
            SetColour(cr, Hex(0x7F1010), 0.8);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        }
    }
}

// Horns along both flanks.
void DragonEgg(cairo_t* cr) {
    DropShadow(cr, 0, 19, 14, 3.5, 0.55);
    const Rgb horn = Hex(0xF0D9A8);
    for (const double side : {-1.0, 1.0}) {
        for (const double y : {-9.0, 1.0, 11.0}) {
            // Horns at y=-9 start 12.2 from the centre (15.5*0.85 - 1), the others 14.0; they are
            // drawn before the shell, whose half-width becomes 13.6 after the 0.88 scale, so it
            // covers their bases.
            const double x = side * (kRx * (y < 0 ? 0.85 : 0.97) - 1);
            cairo_move_to(cr, x, y - 3.5);
            cairo_line_to(cr, x + side * 7, y - 1);
            cairo_line_to(cr, x, y + 3.5);
            cairo_close_path(cr);
            FillOutlined(cr, horn, Hex(0x7F1010), 0.9);
        }
    }
    cairo_save(cr);
    cairo_scale(cr, 0.88, 1.0);
    PaintedShell(cr, Hex(0xD62F2F), DragonScales);
    EggShine(cr);
    cairo_restore(cr);
}

void DinoSpots(cairo_t* cr) {
    const double spots[][3] = {{-7, -9, 3.5},  {6, -4, 4.5},  {-5, 6, 4},  {7, 12, 3},
                               {-11, 13, 2.5}, {1, -15, 2.2}, {11, 2, 2.2}};
    for (const auto& spot : spots) {
        cairo_arc(cr, spot[0], spot[1], spot[2], 0, 2 * kPi);
        SetColour(cr, Hex(0x2E6B1E), 0.85);
        cairo_fill(cr);
    }
}

// A big spotted egg lying on its side.
void DinoEgg(cairo_t* cr) {
    DropShadow(cr, 0, 17, 17, 3.5, 0.55);
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    // +π/2 turns the shell's upper end to the right, the opposite of ZigzagEgg.
    cairo_rotate(cr, kPi / 2);
    cairo_scale(cr, 0.95, 0.95);
    PaintedShell(cr, Hex(0x7BC950), DinoSpots);
    cairo_restore(cr);
    Highlight(cr, -3, -6, 7, 3, 0.6);
}

void RobinSpeckles(cairo_t* cr) {
    for (int i = 0; i < 22; ++i) {
        // Each speckle turns about 137.5 degrees from the last, so they scatter rather than line
        // up; the radius stays within 3 to 18, e.g. i=4 gives 18.8 mod 15 = 3.8, radius 6.8.
        double a = i * 2.39996;
        double r = 3 + std::fmod(i * 4.7, 15.0);
        cairo_arc(cr, r * std::cos(a) * 0.8, r * std::sin(a), 0.9 + (i % 3) * 0.35, 0, 2 * kPi);
        SetColour(cr, Hex(0x1D5F7A), 0.7);
        cairo_fill(cr);
    }
}

void RobinEgg(cairo_t* cr) {
    cairo_save(cr);
    // The scale also shrinks the shadow, since EggBody draws it.
    cairo_scale(cr, 0.88, 0.92);
    EggBody(cr, Hex(0x4FC3E8), RobinSpeckles);
    EggShine(cr);
    cairo_restore(cr);
}

void FoilEgg(cairo_t* cr) {
    const Rgb foil = Hex(0x8E44E0);
    DropShadow(cr, 0, 19, 14, 3.5, 0.55);
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    // A shell of half-height 18 moved down 2, so its top at y=-16 is covered by the twisted top
    // drawn later.
    EggPath(cr, kRx, kRy - 2);
    FillShaded(cr, foil, 0, 2, 20);
    // Crinkles of the wrapper.
    for (int i = 0; i < 6; ++i) {
        // The crinkles are not clipped; |x| pulls their ends inward instead, e.g. x=-10 runs from
        // (-10,-11) to (-8,11) in the shifted frame.
        double x = -10 + i * 4;
        cairo_move_to(cr, x, -14 + std::abs(x) * 0.3);
        cairo_line_to(cr, x + 2, 15 - std::abs(x) * 0.4);
        SetColour(cr, Lighter(foil, 0.5), 0.45);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The twisted top.
    cairo_move_to(cr, -3, -15);
    cairo_line_to(cr, -13, -22);
    cairo_line_to(cr, -6, -19);
    cairo_line_to(cr, 0, -22.5);
    cairo_line_to(cr, 6, -19);
    cairo_line_to(cr, 13, -22);
    cairo_line_to(cr, 3, -15);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF2C230), 0, -18, 8);
    Highlight(cr, -6, -5, 3, 6, 0.75);
}

// A jewelled golden egg on a little stand.
void ShinyGoldEgg(cairo_t* cr) {
    DropShadow(cr, 0, 20, 12, 2.5, 0.55);
    cairo_save(cr);
    cairo_translate(cr, 0, -5);
    cairo_scale(cr, 0.8, 0.8);
    EggPath(cr, kRx, kRy);
    FillShaded(cr, Hex(0xF5C842), 0, 2, 21);
    EggPath(cr, kRx - 3, kRy - 3);
    SetColour(cr, Hex(0xFFF2B0), 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Highlight(cr, -6, -8, 4, 7, 0.8);
    Sparkle(cr, 7, 5, 5, 0.9);
    cairo_restore(cr);
    // The stand: a ring holding the egg, a stem and a wide foot.
    cairo_move_to(cr, -8, 9);
    cairo_line_to(cr, 8, 9);
    cairo_line_to(cr, 3, 14);
    cairo_line_to(cr, 3, 16);
    cairo_line_to(cr, 14, 20);
    cairo_line_to(cr, -14, 20);
    cairo_line_to(cr, -3, 16);
    cairo_line_to(cr, -3, 14);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x2E7D6B), 0, 14, 12);
}

// A chick peeping out of its broken shell.
void HatchingEgg(cairo_t* cr) {
    DropShadow(cr, 0, 19, 14, 3.5, 0.5);
    cairo_arc(cr, 0, -4, 10, 0, 2 * kPi);
    FillShaded(cr, Hex(0xFFE04A), 0, -4, 10);
    cairo_arc(cr, -3.5, -6, 1.4, 0, 2 * kPi);
    cairo_arc(cr, 3.5, -6, 1.4, 0, 2 * kPi);
    SetColour(cr, Hex(0x2A1A10));
    cairo_fill(cr);
    PolygonPath(cr, {{-2.5, -2.5}, {2.5, -2.5}, {0, 0.5}});
    SetColour(cr, Hex(0xFF8A1F));
    cairo_fill(cr);
    cairo_move_to(cr, -15, 2);
    // Eleven rim points from x=-15 to x=15, 3 apart, alternating between y=2 and y=-3; the shell
    // is filled last, covering the chick below its rim.
    for (int i = 0; i <= 10; ++i) {
        cairo_line_to(cr, -15 + i * 3, (i % 2 == 0) ? 2 : -3);
    }
    cairo_curve_to(cr, 15, 12, 9, 20, 0, 20);
    cairo_curve_to(cr, -9, 20, -15, 12, -15, 2);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF6F1E6), 0, 8, 16);
}

// A picture's position in its table is the kind number that selects it.
const TilePictures kEggs1 = {HeartEgg, ZigzagEgg, SunEgg,    StripeEgg,
                             DotEgg,   WaveEgg,   FlowerEgg, GoldEgg};

const TilePictures kEggs2 = {FriedEgg, NestEgg, DragonEgg,    DinoEgg,
                             RobinEgg, FoilEgg, ShinyGoldEgg, HatchingEgg};

} // namespace

// The third argument is not used.
void DrawEggs1(cairo_t* cr, int kind, double) {
    DrawPicture(cr, kEggs1, kind);
}

void DrawEggs2(cairo_t* cr, int kind, double) {
    DrawPicture(cr, kEggs2, kind);
}

} // namespace datagen
