#include "ui/KeyboardFocus.h"

#include "display/PanelHost.h"
#include "game/Globals.h"
#include "ui/Panel.h"
#include "ui/Widget.h"

#include <functional>
#include <mutex>
#include <vector>

namespace ui {

namespace {

// Everything under WidgetLock().
struct FocusState {
    bool shown = false;
    int serial = 0; // the focused control's, 0: the board
    // The screens open when the focus was last looked at, to notice one
    // that opened since.
    int screensSeen = 0;
};
FocusState theFocus;

constexpr int kScreenGroups[] = {display::kOptionsScreen, display::kHallOfFameScreen,
                                 display::kMessageScreen};

bool ScreenShown(int group) {
    switch (group) {
    case display::kOptionsScreen:
        return game::optionsShown != 0;
    case display::kHallOfFameScreen:
        return game::hallOfFameShown != 0;
    case display::kMessageScreen:
        return game::messageShown != 0;
    default:
        return false;
    }
}

int OpenScreens() {
    int open = 0;
    for (int group : kScreenGroups) {
        if (ScreenShown(group)) {
            open |= 1 << group;
        }
    }
    return open;
}

bool Focusable(const Widget& w) {
    return w.kind == kPushButton || w.kind == kRadioButton;
}

// The controls of the group's panels in their order. WidgetLock() held.
std::vector<Widget*> ControlsOf(int group) {
    std::vector<Widget*> out;
    for (Panel* panel : PanelsOfGroupLocked(group)) {
        for (Widget* w : panel->Widgets()) {
            if (Focusable(*w)) {
                out.push_back(w);
            }
        }
    }
    return out;
}

// The focus order now: nullptr stands for the board. WidgetLock() held.
std::vector<Widget*> FocusOrder() {
    std::vector<Widget*> order;
    const int open = OpenScreens();
    if (open == 0) {
        order.push_back(nullptr);
    }
    for (Widget* w : ControlsOf(display::kButtonBar)) {
        order.push_back(w);
    }
    for (int group : kScreenGroups) {
        if (open & (1 << group)) {
            for (Widget* w : ControlsOf(group)) {
                order.push_back(w);
            }
        }
    }
    return order;
}

// The first control of the screen opened last (the one drawn on top).
Widget* FirstControlOfTopScreen(int open) {
    for (int group :
         {display::kMessageScreen, display::kHallOfFameScreen, display::kOptionsScreen}) {
        if (open & (1 << group)) {
            const std::vector<Widget*> controls = ControlsOf(group);
            if (!controls.empty()) {
                return controls.front();
            }
        }
    }
    return nullptr;
}

// The index of the focus in `order`, after bringing it in line with the
// screens: a screen that opened takes it, and a focus that is gone (its
// screen closed, the board covered) falls back to the top screen or the
// board. WidgetLock() held.
std::size_t Resolve(const std::vector<Widget*>& order) {
    const int open = OpenScreens();
    const bool opened = (open & ~theFocus.screensSeen) != 0;
    theFocus.screensSeen = open;
    if (opened) {
        if (Widget* first = FirstControlOfTopScreen(open)) {
            theFocus.serial = first->serial;
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int serial = order[i] ? order[i]->serial : 0;
        if (serial == theFocus.serial) {
            return i;
        }
    }
    Widget* fallback = FirstControlOfTopScreen(open);
    theFocus.serial = fallback ? fallback->serial : 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == fallback) {
            return i;
        }
    }
    return 0;
}

} // namespace

void MoveFocus(bool backward) {
    {
        std::lock_guard lock(WidgetLock());
        const std::vector<Widget*> order = FocusOrder();
        if (!order.empty()) {
            std::size_t at = Resolve(order);
            // The first Tab only shows where the focus is.
            if (theFocus.shown) {
                at = backward ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
            }
            theFocus.serial = order[at] ? order[at]->serial : 0;
        }
        theFocus.shown = true;
    }
    game::redrawRequested = 1;
}

void FocusBoard() {
    std::lock_guard lock(WidgetLock());
    if (OpenScreens() == 0) {
        theFocus.serial = 0;
    }
}

bool BoardHasFocus() {
    std::lock_guard lock(WidgetLock());
    const std::vector<Widget*> order = FocusOrder();
    return order.empty() || order[Resolve(order)] == nullptr;
}

bool PressFocusedControl() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(WidgetLock());
        const std::vector<Widget*> order = FocusOrder();
        if (order.empty()) {
            return false;
        }
        Widget* w = order[Resolve(order)];
        if (w == nullptr || w->panel == nullptr) {
            return false;
        }
        // The look and the action of a click on the control's middle.
        const platform::Point middle{(w->state.left + w->state.right) / 2,
                                     (w->state.top + w->state.bottom) / 2};
        w->state.active = 1;
        w->OnClick(middle);
        actions = w->panel->TakeDeferred();
    }
    for (const auto& action : actions) {
        action();
    }
    game::redrawRequested = 1;
    return true;
}

void ShowFocus(bool shown) {
    bool changed = false;
    {
        std::lock_guard lock(WidgetLock());
        changed = theFocus.shown != shown;
        theFocus.shown = shown;
    }
    if (changed) {
        game::redrawRequested = 1;
    }
}

bool FocusShown() {
    std::lock_guard lock(WidgetLock());
    return theFocus.shown;
}

bool FocusedControlRect(platform::Rect& rect) {
    std::lock_guard lock(WidgetLock());
    if (!theFocus.shown) {
        return false;
    }
    const std::vector<Widget*> order = FocusOrder();
    if (order.empty()) {
        return false;
    }
    const Widget* w = order[Resolve(order)];
    if (w == nullptr) {
        return false;
    }
    // The widget's rectangle is inclusive.
    rect = platform::Rect{w->state.left, w->state.top, w->state.right + 1, w->state.bottom + 1};
    return true;
}

void ResetFocus() {
    std::lock_guard lock(WidgetLock());
    theFocus = FocusState{};
}

} // namespace ui
