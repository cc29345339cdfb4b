#pragma once
// Where the widget panels plug into the frame and the input routing.
//
// Panels come in groups: 1 options screen, 2 button bar, 3 hall-of-fame
// screen, 4 message screen. The frame draws a group's panels at its place
// among the layers and the input routing offers mouse events to the groups
// in turn. Until the widget toolkit installs a host there are no panels:
// nothing is drawn and no event is consumed.
enum PanelGroup : int {
    kOptionsScreen = 1,
    kButtonBar = 2,
    kHallOfFameScreen = 3,
    kMessageScreen = 4,
};

class PanelHost {
public:
    virtual ~PanelHost() = default;
    // Draws every panel of the group, in list order, into the back buffer.
    virtual void DrawGroup(int group) = 0;
    // Offers a mouse event at client (x, y); true when a panel took it.
    virtual bool OfferMouse(int group, int x, int y, bool buttonUp) = 0;
};

// None until the widget toolkit installs one; the owner removes it before
// destroying it.
void SetPanelHost(PanelHost* host);
PanelHost* GetPanelHost();

// Convenience for the frame and the input routing. Offering a mouse event
// asks for a frame (redrawRequested); a panel whose look changes in any
// other way (a timer, a command) sets redrawRequested itself.
void DrawPanelGroup(int group);
bool OfferToPanelGroup(int group, int x, int y, bool buttonUp);
