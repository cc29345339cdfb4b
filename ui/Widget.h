#pragma once
// The base of the game's own controls: a widget with its state records and
// its state images, which live in the image atlas.
//
// One rule for widget state, which three threads share: the render thread
// draws widgets, the user-interface thread presses and releases them (and
// its commands select radio buttons), the mouse tracker moves over them.
// Every widget field, every panel's event state and the panel list are read
// and written only while WidgetLock() is held. It is held for a panel's
// event pass, a panel's drawing and a radio selection, and never while the
// action a click asks for runs: commands and choices are queued under the
// lock and run once it is released, so no command (and no file chooser a
// command opens) ever runs under it. The frame holds gameLock while it
// draws the panels, so the order is gameLock first; nothing done under
// WidgetLock() takes gameLock.
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class DeviceContext;
}

namespace ui {

class Panel;

std::mutex& WidgetLock();

enum WidgetKind : int { kStaticImage = 1, kPushButton = 2, kRadioButton = 3 };

// Where a widget is and what the pointer did to it. The rectangle is
// inclusive: right and bottom belong to the widget.
struct WidgetState {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::uint8_t active = 0;       // the widget the panel's pointer events address
    std::uint8_t hover = 0;        // the pointer is inside
    std::uint8_t pressed = 0;      // armed by a release over it
    std::uint8_t dragInside = 0;   // tracked over it
    std::uint8_t clicked = 0;      // the latest event triggered its action
    std::uint32_t selectStamp = 0; // radio buttons change it whenever they are selected
    friend bool operator==(const WidgetState&, const WidgetState&) = default;
};

class Widget {
public:
    Widget();
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Keeps the text and the kind; the state becomes `initial` placed at
    // `position` with an empty rectangle, the drawn state all zero.
    void Create(platform::Point position, int kind, const char* text, const WidgetState& initial);
    // Loads the state images "<base>0.png", "<base>1.png", ... from `folder`
    // (base: the name up to its first ".") into the atlas, up to the first
    // missing number, and sizes the rectangle from image 0. False when
    // image 0 is missing: the widget then has no images.
    bool LoadImages(platform::DeviceContext& reference, const std::string& name,
                    const std::string& folder);

    // The inclusive rectangle test.
    bool HitTest(platform::Point p) const;
    virtual bool Draw(platform::DeviceContext& dc, int flag) = 0;
    virtual void OnTrigger(platform::Point) {}
    virtual void OnTrack(platform::Point) {}
    virtual void OnHover(platform::Point) {}
    virtual void OnArm(platform::Point) {}
    virtual bool OnClick(platform::Point) { return false; }

    // Design pixels to screen pixels: x * width / 1024, y * height / 768.
    // The first call keeps the design values, so that later ones scale
    // them anew for another screen (a window the player resized).
    void Scale(int screenWidth, int screenHeight);
    // The atlas areas (position, size) its images take at a screen size.
    std::vector<std::pair<platform::Point, platform::Size>> ScaledAreas(int screenWidth,
                                                                        int screenHeight) const;

    bool isToggle = false;
    bool toggleOn = true; // a toggle's setting, a radio button's mark
    int imageCount = 0;
    std::string text;
    int kind = 0;
    std::string imageName;
    int tag = -1; // radio buttons: their group
    const int serial;
    int group = 0;
    int fontIndex = 0;
    platform::Color textColour = platform::Rgb(255, 255, 255);
    std::vector<platform::Size> imageSizes;
    std::vector<platform::Point> atlasPositions;
    bool showCaption = false;
    WidgetState state;
    WidgetState drawnState;
    // As laid out for the 1024 x 768 design, before the first Scale.
    struct Design {
        bool kept = false;
        WidgetState state;
        std::vector<platform::Size> imageSizes;
        std::vector<platform::Point> atlasPositions;
    } design;
    Panel* panel = nullptr; // the panel that owns it
    // What clicking it does beyond its own look: a command, a choice. Run
    // after WidgetLock() is released.
    std::function<void()> action;

protected:
    // Draws state image `index` at the rectangle's top-left; nothing when
    // that image was not loaded.
    void DrawStateImage(platform::DeviceContext& dc, int index) const;
    // A widget without images takes the size of its text, plus 14 pixels
    // across and 24 down.
    void SizeFromText(platform::DeviceContext& dc, std::uint32_t flags);
    // Queues the action on the owning panel.
    void RequestAction();
};

} // namespace ui
