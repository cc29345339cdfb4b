#include "display/PanelHost.h"

#include "display/DisplayDevice.h"
#include "display/FrameRecord.h"
#include "game/Globals.h"

#include "platform/DeviceContext.h"

#include <atomic>
#include <initializer_list>
#include <memory>

namespace display {

namespace {
std::atomic<PanelHost*> host{nullptr};
}

void SetPanelHost(PanelHost* newHost) {
    host = newHost;
}

PanelHost* GetPanelHost() {
    return host;
}

bool PanelHostInstalled() {
    return host != nullptr;
}

namespace {

std::vector<platform::Rect> DrawNow(PanelHost* h, std::initializer_list<int> groups) {
    std::unique_ptr<platform::DeviceContext> dc;
    if (theDisplay->back->GetDC(dc) != 0 || !dc) {
        return {};
    }
    for (int group : groups) {
        h->DrawGroup(group, *dc);
    }
    return dc->DrawnAreas();
}

} // namespace

void DrawPanelGroups(std::initializer_list<int> groups) {
    PanelHost* h = host;
    if (!h || !theDisplay || !theDisplay->back) {
        return;
    }
    if (Recording()) {
        for (int group : groups) {
            RecordPanels(group, h->Changed(group));
        }
        return;
    }
    DrawNow(h, groups);
}

std::vector<platform::Rect> DrawPanelGroupNow(int group) {
    PanelHost* h = host;
    if (h && theDisplay && theDisplay->back) {
        return DrawNow(h, {group});
    }
    return {};
}

bool OfferToPanelGroup(int group, int x, int y, bool buttonUp) {
    PanelHost* h = host;
    if (!h) {
        return false;
    }
    const bool taken = h->OfferMouse(group, x, y, buttonUp);
    // A widget under the pointer may have changed its look (hover, press):
    // the next frame shows it. Asked after the event, so a frame that began
    // meanwhile does not swallow the request.
    game::redrawRequested = 1;
    return taken;
}

} // namespace display
