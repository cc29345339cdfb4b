#include "Generators.h"
#include "Output.h"
#include "TileArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace datagen {

namespace {

constexpr int kCell = 48;
constexpr int kFrames = 31;
constexpr int kRows = 8;
constexpr int kKinds = 7; // the kinds a board deals; the last row is spare

// How a theme's tiles move through their loop. A tile at rest shows frame 0;
// the loop runs while the tile is highlighted (and finishes once it is not).
enum class Motion { Bounce, Wobble, Pulse, Rock };

// The kinds of a theme stand on a ladder of lightness, one step each, so
// they stay apart in greyscale and for players who confuse red and green.
// A step is a CIE L* value for the mean colour of the tile's drawn pixels.
constexpr double kLadderBottom = 32, kLadderStep = 8;

struct Theme {
    const char* file;
    TileDrawer draw;
    Motion motion;
    int step[kKinds]; // the ladder step of each kind, 0 darkest
};

// Neighbouring steps pair a warm kind with a cool or pale one where the
// theme allows it: red, orange, yellow and green all turn to shades of
// olive and yellow when red and green cannot be told apart.
const Theme kThemes[] = {
    {"fruits1.tls", DrawFruits1, Motion::Bounce, {0, 2, 6, 4, 3, 1, 5}},
    {"fruits2.tls", DrawFruits2, Motion::Bounce, {1, 5, 6, 3, 2, 0, 4}},
    {"cookies.tls", DrawCookies, Motion::Wobble, {3, 2, 5, 4, 0, 6, 1}},
    {"jewels1.tls", DrawJewels1, Motion::Pulse, {0, 2, 6, 3, 1, 4, 5}},
    {"jewels2.tls", DrawJewels2, Motion::Pulse, {5, 6, 3, 2, 1, 0, 4}},
    {"eggs1.tls", DrawEggs1, Motion::Rock, {0, 4, 6, 2, 3, 1, 5}},
    {"eggs2.tls", DrawEggs2, Motion::Rock, {5, 2, 0, 4, 3, 1, 6}},
};

// The board behind the tiles: soft edges are blended towards it.
constexpr Rgb kBoardColour = {0.035, 0.047, 0.1};

void ApplyMotion(cairo_t* cr, Motion motion, double phase) {
    const double s = std::sin(2 * kPi * phase);
    switch (motion) {
    case Motion::Bounce: {
        // A little hop with a squash on landing.
        const double hop = std::pow(std::sin(kPi * phase), 2.0);
        const double squash = 0.06 * std::cos(4 * kPi * phase) * (1 - hop);
        cairo_translate(cr, 0, 18 - 3.0 * hop);
        cairo_scale(cr, 1 + squash * 0.5, 1 - squash * 0.5);
        cairo_translate(cr, 0, -18);
        break;
    }
    case Motion::Wobble:
        cairo_rotate(cr, 0.22 * s);
        break;
    case Motion::Pulse: {
        const double k = 1 + 0.045 * s;
        cairo_scale(cr, k, k);
        break;
    }
    case Motion::Rock:
        cairo_translate(cr, 0, 20);
        cairo_rotate(cr, 0.2 * s);
        cairo_translate(cr, 0, -20);
        break;
    }
}

// A sparkle crosses the tile once per loop.
void Twinkle(cairo_t* cr, double phase) {
    const double t = (phase - 0.55) / 0.25;
    if (t <= 0 || t >= 1) {
        return;
    }
    const double strength = std::sin(kPi * t);
    Sparkle(cr, -9 + 6 * t, -11 + 3 * t, 5.5 * strength, 0.95 * strength);
}

constexpr int kMinAlpha = 40; // less coverage than this is written as transparent

double ToLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double ToGamma(double v) {
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// The mean colour the game will show for a drawn cell, as CIE L*, once its
// colours are multiplied by `scale` in linear light: its pixels are blended
// over the board colour as the written file will be.
double MeanLightness(cairo_surface_t* cell, double scale) {
    cairo_surface_flush(cell);
    const int stride = cairo_image_surface_get_stride(cell);
    const unsigned char* data = cairo_image_surface_get_data(cell);
    const double matte[3] = {kBoardColour.r, kBoardColour.g, kBoardColour.b};
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    double sum = 0;
    int n = 0;
    for (int y = 0; y < kCell; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < kCell; ++x) {
            const int a = int(row[x] >> 24);
            if (a < kMinAlpha) {
                continue;
            }
            double luminance = 0;
            for (int c = 0; c < 3; ++c) {
                const double premultiplied = ((row[x] >> (16 - 8 * c)) & 0xFF) / 255.0;
                const double own = std::min(1.0, ToLinear(premultiplied * 255.0 / a) * scale);
                const double shown = ToGamma(own) * a / 255.0 + matte[c] * (1 - a / 255.0);
                luminance += weight[c] * ToLinear(shown);
            }
            sum += luminance;
            ++n;
        }
    }
    const double y = n ? sum / n : 0;
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : 24389.0 / 27 * y;
}

// The factor that brings a cell's mean lightness to `target`.
double ScaleFor(cairo_surface_t* cell, double target) {
    double low = 0.05, high = 6;
    for (int i = 0; i < 40; ++i) {
        const double mid = std::sqrt(low * high);
        (MeanLightness(cell, mid) < target ? low : high) = mid;
    }
    return std::sqrt(low * high);
}

// Multiplies the colours of a cell in linear light; hue and coverage stay.
void ScaleLight(cairo_surface_t* cell, double scale) {
    cairo_surface_flush(cell);
    const int stride = cairo_image_surface_get_stride(cell);
    unsigned char* data = cairo_image_surface_get_data(cell);
    for (int y = 0; y < kCell; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < kCell; ++x) {
            const std::uint32_t a = row[x] >> 24;
            if (a == 0) {
                continue;
            }
            std::uint32_t pixel = a << 24;
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const double own = ((row[x] >> shift) & 0xFF) / double(a);
                const double lit = ToGamma(std::min(1.0, ToLinear(own) * scale));
                pixel |= std::uint32_t(std::lround(lit * a)) << shift;
            }
            row[x] = pixel;
        }
    }
    cairo_surface_mark_dirty(cell);
}

