#pragma once
// The three kinds of widget the screens are made of: pictures, buttons (plain
// or on/off) and radio buttons, one selected per group.
#include "ui/Widget.h"

namespace ui {

// A picture, with optional text; takes no mouse events.
class StaticImage : public Widget {
public:
    bool Draw(platform::DeviceContext& dc, int flag) override;
};

// State images: 0 at rest, 2 under the pointer, 3 pressed; an on/off button
// also uses 1 (off, under the pointer). Its action runs when the left button
// is released over it, wherever it was pressed.
class PushButton : public Widget {
public:
    bool Draw(platform::DeviceContext& dc, int flag) override;
    void OnTrigger(platform::Point p) override;
    void OnTrack(platform::Point p) override;
    void OnHover(platform::Point p) override;
    void OnArm(platform::Point p) override;
    // Resets the panel's event sequence, flips an on/off button's setting
    // and queues the action.
    bool OnClick(platform::Point p) override;
    // The state image the flags choose.
    int ImageIndex() const;

private:
    // Arming and tracking: mark (and active) set when p is over the
    // button, mark cleared otherwise; no click pending any more.
    void MarkIfInside(platform::Point p, std::uint8_t& mark);
};

// State images: 0 not selected, 2 selected; the label stands to the right.
class RadioButton : public PushButton {
public:
    bool Draw(platform::DeviceContext& dc, int flag) override;
    // Selects this one, clears the others of its group (its tag) and queues
    // its choice. False for a button outside any group or without a choice.
    bool OnClick(platform::Point p) override;
};

// Every toggle widget of the panel with that serial gets the mark `on`.
// Call with WidgetLock() held.
void SetRadioChecked(int serial, bool on, Panel& panel);
// Clicks the radio button with that serial as the mouse would (its choice
// runs again) and counts the selection as a change. Nothing happens when the
// panel has no such widget. Takes WidgetLock() itself.
void SelectRadio(int serial, Panel& panel);

} // namespace ui
