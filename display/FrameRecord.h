#pragma once
// The drawing moves of a frame, kept so that the next frame redraws and
// presents only where it differs.
//
// While a frame is recorded, every blit and fill aimed at the back buffer and
// every panel group drawn into it is written down instead of drawn. The moves
// are then compared with those of the frame before, one by one: where a move
// differs (another tile frame, another glyph of the clock, a move more or
// less), its rectangles on both frames may show something new. Only there is
// the back buffer drawn again, with every move that touches it in the order
// of the frame, clipped to it, and only there is it presented. Elsewhere the
// same moves draw the same pixels over the same frame picture, so the frame
// equals one drawn whole. A frame is drawn whole when a request asks for it
// (game::redrawRequested), when the surfaces, the screen or the panels may
// have changed in a way the moves do not show, or when the changes cover too
// much of the screen to be worth the parts.
#include "game/Globals.h"
#include "platform/Clipper.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace display {

struct DrawMove {
    enum class Kind : std::uint8_t { Blit, Panels };
    Kind kind = Kind::Blit;
    // Blit: the destination (a whole-surface blit holds the surface's
    // rectangle), the source and its rectangle, flags and fill colour.
    platform::Rect target{};
    platform::Surface* source = nullptr;
    platform::Rect from{};
    bool wholeSource = false;
    std::uint32_t flags = 0;
    platform::Pixel fill = 0;
    // Panels: the group, and whether a panel of it looked different from its
    // last drawing when the move was recorded.
    int group = 0;
    bool panelChanged = false;
    // Panels: where the group drew when the frame was last drawn whole (it
    // draws the same while no panel changes), once that is known.
    std::vector<platform::Rect> drawn;
    bool drawnKnown = false;

    // The same drawing: where panels drew is no part of it.
    friend bool operator==(const DrawMove& a, const DrawMove& b) {
        return a.kind == b.kind && a.target == b.target && a.source == b.source &&
               a.from == b.from && a.wholeSource == b.wholeSource && a.flags == b.flags &&
               a.fill == b.fill && a.group == b.group && a.panelChanged == b.panelChanged;
    }
};

// Render thread. Blits into the back buffer and DrawPanelGroups record their
// moves while Recording() answers true.
bool Recording();
void RecordBlit(const platform::Rect* target, platform::Surface* source, const platform::Rect* from,
                std::uint32_t flags, platform::Pixel fill);
void RecordPanels(int group, bool changed);

// What showing a recorded frame did.
struct FrameShowing {
    bool whole = false;
    std::vector<platform::Rect> parts; // the parts drawn and presented, when not whole
};

// What the display's back buffer was last drawn with, and the frame being
// recorded: each display keeps its own (DisplayDevice::frameRecord), so a
// new display starts with nothing shown and draws its first frame whole.
// Which moves of a frame lie where: the moves a part of the screen needs,
// without walking every move for every part.
class MoveIndex {
public:
    void Build(const std::vector<DrawMove>& moves, const platform::Rect& screen);
    // The moves that may draw inside `part`, in the frame's order.
    void Find(const platform::Rect& part, std::vector<std::uint32_t>& found);

private:
    // The cells a rectangle covers on the screen (none: right < left).
    struct Cells {
        int left, top, right, bottom;
        int Count() const { return (right - left + 1) * (bottom - top + 1); }
    };
    Cells CellsOf(const platform::Rect& where) const;
    void Add(std::uint32_t move, const platform::Rect& where);

    static constexpr int kCell = 64;
    platform::Rect screen{};
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<std::uint32_t>> cells;
    std::vector<std::uint32_t> everywhere; // large moves, panels drawn anywhere
    std::vector<std::uint32_t> seen;       // per move: the last search that found it
    std::uint32_t search = 0;
};

struct FrameRecord {
    std::vector<DrawMove> moves; // the frame being recorded
    std::vector<DrawMove> shown; // the last frame drawn into the back buffer
    std::atomic<bool> shownValid{false};
    int generation = 0;
    platform::Rect screen{};
    game::ScreenPoint origin{};
    std::shared_ptr<platform::Clipper> clipper = platform::CreateClipper();
    FrameShowing last;
    MoveIndex index;
    std::vector<std::uint32_t> found;
};

// ComposeFrame, under gameLock. BeginRecording starts a frame's moves;
// ShowRecording draws them into the back buffer (whole when `wholeAsked` or
// the record cannot tell what changed, otherwise only the changed parts) and
// presents what it drew (nothing while every image is reloaded).
void BeginRecording();
FrameShowing ShowRecording(bool wholeAsked);
// What the last ShowRecording did.
const FrameShowing& LastShowing();
// The back buffer or the screen no longer holds the last recorded frame: the
// next one is drawn whole.
void ForgetRecording();

// The parts of the screen where two frames' moves differ, merged where they
// meet (or, when there are many, kept apart or gathered into bands of rows,
// whichever covers less); false when they must be drawn whole. `screen`: the
// back buffer's rectangle.
bool ChangedParts(const std::vector<DrawMove>& before, const std::vector<DrawMove>& after,
                  const platform::Rect& screen, std::vector<platform::Rect>& parts);

} // namespace display
