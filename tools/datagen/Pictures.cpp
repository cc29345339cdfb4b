#include "Generators.h"
#include "Output.h"
#include "Paint.h"
#include "TileArt.h"
#include "display/FramePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace datagen {

namespace {

// A tiny deterministic noise for grain, so large flat areas do not band.
double Grain(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h & 0xFFFF) / 65535.0 - 0.5;
}

void AddGrain(cairo_surface_t* s, double amount) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            if ((p >> 24) != 0xFF) {
                continue;
            }
            const int d = int(std::lround(Grain(x, y) * amount));
            auto ch = [&](int shift) {
                int v = int((p >> shift) & 0xFF) + d;
                return std::uint32_t(std::clamp(v, 0, 255)) << shift;
            };
            row[x] = 0xFF000000u | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(s);
}

// A picture with no transparent part, grained so its flat areas do not band.
void WriteOpaquePicture(const std::string& name, cairo_surface_t* s, double grain) {
    AddGrain(s, grain);
    Flatten flatten;
    flatten.opaque = true;
    WritePng(name, s, flatten);
}

const Rgb kPanel = Hex(0x26305A);
const Rgb kGoldLine = Hex(0xC9A24A);

void MainFrame() {
    const int W = 1600, H = 1200;
    Surface s = NewCanvas(W, H);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();

    // The surround.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, W, H);
    AddStop(p, 0, Hex(0x242B52));
    AddStop(p, 1, Hex(0x10142A));
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);

    // Soft lights drifting in the surround; the panel and the board cover most.
    for (int i = 0; i < 60; ++i) {
        const double x = std::fmod(i * 377.0 + 91, W), y = std::fmod(i * 613.0 + 47, H);
        const double r = 10 + std::fmod(i * 7.3, 26.0);
        Glow(cr, x, y, r, i % 3 == 0 ? Hex(0xFFD27A) : Hex(0x8FA8FF), 0.10);
    }

    // Left panel under the button bar and the status lines.
    RoundedRect(cr, 10, 10, 300, H - 20, 18);
    FillGradient(cr, cairo_pattern_create_linear(0, 0, 320, 0),
                 {{0, Lighter(kPanel, 0.08)}, {1, Darker(kPanel, 0.15)}},
                 {.colour = kGoldLine, .alpha = 0.9, .width = 3});
    RoundedRect(cr, 18, 18, 284, H - 36, 13);
    SetColour(cr, kGoldLine, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // A faint diagonal weave gives the panel some texture.
    cairo_save(cr);
    RoundedRect(cr, 18, 18, 284, H - 36, 13);
    cairo_clip(cr);
    for (int i = -H; i < 320; i += 14) {
        cairo_move_to(cr, i, 0);
        cairo_line_to(cr, i + H, H);
    }
    SetColour(cr, {1, 1, 1}, 0.025);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);

    // A soft sheen at the top of the panel where the title sits.
    Glow(cr, 160, 40, 190, Hex(0x6F7FD0), 0.25);

    // Inset behind the three status lines (score, time, tiles left); the
    // game keeps its status texts inside it.
    static_assert(display::kFramePictureWidth == W && display::kFramePictureHeight == H);
    RoundedRect(cr, display::kStatusInsetLeft, display::kStatusInsetTop,
                display::kStatusInsetRight - display::kStatusInsetLeft,
                display::kStatusInsetBottom - display::kStatusInsetTop, 14);
    FillGradient(
        cr,
        cairo_pattern_create_linear(0, display::kStatusInsetTop, 0, display::kStatusInsetBottom),
        {{0, Hex(0x0E1330)}, {1, Hex(0x181F45)}}, {.colour = kGoldLine, .alpha = 0.55, .width = 2});
    for (int i = 1; i < 3; ++i) {
        double y = display::kStatusInsetTop + i * 96;
        cairo_move_to(cr, 48, y);
        cairo_line_to(cr, 272, y);
        SetColour(cr, kGoldLine, 0.18);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    // The board: calm and dark so the tiles stand out.
    const double bx = 320, by = 30, bw = 1536 - 320, bh = 1170 - 30;
    RoundedRect(cr, bx - 6, by - 6, bw + 12, bh + 12, 16);
    SetColour(cr, kGoldLine, 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, bx, by, bw, bh, 12);
    FillGradient(cr,
                 cairo_pattern_create_radial(bx + bw / 2, by + bh * 0.45, 50, bx + bw / 2,
                                             by + bh / 2, bw * 0.75),
                 {{0, Hex(0x0C1026)}, {1, Hex(0x060812)}});
    // Inner shadow along the top and left edges gives the well some depth.
    cairo_save(cr);
    RoundedRect(cr, bx, by, bw, bh, 12);
    cairo_clip(cr);
    for (int i = 0; i < 10; ++i) {
        RoundedRect(cr, bx - 2 + i, by - 2 + i, bw + 4 - 2 * i, bh + 4 - 2 * i, 12);
        SetColour(cr, {0.01, 0.01, 0.03}, 0.09);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    WriteOpaquePicture("mainfrm.png", s.get(), 3.0);
}

void StartupPicture() {
    const int W = 640, H = 400;
    Surface s = NewCanvas(W, H);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    // Shown on black: the corners outside the rounded card are black too.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    RoundedRect(cr, 6, 6, W - 12, H - 12, 22);
    FillGradient(cr, cairo_pattern_create_radial(W / 2, H * 0.4, 20, W / 2, H / 2, W * 0.6),
                 {{0, Hex(0x2C3770)}, {1, Hex(0x0E1228)}},
                 {.colour = kGoldLine, .alpha = 0.9, .width = 3});

    Glow(cr, W / 2, 150, 260, Hex(0x8090FF), 0.18);
    NameAndTagline(cr, W / 2, 140, 64, 198, 20);

    // A row of tiles from the themes.
    for (int i = 0; i < kSampleTiles; ++i) {
        DrawSampleTile(cr, i, W / 2 + (i - 3) * 62, 280, 1.15);
    }
    UseFont(cr, Face::Sans, 15);
    CentredTextPath(cr, "Loading...", W / 2, 358);
    SetColour(cr, Hex(0x9AA6E0));
    cairo_fill(cr);

    WriteOpaquePicture("init.png", s.get(), 2.0);
}

// Six frames of a turning ring of tiles; the bright head moves two places a frame.
void LoadingAnimation() {
    Surface s = NewCanvas(600, 400);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    const Rgb colours[] = {Hex(0xE0163B), Hex(0xFF7A1A), Hex(0xFFC61A),
                           Hex(0x1DB954), Hex(0x2F6BFF), Hex(0xA64DFF)};
    for (int f = 0; f < 6; ++f) {
        const double ox = (f % 3) * 200 + 100, oy = (f / 3) * 200 + 92;
        cairo_save(cr);
        cairo_rectangle(cr, ox - 100, oy - 92, 200, 200);
        cairo_clip(cr);
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * kPi * i / 12 - kPi / 2;
            const int behind = ((2 * f - i) % 12 + 12) % 12; // 0 at the head
            const double fade = std::max(0.3, 1.0 - behind * 0.14);
            const double r = 7 + 6 * fade;
            const double x = ox + 58 * std::cos(a), y = oy + 58 * std::sin(a);
            const Rgb col = Mix(Hex(0x303A70), colours[i / 2], fade);
            if (behind == 0) {
                Glow(cr, x, y, 22, colours[i / 2], 0.6);
            }
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            FillShaded(cr, col, x, y, r);
        }
        UseFont(cr, Face::SansBold, 17);
        CentredTextPath(cr, "Loading", ox, oy + 90);
        SetColour(cr, Hex(0xE8ECFF));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Flatten flatten;
    flatten.minAlpha = 40;
    WritePng("loading.png", s.get(), flatten);
}

// Only the size of this picture matters to the game; it shows fragment shapes.
void DebrisPicture() {
    Surface s = NewCanvas(1024, 256);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    const Rgb colours[] = {Hex(0xE0163B), Hex(0xFF7A1A), Hex(0xFFC61A), Hex(0x1DB954),
                           Hex(0x2F6BFF), Hex(0xA64DFF), Hex(0xFF7EB9), Hex(0xFFFFFF)};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 32; ++col) {
            const double size = 14.0 * (1.0 - col / 36.0);
            cairo_save(cr);
            cairo_translate(cr, col * 32 + 16, row * 32 + 16);
            cairo_rotate(cr, col * 0.4);
            PolygonPath(cr, {{0, -size / 2}, {size / 2, size / 3}, {-size / 2, size / 4}});
            FillShaded(cr, colours[row], 0, 0, size / 2);
            cairo_restore(cr);
        }
    }
    Flatten flatten;
    WritePng("debris.png", s.get(), flatten);
}

} // namespace

void GeneratePictures() {
    MainFrame();
    StartupPicture();
    LoadingAnimation();
    DebrisPicture();
}

} // namespace datagen
