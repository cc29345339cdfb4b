#pragma once
// Where the widget panels plug into the frame and the input routing.
//
// Panels come in groups: 1 options screen, 2 button bar, 3 hall-of-fame
// screen, 4 message screen, 5 the name-entry box's button. The frame draws
// a group's panels at its place among the layers, into the back buffer's
// device context, and the input routing offers mouse events to the groups
// in turn. The widget toolkit
// installs its host once its image atlas and font set exist; without a host
// there are no panels: nothing is drawn and no event is taken.
#include "platform/Geometry.h"

#include <initializer_list>
#include <vector>

namespace platform {
class DeviceContext;
}

namespace display {

enum PanelGroup : int {
    kOptionsScreen = 1,
    kButtonBar = 2,
    kHallOfFameScreen = 3,
    kMessageScreen = 4,
    kNameEntryScreen = 5,
};

// The hall-of-fame screen's radio buttons stand from this line of the
// 1024 x 768 widget design down (scaled to the screen as the widgets are);
// the table the display draws above them keeps clear of it.
inline constexpr int kHallOfFameRadioTop = 550;
inline constexpr int kPanelDesignWidth = 1024;
inline constexpr int kPanelDesignHeight = 768;

// The name-entry box's ok button ("ok.png", 100 x 30 in the design) stands
// here, under the middle of the board area; the box the display draws
// reaches down around it.
inline constexpr int kNameEntryOkLeft = 544;
inline constexpr int kNameEntryOkTop = 404;
inline constexpr int kNameEntryOkWidth = 100;
inline constexpr int kNameEntryOkHeight = 30;

class PanelHost {
public:
    virtual ~PanelHost() = default;
    // Draws every panel of the group, in list order, into the back buffer
    // through its device context.
    virtual void DrawGroup(int group, platform::DeviceContext& backBuffer) = 0;
    // Offers a mouse event at client (x, y): a left-button release
    // (`buttonUp`), or a press or move. True when a panel's widgets changed
    // with it: the event is then theirs and goes no further.
    virtual bool OfferMouse(int group, int x, int y, bool buttonUp) = 0;
    // Whether a panel of the group looks different from its last drawing.
    virtual bool Changed(int group) const = 0;
    // Where the group's still pictures (not its buttons) stand on the screen,
    // so that what the display writes beside them keeps clear of them.
    virtual std::vector<platform::Rect> PictureAreas(int group) const {
        (void)group;
        return {};
    }
    // The control the keyboard focus is on, while the focus is shown; the
    // frame rings it. False when the board (or nothing) has it.
    virtual bool FocusedRect(platform::Rect&) const { return false; }
};

// The owner removes it before destroying it.
void SetPanelHost(PanelHost* host);
PanelHost* GetPanelHost();
// The atlas and the font set exist: panels can be drawn.
bool PanelHostInstalled();

// Draws the groups in the order given through one device context of the back
// buffer, taken and released here; nothing without a host or when the
// context cannot be had.
// While a frame is recorded (FrameRecord.h) the groups are written down
// instead, to be drawn one by one with DrawPanelGroupNow.
void DrawPanelGroups(std::initializer_list<int> groups);
// Draws one group now; answers a few rectangles around everything it drew
// (none when nothing), within the back buffer's drawing area.
std::vector<platform::Rect> DrawPanelGroupNow(int group);
// Offers the event to the group. Offering a mouse event asks for a frame
// (redrawRequested); a panel whose look changes in any other way (a
// command) sets redrawRequested itself. True when a panel took the event.
bool OfferToPanelGroup(int group, int x, int y, bool buttonUp);

} // namespace display
