#include "ui/Toolkit.h"

#include "display/PanelHost.h"
#include "game/Globals.h"
#include "ui/Panel.h"
#include "ui/ScreenBuilder.h"

#include "platform/DeviceContext.h"

#include <mutex>
#include <new>

namespace ui {

std::unique_ptr<ImageAtlas> theImageAtlas;
std::unique_ptr<FontSet> theFontSet;

namespace {

class ToolkitHost : public display::PanelHost {
public:
    void DrawGroup(int group, platform::DeviceContext& backBuffer) override {
        if (group == display::kHallOfFameScreen) {
            MarkHallOfFameTable();
        }
        for (Panel* panel : PanelsOfGroup(group)) {
            panel->Draw(backBuffer, 0);
        }
    }
    bool OfferMouse(int group, int x, int y, bool buttonUp) override {
        for (Panel* panel : PanelsOfGroup(group)) {
            if (panel->HandleMouse({x, y}, buttonUp)) {
                return true;
            }
        }
        return false;
    }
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
                    areas.push_back({s.left, s.top, s.right + 1, s.bottom + 1});
                }
            }
        }
        return areas;
    }
};

ToolkitHost theHost;

void InstallHostWhenReady() {
    if (theImageAtlas && theFontSet) {
        display::SetPanelHost(&theHost);
    }
}

} // namespace

bool CreateImageAtlas(const std::string& layoutFile) {
    theImageAtlas.reset(new (std::nothrow) ImageAtlas());
    const std::unique_ptr<platform::DeviceContext> reference = platform::CreateScreenDC();
    if (!theImageAtlas || !reference || !theImageAtlas->Load(layoutFile, reference.get())) {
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

void DestroyToolkit() {
    display::SetPanelHost(nullptr);
    DestroyPanels();
    theFontSet.reset();
    theImageAtlas.reset();
}

} // namespace ui
