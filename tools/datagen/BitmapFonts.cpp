#include "Generators.h"
#include "Output.h"
#include "Paint.h"
#include "TileArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace datagen {

namespace {

// The glyph order the game's font reader expects: digits, capitals, small
// letters, punctuation, then the icon bytes and the space.
enum class Icon { None, Mark, MarkLit, Arrow, Space, Heart, Diamond, Star };

struct GlyphSpec {
    std::string text;
    Icon icon = Icon::None;
};

std::vector<GlyphSpec> GlyphOrder() {
    std::vector<GlyphSpec> order;
    for (char c = '0'; c <= '9'; ++c) {
        order.push_back({std::string(1, c)});
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        order.push_back({std::string(1, c)});
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        order.push_back({std::string(1, c)});
    }
    for (char c : std::string("/:_!?.()*,;=-+")) {
        order.push_back({std::string(1, c)});
    }
    // Bytes 1, 2, 3, then the space, then bytes 5, 6, 4.
    for (Icon icon : {Icon::Mark, Icon::MarkLit, Icon::Arrow, Icon::Space, Icon::Heart,
                      Icon::Diamond, Icon::Star}) {
        order.push_back({"", icon});
    }
    return order;
}

struct FontStyle {
    const char* file;
    int height; // image height: glyph rows plus the marker row
    Face face;
    Rgb top, bottom; // fill gradient
    Rgb outline;
    double outlineWidth;
    int tracking;       // columns of air in every glyph cell, split around the ink
    int digitAir;       // further columns in a digit's cell
    double spaceDigits; // width of the space in digit widths
    bool advancesOfSmall = false;
};

// The game sets names, headings and the newly entered hall-of-fame row in
// the medium font beside rows in the small one, and the table must hold a
// name of twenty wide letters even on an 800 x 600 screen: so both are
// narrow faces, and the medium font has the small font's advances (the same
// widths, taller ink). Spaces are wide, because names are padded with them
// to reserve their column.
const FontStyle kStyles[] = {
    {"small.fnt", 18, Face::NarrowBold, Hex(0xFFFFFF), Hex(0xC9D6F0), Hex(0x141A33), 0.9, 0, 1,
     0.8},
    {"medium.fnt", 24, Face::NarrowBold, Hex(0xFFF4B0), Hex(0xF08C1A), Hex(0x4A1E04), 1.3, 0, 0,
     0.7, true},
    {"large.fnt", 44, Face::SansBold, Hex(0xFFFFFF), Hex(0x8FD3FF), Hex(0x0C1A40), 3.0, 2, 0, 0.45},
};

struct Metrics {
    double size;     // font size
    double baseline; // y of the baseline in the glyph rows
};

Metrics FitFont(cairo_t* cr, const FontStyle& style, const std::vector<GlyphSpec>& order) {
    UseFont(cr, style.face, 100);
    double top = 0, bottom = 0;
    for (const GlyphSpec& g : order) {
        if (g.text.empty()) {
            continue;
        }
        TextBox box = MeasureText(cr, g.text);
        top = std::min(top, box.yBearing);
        bottom = std::max(bottom, box.yBearing + box.height);
    }
    const double rows = style.height - 1;
    const double usable = rows - 2 * style.outlineWidth - 1;
    const double scale = usable / (bottom - top);
    return {100 * scale, style.outlineWidth + 0.5 - top * scale};
}

void Paint(cairo_t* cr, const FontStyle& style) {
    FillGradient(cr, cairo_pattern_create_linear(0, 0, 0, style.height - 1),
                 {{0.15, style.top}, {0.85, style.bottom}});
}

void Outline(cairo_t* cr, const FontStyle& style) {
    SetColour(cr, style.outline);
    cairo_set_line_width(cr, 2 * style.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

// Icons are square-ish and sit on the text's middle line.
void IconPath(cairo_t* cr, Icon icon, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    switch (icon) {
    case Icon::Mark:
    case Icon::MarkLit:
        cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * kPi);
        break;
    case Icon::Arrow:
        cairo_move_to(cr, -r * 0.8, -r * 0.3);
        cairo_line_to(cr, 0, -r * 0.3);
        cairo_line_to(cr, 0, -r * 0.8);
        cairo_line_to(cr, r * 0.85, 0);
        cairo_line_to(cr, 0, r * 0.8);
        cairo_line_to(cr, 0, r * 0.3);
        cairo_line_to(cr, -r * 0.8, r * 0.3);
        cairo_close_path(cr);
        break;
    case Icon::Heart:
        HeartPath(cr, r * 0.8);
        break;
    case Icon::Diamond:
        PolygonPath(cr, {{0, -r * 0.85}, {r * 0.65, 0}, {0, r * 0.85}, {-r * 0.65, 0}});
        break;
    case Icon::Star:
        StarPath(cr, 5, r * 0.9, r * 0.4, 0);
        break;
    default:
        break;
    }
    cairo_restore(cr);
}

struct Cell {
    double originX; // pen position inside the cell
    int width;
    double squeeze = 1; // horizontal scale of the ink
};

// The cells of the fonts written so far, in the order of kStyles.
std::vector<std::vector<Cell>> cellsOf;

// The cell of each glyph: its advance, widened to hold the ink.
std::vector<Cell> MeasureCells(const FontStyle& style, const std::vector<GlyphSpec>& order,
                               double size) {
    Surface scratch = NewCanvas(8, 8);
    Context measure = NewContext(scratch.get());
    UseFont(measure.get(), style.face, size);
    const int rows = style.height - 1;
    const double o = style.outlineWidth;
    // Cells hug the ink (plus outline and tracking), so letters sit evenly
    // close; digits share one width and are centred in it, so figures that
    // count up (score, clock) keep their places.
    auto inkCell = [&](const TextBox& box) {
        return int(std::ceil(box.width + 2 * o)) + style.tracking;
    };
    int digitCell = 0;
    for (char c = '0'; c <= '9'; ++c) {
        digitCell = std::max(digitCell, inkCell(MeasureText(measure.get(), std::string(1, c))));
    }
    digitCell += style.digitAir;
    std::vector<Cell> cells;
    for (const GlyphSpec& g : order) {
        if (g.icon == Icon::Space) {
            cells.push_back({0, int(std::lround(digitCell * style.spaceDigits))});
        } else if (g.icon != Icon::None) {
            cells.push_back({0, int(std::lround(rows * 0.62 + 2 * o + 2))});
        } else {
            const TextBox box = MeasureText(measure.get(), g.text);
            const bool digit = g.text[0] >= '0' && g.text[0] <= '9';
            const int cell = digit ? digitCell : inkCell(box);
            cells.push_back({std::round((cell - box.width) / 2 - box.xBearing), cell});
        }
    }
    return cells;
}

// Gives the text glyphs and the space the advances of another font: the
// ink is narrowed where it would not fit, and centred in the cell.
void TakeAdvances(std::vector<Cell>& cells, const std::vector<Cell>& from, const FontStyle& style,
                  const std::vector<GlyphSpec>& order, double size) {
    Surface scratch = NewCanvas(8, 8);
    Context measure = NewContext(scratch.get());
    UseFont(measure.get(), style.face, size);
    const double o = style.outlineWidth;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].icon == Icon::Space) {
            cells[i].width = from[i].width;
        }
        if (order[i].icon != Icon::None) {
            continue;
        }
        const TextBox box = MeasureText(measure.get(), order[i].text);
        Cell& c = cells[i];
        c.width = from[i].width;
        const double room = c.width - 2 * o - style.tracking - 0.5;
        c.squeeze = box.width > room ? std::max(0.3, room / box.width) : 1.0;
        c.originX = (c.width - c.squeeze * box.width) / 2 - c.squeeze * box.xBearing;
    }
}

