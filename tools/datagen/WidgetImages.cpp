/*
 * Draws the game's widget images with cairo (push buttons, LED toggles, window symbol buttons,
 * labels, radio marks, icons, a frame and a message icon) and lists them in one atlas.
 * GenerateWidgetImages builds each picture and passes it to AtlasWriter::Add, which writes it at
 * once as a PNG under "graphics/", flattened with the Flatten that Over builds for a matte colour,
 * and records its name and size. Once every image is added, WriteIni packs the recorded sizes onto
 * shelves in the order they were added and writes "images.ini". So the order of the Add calls
 * fixes each image's place in the atlas, and WriteIni must come after the last Add.
 */
#include "Generators.h"
#include "Output.h"
#include "Paint.h"
#include "TileArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace datagen {

namespace {

// Widget images are drawn for the 1024 x 768 layout; "images.ini" places every
// state image of every set in one atlas.
struct Placed {
    // The file name as written under "graphics/" and as listed in the ini; width and height are
    // the surface's pixel size.
    std::string name;
    int width, height;
};

// Keeps every added image in call order; WriteIni relies on that order to lay out the atlas.
class AtlasWriter {
public:
    // The surface is only read during this call, so a temporary such as PushButtonImage(...).get()
    // stays alive long enough: it lives until the end of the caller's full expression.
    void Add(const std::string& name, cairo_surface_t* s, const Flatten& flatten) {
        WritePng("graphics/" + name, s, flatten);
        placed_.push_back(
            {name, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
    }

    // Shelf packing, left to right, with a gap so that stretching the atlas
    // never blends one image into its neighbour.
    void WriteIni() const {
        // Worked example: title0 (190 wide, 48 high) goes to (0, 0) and x becomes 196; load0 to
        // load3 and save0 follow at x 196, 352, 508, 664 and 820; save1 would end at 1126 > 1000,
        // so it starts a new shelf at (0, 54).
        constexpr int rowWidth = 1000, gap = 6;
        int x = 0, y = 0, shelf = 0;
        std::string text;
        for (const Placed& p : placed_) {
            // The x > 0 test puts an image wider than rowWidth alone at the start of a shelf
            // instead of wrapping before it and leaving an empty shelf.
            if (x > 0 && x + p.width > rowWidth) {
                x = 0;
                y += shelf + gap;
                shelf = 0;
            }
            text += p.name + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(p.width) + " " + std::to_string(p.height) + "\n";
            x += p.width + gap;
            // A shelf is as tall as its tallest image, so the next shelf starts clear of all of
            // them.
            shelf = std::max(shelf, p.height);
        }
        WriteText("images.ini", text);
    }

private:
    std::vector<Placed> placed_;
};

const Rgb kPanelMatte = Hex(0x232C54);
const Rgb kCream = Hex(0xFFF3D6);
const Rgb kGold = Hex(0xE0B450);

// The matte is given in 0–255 per channel; every widget image uses the same minAlpha of 90, and
// only the matte changes with the background the image sits on.
Flatten Over(Rgb matte) {
    Flatten f;
    f.matteR = matte.r * 255;
    f.matteG = matte.g * 255;
    f.matteB = matte.b * 255;
    f.minAlpha = 90;
    return f;
}

enum class Look { Rest, Hover, Pressed };

void ButtonFace(cairo_t* cr, double w, double h, Look look) {
    // The corner radius is at most 9 and at most h / 2 - 1, so short buttons become pills: h = 30
    // gives 9, h = 18 gives 8.
    const double r = std::min(9.0, h / 2 - 1);
    Rgb top = Hex(0x4C5FB0), bottom = Hex(0x27326B), border = Hex(0xB99A55);
    if (look == Look::Hover) {
        top = Hex(0x6A80DA);
        bottom = Hex(0x35449A);
        border = Hex(0xFFD77A);
    } else if (look == Look::Pressed) {
        top = Hex(0x1E2656);
        bottom = Hex(0x3A4A96);
        border = Hex(0xFFD77A);
    }
    // The 1-pixel inset keeps the 1.5-wide border stroke inside the canvas.
    RoundedRect(cr, 1, 1, w - 2, h - 2, r);
    FillGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, top}, {1, bottom}},
                 {.colour = border, .width = 1.5});
    if (look != Look::Pressed) {
        // Glassy upper half.
        RoundedRect(cr, 3, 2.5, w - 6, h / 2 - 2, r - 2);
        SetColour(cr, {1, 1, 1}, look == Look::Hover ? 0.16 : 0.10);
        cairo_fill(cr);
    }
}

