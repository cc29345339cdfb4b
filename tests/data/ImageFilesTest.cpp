#include "GameFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

using gamefiles::GameDir;
using gamefiles::Image;
using gamefiles::ReadPng;

namespace {

const char* const Tilesets[] = {"fruits1.tls", "fruits2.tls", "cookies.tls", "jewels1.tls",
                                "jewels2.tls", "eggs1.tls",   "eggs2.tls"};
constexpr int kCell = 48, kFrames = 31, kKinds = 7;

Image Load(const std::string& name) {
    auto image = ReadPng(GameDir() / name);
    EXPECT_TRUE(image.has_value()) << name << " is not a readable PNG";
    return image.value_or(Image{});
}

double Luma(const std::uint8_t* p) {
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// Mean absolute luminance difference of two 48 x 48 cells.
double CellDistance(const Image& img, int f1, int k1, int f2, int k2) {
    double sum = 0;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            sum += std::abs(Luma(img.At(f1 * kCell + x, k1 * kCell + y)) -
                            Luma(img.At(f2 * kCell + x, k2 * kCell + y)));
        }
    }
    return sum / (kCell * kCell);
}

// Share of the cell covered by one tile and not by the other.
double SilhouetteDifference(const Image& img, int k1, int k2) {
    int differ = 0;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            differ += img.IsBlack(x, k1 * kCell + y) != img.IsBlack(x, k2 * kCell + y);
        }
    }
    return double(differ) / (kCell * kCell);
}

// Correlation of the lightness of two tiles where both are drawn: near 1 when
// they carry the same markings and shading in other colours, lower when the
// markings differ.
double MarkingCorrelation(const Image& img, int k1, int k2) {
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    int n = 0;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            if (img.IsBlack(x, k1 * kCell + y) || img.IsBlack(x, k2 * kCell + y)) {
                continue;
            }
            const double a = Luma(img.At(x, k1 * kCell + y));
            const double b = Luma(img.At(x, k2 * kCell + y));
            sa += a;
            sb += b;
            saa += a * a;
            sbb += b * b;
            sab += a * b;
            ++n;
        }
    }
    const double cov = sab / n - (sa / n) * (sb / n);
    const double va = saa / n - (sa / n) * (sa / n), vb = sbb / n - (sb / n) * (sb / n);
    return cov / std::sqrt(va * vb);
}

// Opaque pixels of frame 0 of a kind (the tileset's black is transparent).
std::vector<bool> Mask(const Image& img, int kind) {
    std::vector<bool> mask(kCell * kCell);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            mask[y * kCell + x] = !img.IsBlack(x, kind * kCell + y);
        }
    }
    return mask;
}

// Share of the two outlines' union that only one of them covers: 0 for the
// same outline, 1 for outlines that do not overlap at all.
double OutlineDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either ? double(one) / either : 0.0;
}

struct Colour {
    double r, g, b; // linear RGB, 0 to 1
};

double Linear(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Mean colour of the drawn pixels of frame 0 of a kind, averaged as light.
Colour MeanColour(const Image& img, int kind) {
    Colour sum{0, 0, 0};
    int n = 0;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            if (img.IsBlack(x, kind * kCell + y)) {
                continue;
            }
            const std::uint8_t* p = img.At(x, kind * kCell + y);
            sum = {sum.r + Linear(p[0]), sum.g + Linear(p[1]), sum.b + Linear(p[2])};
            ++n;
        }
    }
    return n ? Colour{sum.r / n, sum.g / n, sum.b / n} : sum;
}

// How the colour looks to a viewer: normal vision, greyscale, and the two
// red-green dichromacies as simulated by Machado, Oliveira and Fernandes,
// "A Physiologically-based Model for Simulation of Color Vision Deficiency",
// IEEE TVCG 15(6), 2009, severity 1.0, applied to linear RGB.
enum class Viewer { Normal, Grey, Deuteranope, Protanope };

