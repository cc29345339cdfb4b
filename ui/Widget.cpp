/*
 * Implements the widget base class. Create resets the state records. LoadImages finds the numbered
 * PNG state images on disk, copies each into the shared image atlas and records its size and atlas
 * position per state index. The protected helpers draw those atlas areas at the rectangle's
 * top-left or size an imageless widget from its text. Scale turns design coordinates into screen
 * pixels from values kept on its first call, so repeated resizes never compound rounding. Clicks
 * never run actions here: RequestAction only queues them on the owning panel.
 */
#include "ui/Widget.h"

#include "assets/GdiBitmap.h"
#include "game/Globals.h"
#include "ui/Panel.h"
#include "ui/Toolkit.h"

#include "platform/DrawText.h"
#include "platform/Files.h"

namespace ui {

namespace {

int ScaleX(int x, int screenWidth) {
    // The product goes through long long because x * screenWidth can overflow int. The division
    // truncates: x = 100 at width 1920 gives 192000 / 1024 = 187.
    return static_cast<int>(static_cast<long long>(x) * screenWidth / kDesignWidth);
}

int ScaleY(int y, int screenHeight) {
    return static_cast<int>(static_cast<long long>(y) * screenHeight / kDesignHeight);
}

// Only a plain file counts: opening a FIFO to look would block.
bool FileExists(const std::string& path) {
    return platform::KindOf(path) == platform::FileKind::Regular;
}

} // namespace

// A function-local static is built on the first call, and that construction is thread-safe, so any
// of the three threads may be first to ask for it.
std::mutex& WidgetLock() {
    static std::mutex lock;
    return lock;
}

// Takes the global counter's current value and advances it. SetRadioChecked and SelectRadio look
// widgets up by this serial.
Widget::Widget() : serial(game::nextWidgetSerial++) {}

void Widget::Create(platform::Point position, int newKind, const char* newText,
                    const WidgetState& initial) {
    text = newText ? newText : "";
    kind = newKind;
    state = initial;
    // The rectangle collapses to a point at position. SizeFromText measures only an empty
    // rectangle, and LoadImages widens it from image 0.
    state.left = state.right = position.x;
    state.top = state.bottom = position.y;
    drawnState = WidgetState{};
}

bool Widget::LoadImages(platform::DeviceContext& reference, const std::string& name,
                        const std::string& folder) {
    imageName = name;
    // For "button.png" the base is "button". A name without a dot keeps the whole name, because
    // find returns npos.
    const std::string base = name.substr(0, name.find('.'));
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    std::vector<std::string> files;
    // The scan stops at the first gap. If files 0, 1 and 3 exist, only 0 and 1 are loaded.
    for (int n = 0;; ++n) {
        std::string file = base + std::to_string(n) + ".png";
        // Existence is checked on the folder path, but only the bare file name is kept, because
        // the atlas looks positions up by that name.
        if (!FileExists(prefix + file)) {
            break;
        }
        files.push_back(std::move(file));
    }
    imageSizes.clear();
    atlasPositions.clear();
    for (const std::string& file : files) {
        assets::GdiBitmap image;
        platform::Size size{0, 0};
        platform::Point at{0, 0};
        // A PNG that fails to load still gets an entry, sized 0 x 0, so vector indexes stay equal
        // to state numbers.
        if (image.LoadPng(prefix + file, &reference)) {
            size = {image.width, image.height};
        }
        // Without an atlas the position stays (0, 0).
        if (theImageAtlas) {
            at = theImageAtlas->FindPosition(file);
            if (image.deviceContext) {
                theImageAtlas->Place(*image.deviceContext, size, at);
            }
        }
        imageSizes.push_back(size);
        atlasPositions.push_back(at);
    }
    imageCount = static_cast<int>(imageSizes.size());
    // The old images were already cleared, so a failed load leaves the widget with none.
    if (imageCount == 0) {
        return false;
    }
    state.right = state.left + imageSizes[0].width;
    state.bottom = state.top + imageSizes[0].height;
    return true;
}

bool Widget::HitTest(platform::Point p) const {
    return state.left <= p.x && p.x <= state.right && state.top <= p.y && p.y <= state.bottom;
}

void Widget::Scale(int screenWidth, int screenHeight) {
    // The first call records the current values as the design. Later calls restore only the edges
    // and image data, so hover, pressed and the other marks survive a rescale.
    if (!design.kept) {
        design = Design{true, state, imageSizes, atlasPositions};
    } else {
        // The pointer's marks stay; the place and the images are the
        // design's, scaled anew.
        state.left = design.state.left;
        state.top = design.state.top;
        state.right = design.state.right;
        state.bottom = design.state.bottom;
        imageSizes = design.imageSizes;
        atlasPositions = design.atlasPositions;
    }
    for (platform::Size& s : imageSizes) {
        s = {ScaleX(s.width, screenWidth), ScaleY(s.height, screenHeight)};
    }
    for (platform::Point& p : atlasPositions) {
        p = {ScaleX(p.x, screenWidth), ScaleY(p.y, screenHeight)};
    }
    // The design width and height are taken before left and top are scaled. Imageless, text-sized
    // widgets use them.
    const int width = state.right - state.left;
    const int height = state.bottom - state.top;
    state.left = ScaleX(state.left, screenWidth);
    state.top = ScaleY(state.top, screenHeight);
    // With images, the hit rectangle follows scaled image 0, so it matches what is drawn.
    if (imageCount > 0) {
        state.right = state.left + imageSizes[0].width;
        state.bottom = state.top + imageSizes[0].height;
    } else {
        state.right = state.left + ScaleX(width, screenWidth);
        state.bottom = state.top + ScaleY(height, screenHeight);
    }
    drawnState = state;
}

std::vector<std::pair<platform::Point, platform::Size>>
Widget::ScaledAreas(int screenWidth, int screenHeight) const {
    // Design values are used once they are kept, so the result is the same however often Scale has
    // run.
    const auto& sizes = design.kept ? design.imageSizes : imageSizes;
    const auto& positions = design.kept ? design.atlasPositions : atlasPositions;
    std::vector<std::pair<platform::Point, platform::Size>> areas;
    // Stops at the shorter of the two vectors.
    for (std::size_t i = 0; i < sizes.size() && i < positions.size(); ++i) {
        areas.push_back(
            {{ScaleX(positions[i].x, screenWidth), ScaleY(positions[i].y, screenHeight)},
             {ScaleX(sizes[i].width, screenWidth), ScaleY(sizes[i].height, screenHeight)}});
    }
    return areas;
}

void Widget::DrawStateImage(platform::DeviceContext& dc, int index) const {
    if (index < 0 || index >= imageCount || !theImageAtlas) {
        return;
    }
    theImageAtlas->Draw(dc, state.left, state.top, imageSizes[index], atlasPositions[index]);
}

void Widget::SizeFromText(platform::DeviceContext& dc, std::uint32_t flags) {
    // Measures only while the rectangle is still empty. Widgets sized by their images, or measured
    // once already, keep their size.
    if (state.right != state.left || state.bottom != state.top) {
        return;
    }
    platform::Rect r{state.left, state.top, state.right, state.bottom};
    // The calc-rect flag asks for the text's extent to be written into r.
    platform::DrawText(dc, text, r, flags | platform::kTextCalcRect);
    state.right = r.right + 14;
    state.bottom = r.bottom + 24;
}

void Widget::RequestAction() {
    // With no owning panel or no action, nothing is queued.
    if (panel && action) {
        panel->Defer(action);
    }
}

} // namespace ui