void Caption(cairo_t* cr, const std::string& text, double cx, double cy, double size, Look look) {
    // The shadow goes first at a 0.8 offset and the text over it; a pressed look moves both down 1
    // pixel, as SymbolButton does with its symbol.
    const double down = look == Look::Pressed ? 1 : 0;
    UseFont(cr, Face::SansBold, size);
    CentredTextPath(cr, text, cx + 0.8, cy + 0.8 + down);
    SetColour(cr, Hex(0x0C0F24), 0.8);
    cairo_fill(cr);
    CentredTextPath(cr, text, cx, cy + down);
    SetColour(cr, look == Look::Hover ? Hex(0xFFFFFF) : kCream);
    cairo_fill(cr);
}

Surface PushButtonImage(const std::string& caption, int w, int h, Look look) {
    Surface s = NewCanvas(w, h);
    Context c = NewContext(s.get());
    ButtonFace(c.get(), w, h, look);
    Caption(c.get(), caption, w / 2.0, h / 2.0, 14, look);
    return s;
}

void LedButton(cairo_t* cr, const std::string& caption, int w, int h, Look look, bool on) {
    ButtonFace(cr, w, h, look);
    // The LED sits 18 pixels from the left edge, and the caption's centre moves 8 pixels right to
    // clear it.
    const double lx = 18, ly = h / 2.0;
    const Rgb led = on ? Hex(0x5CFF7A) : Hex(0x8A2A2A);
    if (on) {
        Glow(cr, lx, ly, 11, led, 0.7);
    }
    cairo_arc(cr, lx, ly, 5, 0, 2 * kPi);
    FillShaded(cr, led, lx, ly, 5);
    Caption(cr, caption, w / 2.0 + 8, h / 2.0, 14, look);
    if (!on) {
        // Switched off: the caption is struck through, so it reads without colour.
        cairo_move_to(cr, 36, h / 2.0 + 0.5);
        cairo_line_to(cr, w - 22, h / 2.0 + 0.5);
        SetColour(cr, Hex(0xE07070), 0.85);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void SymbolButton(cairo_t* cr, int w, int h, Look look, bool close) {
    ButtonFace(cr, w, h, look);
    const double cx = w / 2.0, cy = h / 2.0 + (look == Look::Pressed ? 1 : 0);
    // A close button gets an 8 by 8 cross; otherwise a 10-wide bar 3.5 pixels below the centre
    // stands for minimize. Both are stroked in the single pass below.
    if (close) {
        cairo_move_to(cr, cx - 4, cy - 4);
        cairo_line_to(cr, cx + 4, cy + 4);
        cairo_move_to(cr, cx + 4, cy - 4);
        cairo_line_to(cr, cx - 4, cy + 4);
    } else {
        cairo_move_to(cr, cx - 5, cy + 3.5);
        cairo_line_to(cr, cx + 5, cy + 3.5);
    }
    SetColour(cr, look == Look::Hover ? Hex(0xFFFFFF) : kCream);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A label on a dark pill, used for screen titles and frame headings.
Surface LabelImage(const std::string& text, int w, int h, double size) {
    Surface s = NewCanvas(w, h);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2.0 - 1.5);
    FillGradient(cr, cairo_pattern_create_linear(0, 0, 0, h),
                 {{0, Hex(0x2E3A78)}, {1, Hex(0x161C40)}}, {.colour = kGold, .width = 1.6});
    UseFont(cr, Face::SansBold, size);
    CentredTextPath(cr, text, w / 2.0, h / 2.0);
    FillGradient(cr, cairo_pattern_create_linear(0, h * 0.25, 0, h * 0.75),
                 {{0, Hex(0xFFF6C0)}, {1, Hex(0xFFB830)}});
    return s;
}

Surface TitleImage() {
    // The 190 by 48 canvas puts the title's centre at (95, 25).
    Surface s = NewCanvas(190, 48);
    Context c = NewContext(s.get());
    GoldTitleText(c.get(), kGameName, 95, 25, 21, 0.16, 0.45);
    return s;
}

Surface FrameImage() {
    Surface s = NewCanvas(150, 250);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    RoundedRect(cr, 1.5, 1.5, 147, 247, 12);
    FillGradient(cr, cairo_pattern_create_linear(0, 0, 0, 250),
                 {{0, Hex(0x1A2150)}, {1, Hex(0x10143A)}},
                 {.colour = kGold, .alpha = 0.85, .width = 2});
    return s;
}

// The mark stays in the left sixth; the label is drawn to its right in white.
Surface RadioImage(int state) {
    // State 0 draws a grey ring; 1 a gold ring; 2 a gold ring over a lit bar with a glowing filled
    // dot. The mark, centred at x 10 with radius 7.5, spans x 2.5 to 17.5, inside the left sixth
    // (20 pixels) of the 120-wide image.
    const int w = 120, h = 26;
    Surface s = NewCanvas(w, h);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    const double cx = 10, cy = h / 2.0;
    if (state == 2) {
        RoundedRect(cr, 1, 2, w - 2, h - 4, 8);
        FillGradient(cr, cairo_pattern_create_linear(0, 0, w, 0),
                     {{0, Hex(0x3B4C9E)}, {1, Hex(0x1C2456)}});
    }
    cairo_arc(cr, cx, cy, 7.5, 0, 2 * kPi);
    SetColour(cr, Hex(0x0E1230));
    cairo_fill_preserve(cr);
    SetColour(cr, state == 0 ? Hex(0x8C98C8) : kGold);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    if (state == 2) {
        Glow(cr, cx, cy, 9, Hex(0xFFE08A), 0.6);
        cairo_arc(cr, cx, cy, 4.2, 0, 2 * kPi);
        FillShaded(cr, Hex(0xFFC93C), cx, cy, 4.2);
    }
    return s;
}

// A shaded disc inside a gold ring.
void GoldRingedDisc(cairo_t* cr, double cx, double cy, double r, Rgb colour, double ringWidth) {
    // The disc's path is built a second time before the gold ring is stroked on the same circle.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillShaded(cr, colour, cx, cy, r);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Stroke(cr, {.colour = kGold, .width = ringWidth});
}

Surface IconImage(int which) {
    const int size = 36;
    Surface s = NewCanvas(size, size);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    // Drawing is centred on the origin; 0 draws the star, 1 the clock, and any other value the
    // three gems.
    cairo_translate(cr, size / 2.0, size / 2.0);
    if (which == 0) { // score: a star
        Glow(cr, 0, 0, 18, Hex(0xFFD060), 0.35);
        StarPath(cr, 5, 16, 7, 0);
        FillShaded(cr, Hex(0xFFC42E), 0, 0, 16);
    } else if (which == 1) { // time: a clock face
        GoldRingedDisc(cr, 0, 0, 15, Hex(0xE8ECFF), 2.5);
        // Twelve ticks, one every 30 degrees, from radius 11 to 12.5, all stroked together in one
        // pass.
        for (int i = 0; i < 12; ++i) {
            double a = 2 * kPi * i / 12;
            cairo_move_to(cr, 11 * std::cos(a), 11 * std::sin(a));
            cairo_line_to(cr, 12.5 * std::cos(a), 12.5 * std::sin(a));
        }
        SetColour(cr, Hex(0x2A3160));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // Two hands from the centre: one straight up, 9 long, and one to (6, 3).
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -9);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 6, 3);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else { // tiles left: three little gems
        const Rgb colours[] = {Hex(0xE0163B), Hex(0x1DB954), Hex(0x2F6BFF)};
        const double pos[][2] = {{-7, 6}, {7, 6}, {0, -6}};
        for (int i = 0; i < 3; ++i) {
            RoundedRect(cr, pos[i][0] - 7, pos[i][1] - 7, 14, 14, 3.5);
            FillShaded(cr, colours[i], pos[i][0], pos[i][1], 8);
        }
    }
    return s;
}

Surface MessageIcon() {
    Surface s = NewCanvas(100, 100);
    Context c = NewContext(s.get());
    cairo_t* cr = c.get();
    Glow(cr, 50, 50, 48, Hex(0x7080FF), 0.3);
    GoldRingedDisc(cr, 50, 50, 36, Hex(0x3F55C0), 3);
    UseFont(cr, Face::SansBold, 48);
    CentredTextPath(cr, "!", 50, 51);
    SetColour(cr, kCream);
    cairo_fill(cr);
    return s;
}

} // namespace