void WriteFont(const FontStyle& style, const std::vector<Cell>* advances) {
    const std::vector<GlyphSpec> order = GlyphOrder();
    const int rows = style.height - 1;

    Surface scratch = NewCanvas(8, 8);
    Context measure = NewContext(scratch.get());
    const Metrics m = FitFont(measure.get(), style, order);
    std::vector<Cell> cells = MeasureCells(style, order, m.size);
    if (advances != nullptr) {
        TakeAdvances(cells, *advances, style, order, m.size);
    }
    cellsOf.push_back(cells);

    int width = 0;
    for (const Cell& c : cells) {
        width += c.width + 1; // one black column after every glyph
    }
    Surface strip = NewCanvas(width, style.height);
    Context cr = NewContext(strip.get());
    UseFont(cr.get(), style.face, m.size);
    int x = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const GlyphSpec& g = order[i];
        const Cell& c = cells[i];
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), x, 0, c.width, rows);
        cairo_clip(cr.get());
        if (g.icon == Icon::None) {
            cairo_save(cr.get());
            cairo_translate(cr.get(), x + c.originX, m.baseline);
            cairo_scale(cr.get(), c.squeeze, 1);
            cairo_move_to(cr.get(), 0, 0);
            cairo_text_path(cr.get(), g.text.c_str());
            cairo_restore(cr.get());
            Outline(cr.get(), style);
            Paint(cr.get(), style);
        } else if (g.icon != Icon::Space) {
            const double r = rows * 0.31;
            const double cx = x + c.width / 2.0, cy = rows * 0.52;
            if (g.icon == Icon::MarkLit) {
                Glow(cr.get(), cx, cy, r * 1.6, Hex(0xFFF2A0), 0.9);
            }
            IconPath(cr.get(), g.icon, cx, cy, r);
            Outline(cr.get(), style);
            if (g.icon == Icon::MarkLit) {
                SetColour(cr.get(), Hex(0xFFFBE0));
                cairo_fill(cr.get());
            } else {
                Paint(cr.get(), style);
            }
        }
        cairo_restore(cr.get());
        // The marker row: lit under the glyph, black in the gap after it.
        cairo_rectangle(cr.get(), x, rows, c.width, 1);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_fill(cr.get());
        x += c.width + 1;
    }
    Flatten flatten;
    flatten.minAlpha = 40;
    WritePng(style.file, strip.get(), flatten);
}

} // namespace

void GenerateBitmapFonts() {
    cellsOf.clear();
    for (const FontStyle& style : kStyles) {
        // The medium font takes the small font's advances.
        WriteFont(style, style.advancesOfSmall ? &cellsOf.front() : nullptr);
    }
}

} // namespace datagen
