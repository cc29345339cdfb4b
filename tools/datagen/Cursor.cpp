#include "Generators.h"
#include "Output.h"
#include "Paint.h"

namespace datagen {

namespace {

constexpr int kSize = 32;
constexpr int kHotX = 1, kHotY = 1; // the arrow's tip

Surface DrawPointer() {
    Surface s = NewCanvas(kSize, kSize);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    auto arrow = [&](double dx, double dy) {
        cairo_new_path(cr);
        // The tip sits on the middle of the hotspot pixel.
        cairo_move_to(cr, kHotX + 0.5 + dx, kHotY + 0.5 + dy);
        cairo_line_to(cr, kHotX + 0.5 + dx, 22 + dy);
        cairo_line_to(cr, 6.5 + dx, 17.5 + dy);
        cairo_line_to(cr, 10 + dx, 25.5 + dy);
        cairo_line_to(cr, 13.5 + dx, 24 + dy);
        cairo_line_to(cr, 10 + dx, 16 + dy);
        cairo_line_to(cr, 16.5 + dx, 16 + dy);
        cairo_close_path(cr);
    };
    // Soft shadow, then the golden arrow with a dark rim.
    arrow(1.5, 1.5);
    SetColour(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    arrow(0, 0);
    FillGradient(cr, cairo_pattern_create_linear(0, 0, 14, 24),
                 {{0, Hex(0xFFF8D8)}, {1, Hex(0xF2B93A)}},
                 {.colour = Hex(0x1A1030), .width = 1.3, .roundJoin = true});
    return s;
}

} // namespace

void GenerateCursor() {
    WriteCursor("cursor.cur", DrawPointer().get(), kHotX, kHotY);
}

} // namespace datagen