Colour Seen(Colour c, Viewer viewer) {
    using Matrix = double[3][3];
    static const Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                         {0.280085, 0.672501, 0.047413},
                                         {-0.011820, 0.042940, 0.968881}};
    static const Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                       {0.114503, 0.786281, 0.099216},
                                       {-0.003882, -0.048116, 1.051998}};
    const auto apply = [&c](const Matrix& m) {
        const auto row = [&c](const double* k) {
            return std::clamp(k[0] * c.r + k[1] * c.g + k[2] * c.b, 0.0, 1.0);
        };
        return Colour{row(m[0]), row(m[1]), row(m[2])};
    };
    switch (viewer) {
    case Viewer::Grey: {
        const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        return {y, y, y};
    }
    case Viewer::Deuteranope:
        return apply(kDeuteranopia);
    case Viewer::Protanope:
        return apply(kProtanopia);
    case Viewer::Normal:
        break;
    }
    return c;
}

// CIE 1976 colour difference (D65 white) of two linear RGB colours.
double DeltaE76(Colour a, Colour b) {
    const auto lab = [](Colour c) {
        const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
        const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
        const auto f = [](double t) {
            return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
        };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

} // namespace

TEST(ImageFiles, PicturesHaveTheirSizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"mainfrm.png", 1600, 1200}, {"loading.png", 600, 400},
                          {"debris.png", 1024, 256},   {"fruits1.tls", 1488, 384},
                          {"fruits2.tls", 1488, 384},  {"cookies.tls", 1488, 384},
                          {"jewels1.tls", 1488, 384},  {"jewels2.tls", 1488, 384},
                          {"eggs1.tls", 1488, 384},    {"eggs2.tls", 1488, 384}};
    for (const Case& c : cases) {
        Image img = Load(c.name);
        EXPECT_EQ(img.width, c.width) << c.name;
        EXPECT_EQ(img.height, c.height) << c.name;
    }
}

TEST(ImageFiles, StartupPictureFitsTheSmallestScreen) {
    Image img = Load("init.png");
    EXPECT_GE(img.width, 480);
    EXPECT_LE(img.width, 800);
    EXPECT_GE(img.height, 300);
    EXPECT_LE(img.height, 600);
}

TEST(ImageFiles, DebrisSheetHoldsEveryFragmentCellOnSmallScreens) {
    Image img = Load("debris.png");
    // The interface scale at 800 x 600 is 0.5, the smallest the game supports.
    const double scale = std::min(800.0 / 1600.0, 600.0 / 1200.0);
    EXPECT_GE(int(img.width * scale), 32 * 16);
    EXPECT_GE(int(img.height * scale), 7 * 16);
}

// Pictures shown without a colour key must not contain the transparent colour
// where the keyed copies would show holes.
TEST(ImageFiles, FramePictureHasNoTransparentHolesAndADarkBoard) {
    Image img = Load("mainfrm.png");
    ASSERT_EQ(img.width, 1600);
    int black = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            black += img.IsBlack(x, y);
        }
    }
    EXPECT_EQ(black, 0);
    // The board area: from a fifth of the width to 1/25 before the right edge,
    // 1/40 of the height from top and bottom. It must be calm and dark.
    double sum = 0, sumSq = 0;
    int n = 0;
    for (int y = 1200 / 40 + 20; y < 1200 - 1200 / 40 - 20; y += 3) {
        for (int x = 1600 / 5 + 20; x < 1600 - 1600 / 25 - 20; x += 3) {
            const double l = Luma(img.At(x, y));
            sum += l;
            sumSq += l * l;
            ++n;
        }
    }
    const double mean = sum / n;
    EXPECT_LT(mean, 50.0);
    EXPECT_LT(std::sqrt(sumSq / n - mean * mean), 8.0) << "board area is not calm";
}

