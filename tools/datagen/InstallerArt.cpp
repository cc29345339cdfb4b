// The installer's pictures: the tall welcome picture beside the wizard's
// texts, the wide progress picture and the icon; and the game's own icon for
// the desktop's menus. They go into the package folder, not the game folder.
#include "Generators.h"
#include "Output.h"
#include "Paint.h"
#include "TileArt.h"

#include <cairo-svg.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace datagen {

namespace {

void Backdrop(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillGradient(cr, cairo_pattern_create_linear(0, 0, 0, h),
                 {{0, Hex(0x2C3770)}, {1, Hex(0x0E1228)}});
}

// A picture on the backdrop with a soft light behind its top part, centred
// across and `glowY` from the top.
struct Light {
    double glowY, radius, alpha;
};
template <typename Draw>
void BackdropPicture(const std::string& name, int w, int h, Light light, Draw draw) {
    Surface s = NewCanvas(w, h);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    Backdrop(cr, w, h);
    Glow(cr, w / 2, light.glowY, light.radius, Hex(0x8090FF), light.alpha);
    draw(cr);
    WriteBmp(name, s.get());
}

// Tall, beside the wizard's texts: the sample tiles in two staggered columns.
void WelcomePicture() {
    BackdropPicture("welcome.bmp", 112, 250, {60, 90, 0.2}, [](cairo_t* cr) {
        for (int i = 0; i < kSampleTiles; ++i) {
            DrawSampleTile(cr, i, i % 2 == 0 ? 36 : 76, 40 + i * 28, 0.8);
        }
    });
}

// Wide: the name and the tagline over a row of sample tiles.
void ProgressPicture() {
    const int W = 490;
    BackdropPicture("progress.bmp", W, 300, {110, 240, 0.18}, [](cairo_t* cr) {
        NameAndTagline(cr, W / 2, 100, 54, 152, 17);
        for (int i = 0; i < kSampleTiles; ++i) {
            DrawSampleTile(cr, i, W / 2 + (i - 3) * 60, 230, 1.0);
        }
    });
}

void SetupIcon() {
    const int size = 32;
    Surface s = NewCanvas(size, size);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, 0.62, 0.62);
    DrawJewels1(cr, 2, 0);
    WriteIcon("setup.ico", s.get());
}

// The game's icon on a canvas of 256 units: a rounded board holding a group
// of three tiles of one kind (the one about to go) beside a tile of another.
void DrawGameIcon(cairo_t* cr) {
    RoundedRect(cr, 16, 16, 224, 224, 44);
    FillGradient(cr, cairo_pattern_create_linear(0, 16, 0, 240),
                 {{0, Hex(0x3A4A94)}, {1, Hex(0x121836)}}, {Hex(0x0A0D1E), 1.0, 6});
    cairo_save(cr);
    RoundedRect(cr, 16, 16, 224, 224, 44);
    cairo_clip(cr);
    Glow(cr, 100, 96, 110, Hex(0x8090FF), 0.22);
    cairo_restore(cr);
    // The group, lit as the game lights the group under the pointer.
    Glow(cr, 96, 128, 96, Hex(0xFFE9A0), 0.35);
    const double scale = 2.05;
    cairo_save(cr);
    for (auto [x, y] : {std::pair{80.0, 80.0}, std::pair{80.0, 176.0}, std::pair{176.0, 176.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        DrawJewels1(cr, 0, 0);
        cairo_restore(cr);
    }
    cairo_translate(cr, 176, 80);
    cairo_scale(cr, scale, scale);
    DrawJewels1(cr, 2, 0);
    cairo_restore(cr);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// PNGs with transparency in the sizes desktops pick from, and the drawing
// itself as SVG, laid out as an icon theme's folders.
void GameIcon() {
    const std::string folder = "icons/hicolor/";
    for (int size : {48, 64, 128, 256}) {
        Surface s = NewCanvas(size, size);
        Context c = NewContext(s.get());
        cairo_scale(c.get(), size / 256.0, size / 256.0);
        DrawGameIcon(c.get());
        std::vector<std::uint8_t> png;
        if (cairo_surface_write_to_png_stream(s.get(), AppendBytes, &png) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot encode the game's icon");
        }
        const std::string edge = std::to_string(size);
        WriteBytes(folder + edge + "x" + edge + "/apps/" + kGameIconName + ".png", png);
    }
    std::vector<std::uint8_t> svg;
    {
        Surface s(cairo_svg_surface_create_for_stream(AppendBytes, &svg, 256, 256));
        Context c = NewContext(s.get());
        DrawGameIcon(c.get());
        cairo_surface_finish(s.get());
        if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot write the game's icon as SVG");
        }
    }
    WriteBytes(folder + "scalable/apps/" + kGameIconName + ".svg", svg);
}
} // namespace

void GenerateInstallerArt() {
    WelcomePicture();
    ProgressPicture();
    SetupIcon();
    GameIcon();
}

} // namespace datagen
