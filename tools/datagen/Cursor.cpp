#include "Generators.h"
#include "Output.h"
#include "Paint.h"

#include <cstdint>
#include <vector>

namespace datagen {

namespace {

constexpr int kSize = 32;
constexpr int kHotX = 1, kHotY = 1; // the arrow's tip

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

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
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 14, 24);
    AddStop(p, 0, Hex(0xFFF8D8));
    AddStop(p, 1, Hex(0xF2B93A));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Hex(0x1A1030));
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return s;
}

} // namespace

// A cursor file: the icon directory of type 2 with the hotspot, then one 32-bit
// bitmap with straight (not premultiplied) alpha, bottom-up, and its AND mask.
void GenerateCursor() {
    Surface s = DrawPointer();
    cairo_surface_flush(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());

    const std::uint32_t maskStride = 4; // 32 pixels at 1 bit, padded to 4 bytes
    const std::uint32_t imageBytes = 40 + kSize * kSize * 4 + kSize * maskStride;
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 2); // cursor
    Put16(out, 1); // one image
    out.push_back(kSize);
    out.push_back(kSize);
    out.push_back(0); // no palette
    out.push_back(0);
    Put16(out, kHotX);
    Put16(out, kHotY);
    Put32(out, imageBytes);
    Put32(out, 6 + 16);

    Put32(out, 40);
    Put32(out, kSize);
    Put32(out, kSize * 2); // colour rows and mask rows
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, kSize * kSize * 4 + kSize * maskStride);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);

    std::vector<std::uint8_t> mask;
    for (int y = kSize - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t bits[4] = {0, 0, 0, 0};
        for (int x = 0; x < kSize; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            auto straight = [&](int shift) {
                const std::uint32_t v = (p >> shift) & 0xFF;
                return a == 0 ? std::uint8_t(0)
                              : std::uint8_t(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
            };
            out.push_back(straight(0));
            out.push_back(straight(8));
            out.push_back(straight(16));
            out.push_back(std::uint8_t(a));
            if (a == 0) {
                bits[x / 8] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
        mask.insert(mask.end(), bits, bits + 4);
    }
    out.insert(out.end(), mask.begin(), mask.end());
    WriteBytes("cursor.cur", out);
}

} // namespace datagen
