#include "display/PanelHost.h"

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
    return h && h->OfferMouse(group, x, y, buttonUp);
}
