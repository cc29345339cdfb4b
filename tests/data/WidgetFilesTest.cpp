/*
 * Checks the widget graphics against a table of every widget the screens create, with its kind,
 * design-space position and screen. Each kind needs a number of state images named base, index and
 * ".png". Every such image must appear once in images.ini with the same size, and no two atlas
 * rectangles may overlap. Other tests require differing looks between certain states, placement
 * inside the 1024×768 layout and the framed box, room between neighbouring buttons, icons and
 * titles, and a radio image that is black right of its left sixth.
 */
#include "GameFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using gamefiles::AtlasRecord;
using gamefiles::GameDir;
using gamefiles::Image;
using gamefiles::ReadImagesIni;
using gamefiles::ReadPng;

namespace {

enum Kind { Static = 1, Push = 2, Radio = 3, Toggle = 4 };

// A base name may appear in several placements (frame, radio, ok), each checked against the same
// set of state files.
struct Placement {
    const char* image;
    Kind kind;
    int x, y;   // design-space position on its screen
    int screen; // 1 options, 2 button bar, 3 hall of fame, 4 message
};

// Every widget the screens create, with where they put it (1024 x 768 layout).
const Placement kWidgets[] = {
    {"optionstitle", Static, 520, 80, 1},
    {"frame", Static, 250, 180, 1},
    {"difficultytitle", Static, 280, 160, 1},
    {"radio", Radio, 275, 267, 1},
    {"frame", Static, 430, 180, 1},
    {"gametitle", Static, 460, 160, 1},
    {"radio", Radio, 455, 298, 1},
    {"frame", Static, 610, 180, 1},
    {"boardsizetitle", Static, 640, 160, 1},
    {"radio", Radio, 635, 329, 1},
    {"frame", Static, 790, 180, 1},
    {"themetitle", Static, 820, 160, 1},
    {"radio", Radio, 815, 391, 1},
    {"play", Push, 790, 600, 1},
    {"back", Push, 610, 600, 1},
    {"title", Static, 10, 0, 2},
    {"load", Push, 35, 55, 2},
    {"save", Push, 35, 89, 2},
    {"halloffame", Push, 35, 123, 2},
    {"restart", Push, 35, 157, 2},
    {"undo", Push, 35, 191, 2},
    {"redo", Push, 115, 191, 2},
    {"hint", Push, 35, 225, 2},
    {"pause", Push, 35, 259, 2},
    {"music", Toggle, 35, 293, 2},
    {"sound", Toggle, 35, 327, 2},
    {"animation", Toggle, 35, 361, 2},
    {"options", Push, 35, 395, 2},
    {"help", Push, 35, 429, 2},
    {"exit", Push, 35, 463, 2},
    {"score", Static, 30, 566, 2},
    {"clock", Static, 30, 626, 2},
    {"objects", Static, 30, 686, 2},
    {"minimize", Push, 964, 0, 2},
    {"close", Push, 994, 0, 2},
    {"halloffametitle", Static, 500, 150, 3},
    {"radio", Radio, 450, 600, 3},
    {"ok", Push, 750, 580, 3},
    {"message", Static, 320, 315, 4},
    {"ok", Push, 770, 390, 4},
};

// Push and Toggle fall to the default of four states. Radio needs radio0 to radio2.
int StatesNeeded(Kind kind) {
    switch (kind) {
    case Static:
        return 1;
    case Radio:
        return 3;
    default:
        return 4;
    }
}

// ("play", 3) gives "play3.png".
std::string StateFile(const char* base, int n) {
    return std::string(base) + std::to_string(n) + ".png";
}

// A missing or unreadable file records a failure but returns a default-constructed Image, so the
// caller keeps running and its own checks fail instead.
Image LoadState(const char* base, int n) {
    auto img = ReadPng(GameDir() / "graphics" / StateFile(base, n));
    EXPECT_TRUE(img) << StateFile(base, n);
    return img.value_or(Image{});
}

// Equal only when width, height and the rgb data all match.
bool SameImage(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

} // namespace

TEST(WidgetFiles, EveryStateImageIsPlacedInTheAtlasWithoutOverlap) {
    const std::vector<AtlasRecord> records = ReadImagesIni(GameDir() / "images.ini");
    // The last record only counts when the line is ended.
    const std::vector<std::uint8_t> bytes = gamefiles::ReadBytes(GameDir() / "images.ini");
    // Guards bytes.back() below against an empty file.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');

    std::map<std::string, AtlasRecord> byName;
    for (const AtlasRecord& r : records) {
        // emplace returns false for a name already present, which flags a duplicate.
        EXPECT_TRUE(byName.emplace(r.name, r).second) << r.name << " is placed twice";
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
    }
    for (const Placement& w : kWidgets) {
        for (int n = 0; n < StatesNeeded(w.kind); ++n) {
            const std::string file = StateFile(w.image, n);
            auto it = byName.find(file);
            // ASSERT ends the whole test at the first missing entry, since its size checks would
            // mean nothing.
            ASSERT_NE(it, byName.end()) << file << " is not in images.ini";
            Image img = LoadState(w.image, n);
            EXPECT_EQ(img.width, it->second.width) << file;
            EXPECT_EQ(img.height, it->second.height) << file;
        }
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t j = i + 1; j < records.size(); ++j) {
            const AtlasRecord& a = records[i];
            const AtlasRecord& b = records[j];
            // Two rectangles are apart when one ends at or before the other begins on either axis,
            // so touching edges pass: a at x 0 with width 10 and b at x 10 do not overlap.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

TEST(WidgetFiles, StatesShowDifferentLooks) {
    for (const Placement& w : kWidgets) {
        // Push requires hover (2) and pressed (3) to differ from rest (0). State 1 is not
        // compared.
        if (w.kind == Push) {
            const Image rest = LoadState(w.image, 0);
            EXPECT_FALSE(SameImage(rest, LoadState(w.image, 2))) << w.image << ": hover";
            EXPECT_FALSE(SameImage(rest, LoadState(w.image, 3))) << w.image << ": pressed";
        } else if (w.kind == Toggle) {
            // 0 on at rest, 2 on under the pointer, 3 off at rest, 1 off under it.
            EXPECT_FALSE(SameImage(LoadState(w.image, 0), LoadState(w.image, 3))) << w.image;
            EXPECT_FALSE(SameImage(LoadState(w.image, 2), LoadState(w.image, 1))) << w.image;
            EXPECT_FALSE(SameImage(LoadState(w.image, 0), LoadState(w.image, 2))) << w.image;
        } else if (w.kind == Radio) {
            // Only rest (0) and state 2 of the radio are required to differ.
            EXPECT_FALSE(SameImage(LoadState(w.image, 0), LoadState(w.image, 2))) << w.image;
        }
    }
}

TEST(WidgetFiles, WidgetsFitTheirScreens) {
    for (const Placement& w : kWidgets) {
        const Image img = LoadState(w.image, 0);
        // Right and bottom are exclusive edges, so a widget may end exactly at 1024 or 768.
        const int right = w.x + img.width, bottom = w.y + img.height;
        EXPECT_LE(right, 1024) << w.image;
        EXPECT_LE(bottom, 768) << w.image;
        if (w.screen == 1 || w.screen == 3) {
            // Inside the white-framed box drawn on 1024 x 768.
            EXPECT_GE(w.x, 243) << w.image;
            EXPECT_LE(right, 945) << w.image;
            EXPECT_GE(w.y, 55) << w.image;
            EXPECT_LE(bottom, 713) << w.image;
        }
    }
    // The bar's buttons stand 34 pixels apart and must not overlap.
    EXPECT_LE(LoadState("load", 0).height, 34);
    // 204 - 35 = 169, so a button placed at x 35 ends by x 204.
    EXPECT_LE(LoadState("load", 0).width, 204 - 35) << "bar buttons leave the left panel";
    // Undo and Redo share a row as wide as the other buttons, apart.
    EXPECT_LT(35 + LoadState("undo", 0).width, 115);
    EXPECT_LE(115 + LoadState("redo", 0).width, 35 + LoadState("load", 0).width);
    // Status icons stay left of the status texts, which start at x 72.
    for (const char* icon : {"score", "clock", "objects"}) {
        // An icon placed at x 30 must end by x 72.
        EXPECT_LE(30 + LoadState(icon, 0).width, 72) << icon;
    }
    // Titles of the option frames sit on the frame's top edge inside its width.
    EXPECT_LE(280 + LoadState("difficultytitle", 0).width, 250 + LoadState("frame", 0).width);
    // Seven theme choices, 31 pixels apart from y 205, stay in the frame.
    EXPECT_LE(205 + 6 * 31 + LoadState("radio", 0).height, 180 + LoadState("frame", 0).height);
}

TEST(WidgetFiles, RadioMarkStaysInTheLeftSixth) {
    const Image img = LoadState("radio", 0);
    ASSERT_GT(img.width, 0);
    for (int y = 0; y < img.height; ++y) {
        // Columns from width / 6 (integer) to the right edge must be black, e.g. for width 180,
        // columns 30 to 179.
        for (int x = img.width / 6; x < img.width; ++x) {
            EXPECT_TRUE(img.IsBlack(x, y))
                << "unselected radio drawn under its label at " << x << "," << y;
        }
    }
}
