#include "display/PanelHost.h"

#include "game/Globals.h"

#include <atomic>

namespace {
std::atomic<PanelHost*> host{nullptr};
}

void SetPanelHost(PanelHost* newHost) {
    host = newHost;
}

PanelHost* GetPanelHost() {
    return host;
}

void DrawPanelGroup(int group) {
    if (PanelHost* h = host)
        h->DrawGroup(group);
}

bool OfferToPanelGroup(int group, int x, int y, bool buttonUp) {
    PanelHost* h = host;
    if (!h)
        return false;
    // A widget under the pointer may change its look (hover, press): the
    // next frame shows it.
    redrawRequested = 1;
    return h->OfferMouse(group, x, y, buttonUp);
}