// One frame of one kind, drawn on its own so its lightness can be set.
Surface DrawCell(const Theme& theme, int kind, double phase) {
    Surface cell = NewCanvas(kCell, kCell);
    Context cr = NewContext(cell.get());
    cairo_translate(cr.get(), kCell / 2.0, kCell / 2.0);
    ApplyMotion(cr.get(), theme.motion, phase);
    theme.draw(cr.get(), kind, phase);
    return cell;
}

// The highlight's strength over the loop: none on the resting frame 0, full
// for most of the loop, so a screenshot rarely catches a highlighted group
// unlit. It eases in over the first kGlowRamp frames and out over the last
// ones, so frame 30 leads smoothly back to 0: the group breathes out and in
// once a loop.
constexpr double kGlowRamp = 6;

double GlowWeight(int frame) {
    const double t = std::clamp(std::min(frame, kFrames - frame) / kGlowRamp, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The highlight: a light rim around the tile's silhouette and a lift of the
// tile's own colours towards a warm white, both scaled by the loop's weight,
// so a highlighted group stands out from its resting neighbours.
constexpr Rgb kGlowColour = {1.0, 0.95, 0.72};
constexpr double kLiftAlpha = 0.4;
// The rim is fully lit up to kRimSolid pixels from the silhouette and fades
// out by kRimReach; the silhouette is where the tile is mostly opaque, so the
// soft shadows under some tiles do not widen it.
constexpr double kRimSolid = 1.6, kRimReach = 4.0;
constexpr int kSilhouetteAlpha = 128;
constexpr double kRimBorderFade = 3;

// A rim picture for one drawn tile cell (premultiplied ARGB32, as cairo keeps
// it): glow colour, alpha by the distance to the nearest silhouette pixel.
Surface RimAround(cairo_surface_t* tile) {
    cairo_surface_flush(tile);
    const int pitch = cairo_image_surface_get_stride(tile) / 4;
    const auto* in = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(tile));
    Surface rim = NewCanvas(kCell, kCell);
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(rim.get()));
    const int rimPitch = cairo_image_surface_get_stride(rim.get()) / 4;
    const int reach = static_cast<int>(std::ceil(kRimReach));
    const auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kCell && y < kCell &&
               static_cast<int>(in[y * pitch + x] >> 24) >= kSilhouetteAlpha;
    };
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            double nearest = kRimReach;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (solid(x + dx, y + dy)) {
                        nearest = std::min(nearest, std::hypot(dx, dy));
                    }
                }
            }
            // The rim fades before the cell's border: a lit border would
            // join neighbouring tiles on the board.
            const int border = std::min({x, y, kCell - 1 - x, kCell - 1 - y});
            const double a = std::clamp((kRimReach - nearest) / (kRimReach - kRimSolid), 0.0, 1.0) *
                             std::clamp(border / kRimBorderFade, 0.0, 1.0);
            const auto channel = [&](double c) {
                return static_cast<std::uint32_t>(std::lround(c * a * 255));
            };
            out[y * rimPitch + x] = channel(1) << 24 | channel(kGlowColour.r) << 16 |
                                    channel(kGlowColour.g) << 8 | channel(kGlowColour.b);
        }
    }
    cairo_surface_mark_dirty(rim.get());
    return rim;
}

