/*
 * Builds five fonts scaled from their design sizes to the screen height and hands them out by
 * index. DrawLabel draws text in a rectangle with one of those fonts, a colour and a transparent
 * background. It can optionally measure the text's single-line extent. Afterwards it puts the
 * device context's font, colour and background mode back as they were.
 */
#include "ui/FontSet.h"

#include "ui/ImageAtlas.h"

#include "platform/DeviceContext.h"
#include "platform/DrawText.h"

#include <algorithm>

namespace ui {
namespace {

struct FontDescription {
    const char* face;
    int height;
    int weight;
};

constexpr FontDescription kFonts[kFontCount] = {
    {"Arial", 12, platform::kFontWeightBold},   {"Verdana", 12, platform::kFontWeightNormal},
    {"Verdana", 12, platform::kFontWeightBold}, {"Arial", 14, platform::kFontWeightBold},
    {"Arial", 18, platform::kFontWeightBold},
};

// Past this no screen is made.
constexpr int kTallestScreen = 16384;

} // namespace

bool FontSet::Create(int screenHeight) {
    // Shorter screens keep the design sizes. Example: at twice the design height, the 12-high
    // fonts become 12 * 2D / D = 24. Multiplying before dividing limits truncation, and the upper
    // clamp keeps the product small.
    const int height = std::clamp(screenHeight, kDesignHeight, kTallestScreen);
    for (int i = 0; i < kFontCount; ++i) {
        platform::LogicalFont description;
        description.face = kFonts[i].face;
        description.height = kFonts[i].height * height / kDesignHeight;
        description.weight = kFonts[i].weight;
        fonts[i] = platform::CreateFont(description);
    }
    return true;
}

platform::Font* FontSet::Get(int index) const {
    if (index < 0 || index >= kFontCount) {
        return nullptr;
    }
    return fonts[index].get();
}

void FontSet::DrawLabel(platform::DeviceContext& dc, std::string_view text, platform::Color colour,
                        const platform::Rect& rect, int fontIndex, bool leftAligned, bool ellipsis,
                        bool wordWrap, int length, platform::Rect* measured) const {
    // A negative length, or one past the end, draws the whole text.
    if (length >= 0 && static_cast<std::size_t>(length) < text.size()) {
        text = text.substr(0, length);
    }
    // A missing font leaves the context's own in place.
    platform::Font* font = Get(fontIndex);
    platform::Font* previousFont = font ? dc.SelectFont(font) : dc.SelectedFont();
    const platform::Color previousColour = dc.SetTextColor(colour);
    const platform::BackgroundMode previousMode =
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);

    std::uint32_t flags = platform::kTextVCenter | platform::kTextNoPrefix;
    if (wordWrap) {
        flags |= platform::kTextWordBreak;
    } else {
        flags |= platform::kTextSingleLine;
    }
    // Centring applies only to labels that are not left-aligned. An ellipsis is added only to
    // centred single-line text.
    if (!leftAligned) {
        flags |= platform::kTextCenter;
        if (!wordWrap && ellipsis) {
            flags |= platform::kTextEndEllipsis;
        }
    }
    // DrawText works on a copy, so rect stays untouched for the measurement below.
    platform::Rect target = rect;
    platform::DrawText(dc, text, target, flags);

    if (measured) {
        *measured = rect;
        const std::uint32_t measure = platform::kTextCalcRect | platform::kTextSingleLine |
                                      platform::kTextVCenter | platform::kTextNoPrefix;
        // Empty text is measured as a blank, so the height is one line. The width is then
        // collapsed to zero.
        platform::DrawText(dc, text.empty() ? std::string_view(" ") : text, *measured, measure);
        if (text.empty()) {
            measured->right = measured->left;
        }
    }

    // Restores in reverse order, so the context leaves exactly as it came.
    dc.SetTextColor(previousColour);
    dc.SetBackgroundMode(previousMode);
    dc.SelectFont(previousFont);
}

} // namespace ui
