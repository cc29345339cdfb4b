#include "TileArt.h"

#include <cmath>

namespace datagen {

namespace {

constexpr double Rx = 15.5, Ry = 20;

void EggBody(cairo_t* cr, Rgb colour) {
    DropShadow(cr, 0, 19, 14, 3.5, 0.55);
    EggPath(cr, Rx, Ry);
    FillShaded(cr, colour, 0, 2, 21);
}

void EggShine(cairo_t* cr) {
    Highlight(cr, -6, -8, 3.5, 6, 0.6);
}

// Painted decorations are clipped to the shell.
void BeginPaint(cairo_t* cr) {
    cairo_save(cr);
    EggPath(cr, Rx - 0.6, Ry - 0.6);
    cairo_clip(cr);
}
void EndPaint(cairo_t* cr) {
    cairo_restore(cr);
}

void HeartEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xE53945));
    BeginPaint(cr);
    cairo_translate(cr, 0, 3);
    HeartPath(cr, 8);
    FillOutlined(cr, Hex(0xFFF3E0), Hex(0xB71C2C), 1.0);
    for (int i = -2; i <= 2; ++i) {
        cairo_arc(cr, i * 6.5, -11, 1.5, 0, 2 * Pi);
        SetColour(cr, Hex(0xFFF3E0));
        cairo_fill(cr);
    }
    EndPaint(cr);
    EggShine(cr);
}

void ZigzagEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xFF8A1F));
    BeginPaint(cr);
    for (double y : {-6.0, 6.0}) {
        cairo_move_to(cr, -18, y);
        for (int i = 0; i < 10; ++i) {
            cairo_line_to(cr, -18 + (i + 0.5) * 4, y + ((i % 2 == 0) ? -3.5 : 3.5));
        }
        SetColour(cr, Hex(0xFFF6D5));
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    EndPaint(cr);
    EggShine(cr);
}

void SunEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xFFD83D));
    BeginPaint(cr);
    cairo_translate(cr, 0, 3);
    StarPath(cr, 8, 9.5, 5, 0);
    FillOutlined(cr, Hex(0xFF9800), Hex(0xD9700A), 0.8);
    cairo_arc(cr, 0, 0, 4, 0, 2 * Pi);
    SetColour(cr, Hex(0xFFF7C2));
    cairo_fill(cr);
    EndPaint(cr);
    EggShine(cr);
}

void StripeEgg(cairo_t* cr) {
    EggBody(cr, Hex(0x43B54A));
    BeginPaint(cr);
    for (int i = 0; i < 4; ++i) {
        double y = -12 + i * 8.5;
        cairo_rectangle(cr, -20, y, 40, 3.2);
    }
    SetColour(cr, Hex(0xE8FFD9), 0.95);
    cairo_fill(cr);
    EndPaint(cr);
    EggShine(cr);
}

void DotEgg(cairo_t* cr) {
    EggBody(cr, Hex(0x3C7BF0));
    BeginPaint(cr);
    for (int row = 0; row < 5; ++row) {
        for (int col = -2; col <= 2; ++col) {
            double x = col * 7 + (row % 2) * 3.5;
            double y = -14 + row * 7.5;
            cairo_arc(cr, x, y, 1.9, 0, 2 * Pi);
        }
    }
    SetColour(cr, Hex(0xFFFFFF), 0.95);
    cairo_fill(cr);
    EndPaint(cr);
    EggShine(cr);
}

void WaveEgg(cairo_t* cr) {
    EggBody(cr, Hex(0x9B4DDB));
    BeginPaint(cr);
    for (double y : {-9.0, 1.0, 11.0}) {
        cairo_move_to(cr, -18, y);
        for (int i = 0; i <= 36; ++i) {
            double x = -18 + i;
            cairo_line_to(cr, x, y + 2.6 * std::sin(x * 0.55));
        }
        SetColour(cr, Hex(0xFFD6F5));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    EndPaint(cr);
    EggShine(cr);
}

void Flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
    for (int i = 0; i < 5; ++i) {
        double a = 2 * Pi * i / 5 - Pi / 2;
        cairo_arc(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, 0, 2 * Pi);
        SetColour(cr, petal);
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * Pi);
    SetColour(cr, Hex(0xFFC83D));
    cairo_fill(cr);
}

// A white egg covered in pink blossoms.
void FlowerEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xF4F1FA));
    BeginPaint(cr);
    const Rgb pink = Hex(0xE8457F);
    Flower(cr, -5, -9, 4.2, pink);
    Flower(cr, 7, 3, 4.6, pink);
    Flower(cr, -6, 12, 4.2, pink);
    Flower(cr, 9, -13, 2.8, pink);
    EndPaint(cr);
    EggShine(cr);
}

void GoldEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xF2C230));
    BeginPaint(cr);
    StarPath(cr, 5, 7, 3, 0);
    SetColour(cr, Hex(0xFFF6C8), 0.9);
    cairo_fill(cr);
    EndPaint(cr);
    EggShine(cr);
}

// Eggs of the second set are different kinds of egg, each with its own outline.
void FriedEgg(cairo_t* cr) {
    DropShadow(cr, 1, 3, 21, 19, 0.5);
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 36; ++i) {
        double a = 2 * Pi * i / 36;
        double r = 18.5 + 2.2 * std::sin(3 * a) + 1.2 * std::sin(5 * a + 1);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a) * 0.92);
    }
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xFBFBF5), 0, 0, 22);
    cairo_arc(cr, 2, 1, 8, 0, 2 * Pi);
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
    cairo_translate(cr, 0, 14);
    cairo_scale(cr, 1, 0.42);
    cairo_arc(cr, 0, 0, 18, 0, 2 * Pi);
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

void DragonEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xD62F2F));
    BeginPaint(cr);
    for (int row = 0; row < 6; ++row) {
        for (int col = -3; col <= 3; ++col) {
            double x = col * 6 + (row % 2) * 3;
            double y = -16 + row * 6.5;
            cairo_arc(cr, x, y, 3.4, 0.1 * Pi, 0.9 * Pi);
            SetColour(cr, Hex(0x7F1010), 0.8);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        }
    }
    EndPaint(cr);
    EggShine(cr);
}

void DinoEgg(cairo_t* cr) {
    EggBody(cr, Hex(0x7BC950));
    BeginPaint(cr);
    const double spots[][3] = {{-7, -9, 3.5},  {6, -4, 4.5},  {-5, 6, 4},  {7, 12, 3},
                               {-11, 13, 2.5}, {1, -15, 2.2}, {11, 2, 2.2}};
    for (const auto& s : spots) {
        cairo_arc(cr, s[0], s[1], s[2], 0, 2 * Pi);
        SetColour(cr, Hex(0x2E6B1E), 0.85);
        cairo_fill(cr);
    }
    EndPaint(cr);
    EggShine(cr);
}

void RobinEgg(cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 0.88, 0.92);
    EggBody(cr, Hex(0x4FC3E8));
    BeginPaint(cr);
    for (int i = 0; i < 22; ++i) {
        double a = i * 2.39996;
        double r = 3 + std::fmod(i * 4.7, 15.0);
        cairo_arc(cr, r * std::cos(a) * 0.8, r * std::sin(a), 0.9 + (i % 3) * 0.35, 0, 2 * Pi);
        SetColour(cr, Hex(0x1D5F7A), 0.7);
        cairo_fill(cr);
    }
    EndPaint(cr);
    EggShine(cr);
    cairo_restore(cr);
}

void FoilEgg(cairo_t* cr) {
    const Rgb foil = Hex(0x8E44E0);
    DropShadow(cr, 0, 19, 14, 3.5, 0.55);
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    EggPath(cr, Rx, Ry - 2);
    FillShaded(cr, foil, 0, 2, 20);
    // Crinkles of the wrapper.
    for (int i = 0; i < 6; ++i) {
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
    cairo_line_to(cr, -7, -22);
    cairo_line_to(cr, 7, -22);
    cairo_line_to(cr, 3, -15);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF2C230), 0, -18, 8);
    Highlight(cr, -6, -5, 3, 6, 0.75);
}

void ShinyGoldEgg(cairo_t* cr) {
    EggBody(cr, Hex(0xF5C842));
    cairo_save(cr);
    EggPath(cr, Rx - 3, Ry - 3);
    SetColour(cr, Hex(0xFFF2B0), 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    Highlight(cr, -6, -8, 4, 7, 0.8);
    Sparkle(cr, 7, 5, 5, 0.9);
}

// A chick peeping out of its broken shell.
void HatchingEgg(cairo_t* cr) {
    DropShadow(cr, 0, 19, 14, 3.5, 0.5);
    cairo_arc(cr, 0, -4, 10, 0, 2 * Pi);
    FillShaded(cr, Hex(0xFFE04A), 0, -4, 10);
    cairo_arc(cr, -3.5, -6, 1.4, 0, 2 * Pi);
    cairo_arc(cr, 3.5, -6, 1.4, 0, 2 * Pi);
    SetColour(cr, Hex(0x2A1A10));
    cairo_fill(cr);
    PolygonPath(cr, {{-2.5, -2.5}, {2.5, -2.5}, {0, 0.5}});
    SetColour(cr, Hex(0xFF8A1F));
    cairo_fill(cr);
    cairo_move_to(cr, -15, 2);
    for (int i = 0; i <= 10; ++i) {
        cairo_line_to(cr, -15 + i * 3, (i % 2 == 0) ? 2 : -3);
    }
    cairo_curve_to(cr, 15, 12, 9, 20, 0, 20);
    cairo_curve_to(cr, -9, 20, -15, 12, -15, 2);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF6F1E6), 0, 8, 16);
}

} // namespace

void DrawEggs1(cairo_t* cr, int kind, double) {
    switch (kind) {
    case 0:
        HeartEgg(cr);
        break;
    case 1:
        ZigzagEgg(cr);
        break;
    case 2:
        SunEgg(cr);
        break;
    case 3:
        StripeEgg(cr);
        break;
    case 4:
        DotEgg(cr);
        break;
    case 5:
        WaveEgg(cr);
        break;
    case 6:
        FlowerEgg(cr);
        break;
    default:
        GoldEgg(cr);
        break;
    }
}

void DrawEggs2(cairo_t* cr, int kind, double) {
    switch (kind) {
    case 0:
        FriedEgg(cr);
        break;
    case 1:
        NestEgg(cr);
        break;
    case 2:
        DragonEgg(cr);
        break;
    case 3:
        DinoEgg(cr);
        break;
    case 4:
        RobinEgg(cr);
        break;
    case 5:
        FoilEgg(cr);
        break;
    case 6:
        ShinyGoldEgg(cr);
        break;
    default:
        HatchingEgg(cr);
        break;
    }
}

} // namespace datagen