TEST(ImageFiles, EveryTileIsDrawnAndKeepsToItsCell) {
    for (const char* name : Tilesets) {
        Image img = Load(name);
        ASSERT_EQ(img.width, 1488) << name;
        for (int k = 0; k < 8; ++k) {
            for (int f = 0; f < kFrames; ++f) {
                int covered = 0, edge = 0;
                for (int y = 0; y < kCell; ++y) {
                    for (int x = 0; x < kCell; ++x) {
                        if (!img.IsBlack(f * kCell + x, k * kCell + y)) {
                            ++covered;
                            edge += (x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1);
                        }
                    }
                }
                EXPECT_GT(covered, kCell * kCell / 6) << name << " kind " << k << " frame " << f;
                // A lit cell border would join neighbouring tiles on the board.
                EXPECT_LE(edge, 8) << name << " kind " << k << " frame " << f;
            }
        }
    }
}

TEST(ImageFiles, KindsOfATilesetDifferInShapeAndColour) {
    for (const char* name : Tilesets) {
        Image img = Load(name);
        ASSERT_EQ(img.width, 1488) << name;
        for (int a = 0; a < kKinds; ++a) {
            for (int b = a + 1; b < kKinds; ++b) {
                // Players who do not see the colours tell the kinds apart by
                // lightness and by outline or markings.
                const double distance = CellDistance(img, 0, a, 0, b);
                const double outline = SilhouetteDifference(img, a, b);
                const double markings = MarkingCorrelation(img, a, b);
                EXPECT_GT(distance, 12.0)
                    << name << ": kinds " << a << " and " << b << " are equally light";
                EXPECT_TRUE(outline > 0.04 || markings < 0.85)
                    << name << ": kinds " << a << " and " << b << " share outline and markings"
                    << " (outline difference " << outline << ", correlation " << markings << ")";
            }
        }
    }
}

// Every pair of kinds must be told apart at a glance by its outline alone,
// and by its colour in normal vision, in greyscale and for players with
// either common red-green colour blindness. The limits are explained in the
// tile art notes: the outline limit is well above what two nearly round
// tiles give (a circle and a hexagon differ by 0.08), the colour limits sit
// at "plainly different at a glance" in CIE76 and, for greyscale, leave
// seven kinds room on the lightness scale.
TEST(ImageFiles, EveryPairOfKindsDiffersInOutlineAndInColourForEveryViewer) {
    constexpr double kOutline = 0.15;
    struct Limit {
        Viewer viewer;
        const char* name;
        double deltaE;
    };
    const Limit limits[] = {{Viewer::Normal, "normal vision", 15.0},
                            {Viewer::Grey, "greyscale", 6.0},
                            {Viewer::Deuteranope, "deuteranopia", 10.0},
                            {Viewer::Protanope, "protanopia", 10.0}};
    for (const char* name : Tilesets) {
        Image img = Load(name);
        ASSERT_EQ(img.width, 1488) << name;
        std::vector<std::vector<bool>> masks;
        std::vector<Colour> means;
        for (int k = 0; k < kKinds; ++k) {
            masks.push_back(Mask(img, k));
            means.push_back(MeanColour(img, k));
        }
        for (int a = 0; a < kKinds; ++a) {
            for (int b = a + 1; b < kKinds; ++b) {
                EXPECT_GT(OutlineDifference(masks[a], masks[b]), kOutline)
                    << name << ": kinds " << a << " and " << b << " share an outline";
                for (const Limit& limit : limits) {
                    EXPECT_GT(DeltaE76(Seen(means[a], limit.viewer), Seen(means[b], limit.viewer)),
                              limit.deltaE)
                        << name << ": kinds " << a << " and " << b << " look alike in "
                        << limit.name;
                }
            }
        }
    }
}