// Every Add below writes its PNG at once and fixes the image's place in the atlas by its order.
void GenerateWidgetImages() {
    AtlasWriter atlas;
    const Flatten onPanel = Over(kPanelMatte);
    const Flatten onBlack = Over({0, 0, 0});

    // Button bar.
    atlas.Add("title0.png", TitleImage().get(), onPanel);
    // Each base gets four images, base0 to base3, drawn with the looks in plainLooks.
    const std::pair<const char*, const char*> plain[] = {
        {"load", "Load"},       {"save", "Save"}, {"halloffame", "Hall of Fame"},
        {"restart", "Restart"}, {"hint", "Hint"}, {"pause", "Pause"},
        {"options", "Options"}, {"help", "Help"}, {"exit", "Exit"}};
    // Image 1 is loaded but never shown for a plain button; it repeats the hover look.
    const Look plainLooks[4] = {Look::Rest, Look::Hover, Look::Hover, Look::Pressed};
    for (const auto& [base, caption] : plain) {
        for (int n = 0; n < 4; ++n) {
            atlas.Add(std::string(base) + std::to_string(n) + ".png",
                      PushButtonImage(caption, 150, 30, plainLooks[n]).get(), onPanel);
        }
    }
    // Undo and Redo share a row of the column: two short buttons.
    const std::tuple<const char*, const char*, int> halves[] = {{"undo", "Undo", 76},
                                                                {"redo", "Redo", 70}};
    for (const auto& [base, caption, width] : halves) {
        for (int n = 0; n < 4; ++n) {
            atlas.Add(std::string(base) + std::to_string(n) + ".png",
                      PushButtonImage(caption, width, 30, plainLooks[n]).get(), onPanel);
        }
    }
    // Toggles: 0 on at rest, 1 off under the pointer, 2 on under the pointer, 3 off at rest.
    const std::pair<const char*, const char*> toggles[] = {
        {"music", "Music"}, {"sound", "Sound"}, {"animation", "Animation"}};
    // Index n picks both the look and the LED state, matching the toggle order given above.
    const Look toggleLooks[4] = {Look::Rest, Look::Hover, Look::Hover, Look::Rest};
    const bool toggleOn[4] = {true, false, true, false};
    for (const auto& [base, caption] : toggles) {
        for (int n = 0; n < 4; ++n) {
            Surface s = NewCanvas(150, 30);
            Context c = NewContext(s.get());
            LedButton(c.get(), caption, 150, 30, toggleLooks[n], toggleOn[n]);
            atlas.Add(std::string(base) + std::to_string(n) + ".png", s.get(), onPanel);
        }
    }
    const char* icons[] = {"score0.png", "clock0.png", "objects0.png"};
    for (int i = 0; i < 3; ++i) {
        // The icons are flattened over their own matte colour, not the panel's.
        atlas.Add(icons[i], IconImage(i).get(), Over(Hex(0x121838)));
    }
    // close 0 writes minimize0 to minimize3, close 1 writes close0 to close3; at 18 high,
    // ButtonFace rounds them with radius 8.
    for (int close = 0; close < 2; ++close) {
        for (int n = 0; n < 4; ++n) {
            Surface s = NewCanvas(28, 18);
            Context c = NewContext(s.get());
            SymbolButton(c.get(), 28, 18, plainLooks[n], close == 1);
            atlas.Add(std::string(close ? "close" : "minimize") + std::to_string(n) + ".png",
                      s.get(), Over(Hex(0x1A2040)));
        }
    }

    // Options screen.
    atlas.Add("optionstitle0.png", LabelImage("Options", 160, 40, 22).get(), onBlack);
    atlas.Add("frame0.png", FrameImage().get(), onBlack);
    const std::pair<const char*, const char*> headings[] = {{"difficultytitle0.png", "Difficulty"},
                                                            {"gametitle0.png", "Game"},
                                                            {"boardsizetitle0.png", "Board size"},
                                                            {"themetitle0.png", "Theme"}};
    for (const auto& [file, text] : headings) {
        atlas.Add(file, LabelImage(text, 110, 28, 14).get(), onBlack);
    }
    for (int n = 0; n < 3; ++n) {
        atlas.Add("radio" + std::to_string(n) + ".png", RadioImage(n).get(), Over(Hex(0x141A44)));
    }
    for (int n = 0; n < 4; ++n) {
        // Play and Back alternate (play0, back0, play1, ...), and that is the order they take in
        // the atlas.
        atlas.Add("play" + std::to_string(n) + ".png",
                  PushButtonImage("Play", 150, 30, plainLooks[n]).get(), onBlack);
        atlas.Add("back" + std::to_string(n) + ".png",
                  PushButtonImage("Back", 150, 30, plainLooks[n]).get(), onBlack);
    }

    // Hall of fame and message box.
    atlas.Add("halloffametitle0.png", LabelImage("Hall of Fame", 190, 40, 21).get(), onBlack);
    for (int n = 0; n < 4; ++n) {
        atlas.Add("ok" + std::to_string(n) + ".png",
                  PushButtonImage("OK", 100, 30, plainLooks[n]).get(), onBlack);
    }
    atlas.Add("message0.png", MessageIcon().get(), onBlack);

    // Comes after the last Add, so the ini lists every image written above.
    atlas.WriteIni();
}

} // namespace datagen