// Draws one tile cell at (x, y) of the sheet: `tile` is the frame's picture
// without the highlight (the lift is painted into it), `weight` the strength
// of the highlight.
void DrawHighlighted(cairo_t* cr, cairo_surface_t* tile, double weight, double x, double y) {
    if (weight > 0) {
        Surface rim = RimAround(tile);
        cairo_set_source_surface(cr, rim.get(), x, y);
        cairo_paint_with_alpha(cr, weight);
        Context lift = NewContext(tile);
        cairo_set_operator(lift.get(), CAIRO_OPERATOR_ATOP);
        SetColour(lift.get(), kGlowColour, kLiftAlpha * weight);
        cairo_paint(lift.get());
    }
    cairo_set_source_surface(cr, tile, x, y);
    cairo_paint(cr);
}

void WriteTileset(const Theme& theme) {
    Surface sheet = NewCanvas(kFrames * kCell, kRows * kCell);
    Context cr = NewContext(sheet.get());
    for (int kind = 0; kind < kRows; ++kind) {
        // Frame 0 sets the kind's lightness; the whole loop keeps that factor.
        double scale = 1;
        for (int frame = 0; frame < kFrames; ++frame) {
            const double phase = double(frame) / kFrames;
            Surface tile = DrawCell(theme, kind, phase);
            if (frame == 0 && kind < kKinds) {
                scale = ScaleFor(tile.get(), kLadderBottom + kLadderStep * theme.step[kind]);
            }
            ScaleLight(tile.get(), scale);
            {
                Context tc = NewContext(tile.get());
                cairo_translate(tc.get(), kCell / 2.0, kCell / 2.0);
                ApplyMotion(tc.get(), theme.motion, phase);
                Twinkle(tc.get(), phase);
            }
            DrawHighlighted(cr.get(), tile.get(), GlowWeight(frame), frame * kCell, kind * kCell);
        }
    }
    Flatten flatten;
    flatten.matteR = kBoardColour.r * 255;
    flatten.matteG = kBoardColour.g * 255;
    flatten.matteB = kBoardColour.b * 255;
    flatten.minAlpha = kMinAlpha;
    WritePng(theme.file, sheet.get(), flatten);
}

} // namespace

void GenerateTilesets() {
    for (const Theme& theme : kThemes) {
        WriteTileset(theme);
    }
}

} // namespace datagen
