#pragma once
// A panel is one screen of widgets: it makes them by kind, hands them the
// mouse events the input routing offers, draws them and scales them to the
// screen. The panel list holds every panel of the program; each has a group
// number (1 options screen, 2 button bar, 3 hall-of-fame screen, 4 message
// screen).
#include "ui/Widget.h"

#include "platform/Messages.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Panel {
public:
    explicit Panel(int group) : group(group) {}
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // Makes a widget of the kind (1 picture, 2 button, 3 radio button) at the
    // design position with the images of `imageName` from `imageFolder`, and
    // appends it. Another kind shows "i don't know this type!" and adds
    // nothing. Takes WidgetLock().
    Widget* AddWidget(int kind, int tag, int widgetGroup, platform::DeviceContext& reference,
                      platform::Point position, const std::string& imageName, const char* text,
                      const WidgetState& initial, bool showCaption, int fontIndex,
                      platform::Color textColour, const std::string& imageFolder);

    // A left-button release (`released`), or a press or move. Returns whether
    // the event changed any widget (then it is this panel's). The actions
    // clicks ask for run after the widgets are left alone again.
    bool HandleMouse(platform::Point p, bool released);
    // Draws every widget in list order into the context; true when any did.
    bool Draw(platform::DeviceContext& dc, int flag);
    // Whether any widget looks different from how it was last drawn. Takes
    // WidgetLock().
    bool Changed() const;
    // From the 1024 x 768 design to the screen. Takes WidgetLock().
    void Scale(int screenWidth, int screenHeight);

    // With WidgetLock() held.
    const std::vector<Widget*>& Widgets() const { return order; }
    Widget* FindSerial(int serial) const;
    void Defer(std::function<void()> action) { deferred.push_back(std::move(action)); }
    std::vector<std::function<void()>> TakeDeferred() { return std::move(deferred); }

    bool lastWasRelease = false;
    platform::WindowHandle ownerWindow = nullptr;
    const int group;

private:
    std::vector<std::unique_ptr<Widget>> widgets;
    std::vector<Widget*> order;
    std::vector<std::function<void()>> deferred;
};

// The panel list. CreatePanel appends an empty panel of the group; FindPanel
// answers the first panel of the group, or nullptr.
bool CreatePanel(int group);
Panel* FindPanel(int group);
// Every panel of the group, in list order.
std::vector<Panel*> PanelsOfGroup(int group);
// The same, for a caller that holds WidgetLock().
std::vector<Panel*> PanelsOfGroupLocked(int group);
// The close sequence: every panel and widget goes.
void DestroyPanels();

} // namespace ui
