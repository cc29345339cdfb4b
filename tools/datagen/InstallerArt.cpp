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
    WriteIcon("setup.ico", s.get());
}
} // namespace

void GenerateInstallerArt() {
    WelcomePicture();
    ProgressPicture();
    SetupIcon();
}

} // namespace datagen
