/*
 * Implements the three concrete widget kinds. Pointer events arrive as hover, arm, track and
 * trigger calls that set the state marks. Draw picks a state image from those marks and labels it
 * through the font set. A trigger over an active button leads to OnClick, which flips toggles and
 * queues the action on the panel. Radio buttons also clear the marks of the rest of their group.
 * SelectRadio performs that click from code under WidgetLock and runs the queued actions only
 * after releasing it.
 */
#include "ui/WidgetKinds.h"

#include "ui/Panel.h"
#include "ui/Toolkit.h"

#include "platform/DeviceContext.h"
#include "platform/DrawText.h"

namespace ui {
namespace {

constexpr platform::Color kCaptionColour = platform::Rgb(91, 5, 5);
constexpr platform::Color kLabelColour = platform::Rgb(255, 255, 255);

} // namespace

bool StaticImage::Draw(platform::DeviceContext& dc, int) {
    {
        // The label's font is selected only while measuring, so the measured size matches the
        // drawn text. Without a font set, the device context's current font is used.
        platform::ScopedFont font(dc, theFontSet ? theFontSet->Get(fontIndex) : dc.SelectedFont());
        SizeFromText(dc, platform::kTextSingleLine | platform::kTextVCenter);
    }
    DrawStateImage(dc, 0);
    if (text.empty() || !theFontSet) {
        return true;
    }
    theFontSet->DrawLabel(dc, text, textColour, {state.left, state.top, state.right, state.bottom},
                          fontIndex, true, showCaption, showCaption);
    return true;
}

int PushButton::ImageIndex() const {
    // Traces: a plain button that is active and pressed shows 3, hovered and unpressed shows 2. A
    // toggle that is on shows 2 whenever hovered. A toggle that is off shows 1 when hovered, 0
    // when pressed and 3 otherwise.
    const bool p = state.pressed || state.dragInside;
    const bool a = state.active;
    const bool h = state.hover;
    if (!isToggle) {
        return a && p ? 3 : h && !p ? 2 : 0;
    }
    if (toggleOn) {
        return h ? 2 : a && p ? 3 : 0;
    }
    return h ? 1 : p ? 0 : 3;
}

bool PushButton::Draw(platform::DeviceContext& dc, int) {
    SizeFromText(dc, platform::kTextSingleLine | platform::kTextVCenter | platform::kTextCenter);
    DrawStateImage(dc, ImageIndex());
    // Toggles drop their press marks after each draw, so the pressed look lasts one frame unless
    // another event sets the marks again.
    if (isToggle) {
        state.pressed = 0;
        state.dragInside = 0;
    }
    if (showCaption && !text.empty() && theFontSet) {
        theFontSet->DrawLabel(dc, text, kCaptionColour,
                              {state.left + 3, state.top, state.right - 3, state.bottom}, 0, false,
                              true, false);
    }
    return true;
}

void PushButton::OnHover(platform::Point p) {
    // Clears clicked as well, so clicked reflects only the latest event.
    state.hover = HitTest(p) ? 1 : 0;
    state.clicked = 0;
}

void PushButton::OnArm(platform::Point p) {
    MarkIfInside(p, state.pressed);
}

void PushButton::OnTrack(platform::Point p) {
    MarkIfInside(p, state.dragInside);
}

void PushButton::MarkIfInside(platform::Point p, std::uint8_t& mark) {
    if (HitTest(p)) {
        mark = 1;
        // Active is set on a hit but never cleared here. OnTrigger needs it from an earlier arm or
        // track over the button.
        state.active = 1;
    } else {
        mark = 0;
    }
    state.clicked = 0;
}

void PushButton::OnTrigger(platform::Point p) {
    // The press marks clear on every release, whether or not it lands on the button.
    state.dragInside = 0;
    state.pressed = 0;
    if (state.active && HitTest(p)) {
        state.clicked = 1;
        // This is a virtual call, so radio buttons get their own OnClick. The result is ignored.
        OnClick(p);
    }
}

bool PushButton::OnClick(platform::Point) {
    // The next press or move starts a fresh sequence: a plain hover.
    if (panel) {
        panel->lastWasRelease = false;
    }
    if (isToggle) {
        toggleOn = !toggleOn;
    }
    RequestAction();
    return true;
}

bool RadioButton::Draw(platform::DeviceContext& dc, int) {
    SizeFromText(dc, platform::kTextSingleLine | platform::kTextVCenter | platform::kTextCenter);
    DrawStateImage(dc, toggleOn ? 2 : 0);
    if (theFontSet) {
        // The label starts a sixth of image 0's width in (10 pixels for a 60-pixel image). Its
        // rectangle reaches 400 pixels past the button's right edge, so long text has room.
        const int w = imageCount > 0 ? imageSizes[0].width : 0;
        theFontSet->DrawLabel(dc, text, kLabelColour,
                              {state.left + w / 6, state.top, state.right + 400, state.bottom}, 0,
                              true, false, false);
    }
    return true;
}

bool RadioButton::OnClick(platform::Point) {
    if (tag >= 0 && panel) {
        // This button is marked and the others with the same tag are cleared. SetRadioChecked
        // changes only widgets with isToggle set.
        for (Widget* w : panel->Widgets()) {
            if (w == this) {
                SetRadioChecked(w->serial, true, *panel);
            } else if (w->tag == tag) {
                SetRadioChecked(w->serial, false, *panel);
            }
        }
    }
    // Without an action, the group marks have already changed, but no stamp is set and false is
    // returned.
    if (!action) {
        return false;
    }
    // For a toggle radio button the stamp is already 1 from SetRadioChecked. SelectRadio then adds
    // 1, giving 2.
    state.selectStamp = 1;
    RequestAction();
    return true;
}

void SetRadioChecked(int serial, bool on, Panel& panel) {
    for (Widget* w : panel.Widgets()) {
        if (w->serial == serial && w->isToggle) {
            w->toggleOn = on;
            w->state.selectStamp = on ? 1 : 0;
        }
    }
}

void SelectRadio(int serial, Panel& panel) {
    // The queued actions are collected here so they run only after the lock is released.
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(WidgetLock());
        Widget* w = panel.FindSerial(serial);
        if (!w) {
            return;
        }
        // Uses a point just inside the top-left corner, as a mouse click there would give.
        w->OnClick({w->state.left + 2, w->state.top + 2});
        w->state.selectStamp += 1;
        // Takes the actions the click queued on the panel.
        actions = panel.TakeDeferred();
    }
    for (const auto& action : actions) {
        action();
    }
}

} // namespace ui
