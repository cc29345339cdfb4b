/*
 * Holds the image atlas and font set that the widgets draw with, and connects the panels to the
 * display through one host object. The display reaches the panels only through that host, and the
 * host is installed once both the atlas and the font set exist, whichever of the two is created
 * last. RescaleToolkit rebuilds the atlas and fonts for a new screen size outside the widget lock.
 * It then swaps them in and rescales the widgets under that lock. DestroyToolkit unhooks the host
 * before the panels, fonts and atlas go.
 */
#include "ui/Toolkit.h"

#include "display/PanelHost.h"
#include "game/Globals.h"
#include "ui/KeyboardFocus.h"
#include "ui/Panel.h"
#include "ui/ScreenBuilder.h"

#include "assets/GdiBitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Files.h"

#include <mutex>
#include <new>

namespace ui {

std::unique_ptr<ImageAtlas> theImageAtlas;
std::unique_ptr<FontSet> theFontSet;

namespace {

class ToolkitHost : public display::PanelHost {
public:
    void DrawGroup(int group, platform::DeviceContext& backBuffer) override {
        // The hall-of-fame screen can also open after a name is entered, not only through its
        // button, so its radio mark is brought in line with hallOfFameTable before each draw.
        if (group == display::kHallOfFameScreen) {
            MarkHallOfFameTable();
        }
        for (Panel* panel : PanelsOfGroup(group)) {
            panel->Draw(backBuffer, 0);
        }
    }
    bool OfferMouse(int group, int x, int y, bool buttonUp) override {
        // Panels are tried in list order, and the first one that takes the event ends the search,
        // so later panels of the group never see it.
        for (Panel* panel : PanelsOfGroup(group)) {
            if (panel->HandleMouse({x, y}, buttonUp)) {
                return true;
            }
        }
        return false;
    }
    bool FocusedRect(platform::Rect& rect) const override { return FocusedControlRect(rect); }
    bool Changed(int group) const override {
        for (Panel* panel : PanelsOfGroup(group)) {
            if (panel->Changed()) {
                return true;
            }
        }
        return false;
    }
    std::vector<platform::Rect> PictureAreas(int group) const override {
        std::vector<platform::Rect> areas;
        const std::vector<Panel*> panels = PanelsOfGroup(group);
        std::lock_guard lock(WidgetLock());
        for (Panel* panel : panels) {
            for (const Widget* widget : panel->Widgets()) {
                if (widget->kind == kStaticImage) {
                    // The widget's rectangle includes its right and bottom.
                    const WidgetState& s = widget->state;
                    // Turns inclusive edges into exclusive ones: a picture spanning columns 10 to
                    // 19 gives an area from 10 to 20.
                    areas.push_back({s.left, s.top, s.right + 1, s.bottom + 1});
                }
            }
        }
        return areas;
    }
};

ToolkitHost theHost;

void InstallHostWhenReady() {
    // The order of creation does not matter: whichever of CreateImageAtlas and CreateFontSet
    // succeeds second installs the host.
    if (theImageAtlas && theFontSet) {
        display::SetPanelHost(&theHost);
    }
}

} // namespace

bool CreateImageAtlas(const std::string& layoutFile) {
    theImageAtlas.reset(new (std::nothrow) ImageAtlas());
    const std::unique_ptr<platform::DeviceContext> reference = platform::CreateScreenDC();
    if (!theImageAtlas || !reference || !theImageAtlas->Load(layoutFile, reference.get())) {
        // Any failure leaves theImageAtlas null, so this call installs no host.
        theImageAtlas.reset();
        return false;
    }
    InstallHostWhenReady();
    return true;
}

bool CreateFontSet() {
    theFontSet.reset(new (std::nothrow) FontSet());
    if (!theFontSet || !theFontSet->Create(game::screenHeight)) {
        theFontSet.reset();
        return false;
    }
    InstallHostWhenReady();
    return true;
}

namespace {

struct WidgetImages {
    std::string base;
    std::vector<platform::Point> positions; // in the design atlas
};

constexpr int kAllGroups[] = {display::kOptionsScreen, display::kButtonBar,
                              display::kHallOfFameScreen, display::kMessageScreen};

} // namespace

bool RescaleToolkit(int screenWidth, int screenHeight) {
    // What each widget shows, read under the lock; the images are loaded
    // outside it.
    std::vector<WidgetImages> images;
    std::vector<std::pair<platform::Point, platform::Size>> areas;
    {
        std::lock_guard lock(WidgetLock());
        for (int group : kAllGroups) {
            for (Panel* panel : PanelsOfGroupLocked(group)) {
                for (const Widget* w : panel->Widgets()) {
                    // The images go into a freshly loaded layout atlas, so the design positions
                    // are used when the widget has kept them.
                    const auto& positions =
                        w->design.kept ? w->design.atlasPositions : w->atlasPositions;
                    // The base name drops everything from the first dot. For example, "play.png"
                    // gives "play", whose n-th image is read below as "play0.png", "play1.png" and
                    // so on.
                    images.push_back({w->imageName.substr(0, w->imageName.find('.')), positions});
                    for (const auto& area : w->ScaledAreas(screenWidth, screenHeight)) {
                        areas.push_back(area);
                    }
                }
            }
        }
    }
    const std::unique_ptr<platform::DeviceContext> reference = platform::CreateScreenDC();
    auto atlas = std::make_unique<ImageAtlas>();
    auto fonts = std::make_unique<FontSet>();
    if (!reference || !atlas->Load(platform::InWorkingFolder("images.ini"), reference.get()) ||
        !fonts->Create(screenHeight)) {
        // A failure here or below returns before the swap, so the current atlas, fonts and widget
        // scaling stay as they were.
        return false;
    }
    const std::string folder = platform::InWorkingFolder("graphics") + "/";
    for (const WidgetImages& widget : images) {
        for (std::size_t n = 0; n < widget.positions.size(); ++n) {
            assets::GdiBitmap image;
            // An image that fails to load is skipped, leaving its spot in the atlas empty without
            // stopping the rescale.
            if (image.LoadPng(folder + widget.base + std::to_string(n) + ".png", reference.get()) &&
                image.deviceContext) {
                atlas->Place(*image.deviceContext, {image.width, image.height},
                             widget.positions[n]);
            }
        }
    }
    atlas->BuildMask();
    if (!atlas->Scale(screenWidth, screenHeight) || !atlas->KeepOnlyAreas(areas)) {
        return false;
    }
    {
        std::lock_guard lock(WidgetLock());
        // After the swaps, `atlas` and `fonts` hold the old objects, which are freed on return,
        // after the lock has been released.
        theImageAtlas.swap(atlas);
        theFontSet.swap(fonts);
        for (int group : kAllGroups) {
            for (Panel* panel : PanelsOfGroupLocked(group)) {
                for (Widget* w : panel->Widgets()) {
                    w->Scale(screenWidth, screenHeight);
                }
            }
        }
    }
    // Everything on screen was drawn at the old size, so a full redraw is requested.
    game::redrawRequested = 1;
    return true;
}

void DestroyToolkit() {
    // The host goes first, so the display stops calling into the panels before they are destroyed.
    display::SetPanelHost(nullptr);
    ResetFocus();
    DestroyPanels();
    theFontSet.reset();
    theImageAtlas.reset();
}

} // namespace ui
