/*
 * Holds a process-wide list of panels, each owning the widgets of one group in the order they were
 * added, and passes mouse events, drawing and scaling on to those widgets. The panel list and each
 * panel's widget list are changed only under WidgetLock(). A mouse event changes widget states
 * under the lock, then runs the deferred actions the widgets queued once the lock is released.
 * Draw records each widget's drawn state, and Changed compares against it to tell whether a redraw
 * is due.
 */
#include "ui/Panel.h"

#include "assets/Alert.h"
#include "game/Globals.h"
#include "ui/WidgetKinds.h"

#include <new>

namespace ui {
namespace {

// Owns every panel. Access goes through WidgetLock(), except in PanelsOfGroupLocked, whose caller
// already holds it.
std::vector<std::unique_ptr<Panel>>& PanelList() {
    static std::vector<std::unique_ptr<Panel>> list;
    return list;
}

// Unknown kinds give nullptr, which AddWidget turns into an alert.
std::unique_ptr<Widget> MakeWidget(int kind) {
    switch (kind) {
    case kStaticImage:
        return std::make_unique<StaticImage>();
    case kPushButton:
        return std::make_unique<PushButton>();
    case kRadioButton:
        return std::make_unique<RadioButton>();
    default:
        return nullptr;
    }
}

// How a mouse event reads after the one before.
enum class EventClass { Hover, Click, Track, Trigger };

// Reads the event from the previous release flag and this one. After a press, another press is
// Hover and a release is Click; after a release, a release is Track and a press is Trigger.
EventClass Classify(bool lastWasRelease, bool released) {
    if (!lastWasRelease) {
        return released ? EventClass::Click : EventClass::Hover;
    }
    return released ? EventClass::Track : EventClass::Trigger;
}

} // namespace

Widget* Panel::AddWidget(int kind, int tag, int widgetGroup, platform::DeviceContext& reference,
                         platform::Point position, const std::string& imageName, const char* text,
                         const WidgetState& initial, bool showCaption, int fontIndex,
                         platform::Color textColour, const std::string& imageFolder) {
    std::unique_ptr<Widget> widget = MakeWidget(kind);
    if (!widget) {
        assets::ShowAlert(ownerWindow, std::to_string(kind), "i don't know this type!");
        return nullptr;
    }
    // The widget is built and loaded before the lock is taken, so image loading does not hold up
    // other threads.
    widget->Create(position, kind, text, initial);
    widget->LoadImages(reference, imageName, imageFolder);
    widget->showCaption = showCaption;
    widget->fontIndex = fontIndex;
    widget->textColour = textColour;
    widget->tag = tag;
    widget->group = widgetGroup;
    widget->panel = this;
    std::lock_guard lock(WidgetLock());
    // The widget is owned by `widgets`; `order` keeps the same pointers, used for event, draw and
    // focus order.
    order.push_back(widget.get());
    widgets.push_back(std::move(widget));
    return order.back();
}

bool Panel::HandleMouse(platform::Point p, bool released) {
    std::vector<std::function<void()>> actions;
    bool changed = false;
    {
        std::lock_guard lock(WidgetLock());
        if (order.empty()) {
            return false;
        }
        // The flag is updated before the widgets are walked, so an early return of a later event
        // still sees this one's kind.
        const EventClass event = Classify(lastWasRelease, released);
        lastWasRelease = released;
        bool found = false;
        for (Widget* w : order) {
            if (w->kind == kStaticImage) {
                continue;
            }
            const WidgetState before = w->state;
            switch (event) {
            case EventClass::Hover:
                w->OnHover(p);
                break;
            case EventClass::Click:
                w->OnArm(p);
                w->OnTrigger(p);
                break;
            case EventClass::Track:
                w->OnTrack(p);
                break;
            case EventClass::Trigger:
                w->OnTrigger(p);
                break;
            }
            // Only the first widget in order that is still active and under the pointer keeps the
            // mark. With A and B both active and p inside B only, A loses active and pressed
            // without counting as a change, B keeps its mark and every later widget loses active.
            if (!found && w->state.active) {
                if (w->HitTest(p)) {
                    found = true;
                } else {
                    // Losing the mark alone is no change to show.
                    w->state.active = 0;
                    w->state.pressed = 0;
                    continue;
                }
            } else if (found) {
                w->state.active = 0;
            }
            // What this event changed: a look not drawn yet (the render
            // thread may lag behind the mouse) must not take the next event
            // away from the screens after this panel.
            if (w->state != before) {
                changed = true;
            }
        }
        // The actions run after the lock is released, so they may take WidgetLock() themselves.
        actions = TakeDeferred();
    }
    for (const auto& action : actions) {
        action();
    }
    return changed;
}

bool Panel::Draw(platform::DeviceContext& dc, int flag) {
    std::lock_guard lock(WidgetLock());
    bool drawn = false;
    bool changedByDrawing = false;
    for (Widget* w : order) {
        const WidgetState shown = w->state;
        if (w->Draw(dc, flag)) {
            drawn = true;
        }
        // An on/off button shows its pressed look for one frame and then
        // lets it go: the next frame shows it released.
        changedByDrawing = changedByDrawing || w->state != shown;
        // Changed() compares state against this to see whether a widget shows a look not yet
        // drawn.
        w->drawnState = w->state;
    }
    if (changedByDrawing) {
        game::redrawRequested = 1;
    }
    return drawn;
}

bool Panel::Changed() const {
    std::lock_guard lock(WidgetLock());
    for (const Widget* w : order) {
        if (w->state != w->drawnState) {
            return true;
        }
    }
    return false;
}

void Panel::Scale(int screenWidth, int screenHeight) {
    std::lock_guard lock(WidgetLock());
    for (Widget* w : order) {
        w->Scale(screenWidth, screenHeight);
    }
}

// Takes no lock of its own, unlike the functions around it.
Widget* Panel::FindSerial(int serial) const {
    for (Widget* w : order) {
        if (w->serial == serial) {
            return w;
        }
    }
    return nullptr;
}

bool CreatePanel(int group) {
    // A failed allocation returns false instead of throwing. Several panels may share a group.
    std::unique_ptr<Panel> panel(new (std::nothrow) Panel(group));
    if (!panel) {
        return false;
    }
    std::lock_guard lock(WidgetLock());
    PanelList().push_back(std::move(panel));
    return true;
}

// With several panels of one group, only the first created is found.
Panel* FindPanel(int group) {
    std::lock_guard lock(WidgetLock());
    for (const auto& panel : PanelList()) {
        if (panel->group == group) {
            return panel.get();
        }
    }
    return nullptr;
}

std::vector<Panel*> PanelsOfGroup(int group) {
    std::lock_guard lock(WidgetLock());
    return PanelsOfGroupLocked(group);
}

std::vector<Panel*> PanelsOfGroupLocked(int group) {
    std::vector<Panel*> out;
    for (const auto& panel : PanelList()) {
        if (panel->group == group) {
            out.push_back(panel.get());
        }
    }
    return out;
}

void DestroyPanels() {
    std::vector<std::unique_ptr<Panel>> gone;
    {
        std::lock_guard lock(WidgetLock());
        // The panels, and the widgets they own, are destroyed when `gone` leaves scope, after the
        // lock is released, and the list is left empty.
        gone.swap(PanelList());
    }
}

} // namespace ui
