// The installer's pictures: the tall welcome picture beside the wizard's
// texts, the wide progress picture and the icon. They go into the package
// folder, not the game folder.
#include "Generators.h"
#include "Output.h"
#include "Paint.h"
#include "TileArt.h"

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
} // namespace

void GenerateInstallerArt() {
    WelcomePicture();
    ProgressPicture();
    SetupIcon();
}

} // namespace datagen