TEST(ImageFiles, TileAnimationLoopsSmoothly) {
    for (const char* name : Tilesets) {
        Image img = Load(name);
        ASSERT_EQ(img.width, 1488) << name;
        for (int k = 0; k < kKinds; ++k) {
            double largestStep = 0;
            for (int f = 0; f + 1 < kFrames; ++f) {
                largestStep = std::max(largestStep, CellDistance(img, f, k, f + 1, k));
            }
            // Frame 30 leads into frame 0 like any other step of the loop.
            EXPECT_LE(CellDistance(img, kFrames - 1, k, 0, k), largestStep * 1.25 + 0.5)
                << name << " kind " << k;
            EXPECT_GT(largestStep, 0.3) << name << " kind " << k << " does not move";
        }
    }
}

// A highlighted tile must stand out from its resting neighbours (which show
// frame 0) in a still frame, and its glow must come and go smoothly around the
// loop. Lightness is measured over the whole cell, the colour key counting as
// black, so both the lift of the tile's colours and a rim around it count.
TEST(ImageFiles, HighlightGlowsMidLoopAndFadesSmoothlyBackToRest) {
    const auto lightness = [](const Image& img, int f, int k) {
        double sum = 0;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                sum += Luma(img.At(f * kCell + x, k * kCell + y));
            }
        }
        return sum / (kCell * kCell);
    };
    for (const char* name : Tilesets) {
        Image img = Load(name);
        ASSERT_EQ(img.width, kFrames * kCell) << name;
        for (int k = 0; k < kKinds; ++k) {
            // The tile's own colours, lifted: mean over the pixels it covers
            // at rest.
            double lift = 0;
            int covered = 0, rim = 0;
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    const double mid = Luma(img.At(15 * kCell + x, k * kCell + y));
                    if (img.IsBlack(x, k * kCell + y)) {
                        rim += mid > 110;
                    } else {
                        lift += mid - Luma(img.At(x, k * kCell + y));
                        ++covered;
                    }
                }
            }
            ASSERT_GT(covered, 0) << name << " kind " << k;
            EXPECT_GE(lift / covered, 20) << name << " kind " << k << ": colours barely lifted";
            EXPECT_GE(rim, 80) << name << " kind " << k << ": no light rim around the tile";

            std::vector<double> shown;
            for (int f = 0; f < kFrames; ++f) {
                shown.push_back(lightness(img, f, k));
            }
            const double glow = shown[15] - shown[0];
            int lit = 0;
            for (int f = 0; f < kFrames; ++f) {
                lit += shown[f] - shown[0] >= glow / 2;
                // It fades in and out over several frames, never pops.
                const int next = (f + 1) % kFrames;
                EXPECT_LE(std::abs(shown[next] - shown[f]), 0.35 * glow)
                    << name << " kind " << k << ": the glow jumps from frame " << f << " to "
                    << next;
            }
            // A still frame of a highlighted group nearly always catches it lit.
            EXPECT_GE(lit, 24) << name << " kind " << k
                               << ": the glow is faint for much of the loop";
            // Frame 30 leads back to the resting frame with the glow nearly gone.
            EXPECT_LE(std::abs(shown[kFrames - 1] - shown[0]), 0.1 * glow) << name << " kind " << k;
        }
    }
}

TEST(ImageFiles, LoadingAnimationHasSixDistinctFrames) {
    Image img = Load("loading.png");
    ASSERT_EQ(img.width, 600);
    ASSERT_EQ(img.height, 400);
    std::vector<std::vector<bool>> masks;
    for (int f = 0; f < 6; ++f) {
        std::vector<bool> lit;
        int covered = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const bool on = Luma(img.At((f % 3) * 200 + x, (f / 3) * 200 + y)) > 120;
                lit.push_back(on);
                covered += !img.IsBlack((f % 3) * 200 + x, (f / 3) * 200 + y);
            }
        }
        EXPECT_GT(covered, 1000) << "frame " << f;
        for (const auto& other : masks) {
            EXPECT_NE(lit, other) << "frame " << f << " repeats an earlier frame";
        }
        masks.push_back(lit);
    }
}
