// The installer's pictures: the tall welcome picture beside the wizard's
// texts, the wide progress picture and the icon. They go into the package
// folder, not the game folder.
#include "Generators.h"
#include "Output.h"
#include "Paint.h"
#include "TileArt.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace datagen {

namespace {
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

// A 24-bit bottom-up BMP of an opaque drawing.
void WriteBmp(const std::string& name, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::uint32_t rowBytes = (std::uint32_t(w) * 3 + 3) & ~3u;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + rowBytes * std::uint32_t(h));
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, std::uint32_t(w));
    Put32(out, std::uint32_t(h));
    Put16(out, 1);
    Put16(out, 24);
    for (int i = 0; i < 6; ++i) {
        Put32(out, i == 1 ? rowBytes * std::uint32_t(h) : (i == 2 || i == 3) ? 2835 : 0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            out.push_back(std::uint8_t(row[x]));
            out.push_back(std::uint8_t(row[x] >> 8));
            out.push_back(std::uint8_t(row[x] >> 16));
        }
        out.resize(out.size() + (rowBytes - std::uint32_t(w) * 3), 0);
    }
    WriteBytes(name, out);
}

// An icon file with one 32-bit image (straight alpha) and its AND mask.
void WriteIco(const std::string& name, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int size = cairo_image_surface_get_width(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::uint32_t maskStride = ((std::uint32_t(size) + 31) / 32) * 4;
    const std::uint32_t pixels = std::uint32_t(size * size) * 4 + maskStride * std::uint32_t(size);
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, 1);
    out.push_back(std::uint8_t(size));
    out.push_back(std::uint8_t(size));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 40 + pixels);
    Put32(out, 6 + 16);
    Put32(out, 40);
    Put32(out, std::uint32_t(size));
    Put32(out, std::uint32_t(size) * 2);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, pixels);
    for (int i = 0; i < 4; ++i) {
        Put32(out, 0);
    }
    std::vector<std::uint8_t> mask;
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::vector<std::uint8_t> bits(maskStride, 0);
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            for (int shift : {0, 8, 16}) {
                const std::uint32_t v = (p >> shift) & 0xFF;
                out.push_back(
                    a == 0 ? 0 : std::uint8_t(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a)));
            }
            out.push_back(std::uint8_t(a));
            if (a == 0) {
                bits[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
        mask.insert(mask.end(), bits.begin(), bits.end());
    }
    out.insert(out.end(), mask.begin(), mask.end());
    WriteBytes(name, out);
}

void Backdrop(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(p, 0, Hex(0x2C3770));
    AddStop(p, 1, Hex(0x0E1228));
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

const TileDrawer kDrawers[] = {DrawFruits1, DrawCookies, DrawJewels1, DrawEggs1,
                               DrawJewels2, DrawFruits2, DrawEggs2};

void WelcomePicture() {
    const int W = 112, H = 250;
    Surface s = NewCanvas(W, H);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    Backdrop(cr, W, H);
    Glow(cr, W / 2, 60, 90, Hex(0x8090FF), 0.2);
    for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        cairo_translate(cr, i % 2 == 0 ? 36 : 76, 40 + i * 28);
        cairo_scale(cr, 0.8, 0.8);
        kDrawers[i](cr, i, 0);
        cairo_restore(cr);
    }
    WriteBmp("welcome.bmp", s.get());
}

void ProgressPicture() {
    const int W = 490, H = 300;
    Surface s = NewCanvas(W, H);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    Backdrop(cr, W, H);
    Glow(cr, W / 2, 110, 240, Hex(0x8090FF), 0.18);
    GoldTitleText(cr, "ZarvelnikSame", W / 2, 100, 54, 0.14, 0.4);
    UseFont(cr, Face::Sans, 17);
    CentredTextPath(cr, "match, clear and collect", W / 2, 152);
    SetColour(cr, Hex(0xD8DEFF), 0.85);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        cairo_translate(cr, W / 2 + (i - 3) * 60, 230);
        kDrawers[i](cr, i, 0);
        cairo_restore(cr);
    }
    WriteBmp("progress.bmp", s.get());
}

void SetupIcon() {
    const int size = 32;
    Surface s = NewCanvas(size, size);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, 0.62, 0.62);
    DrawJewels1(cr, 2, 0);
    WriteIco("setup.ico", s.get());
}
} // namespace

void GenerateInstallerArt() {
    WelcomePicture();
    ProgressPicture();
    SetupIcon();
}

} // namespace datagen
