#include "display/FrameRecord.h"

#include "display/AssetPipeline.h"
#include "display/Blit.h"
#include "display/DisplayDevice.h"
#include "display/PanelHost.h"
#include "display/Presentation.h"
#include "game/Globals.h"

#include "platform/Clipper.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>

namespace display {

namespace {

// More parts than this become bands: each part walks every move of the
// frame and draws the panels clipped to it. More changed rectangles than
// the second are not merged one by one (each merge walks the parts so far).
constexpr std::size_t kMostParts = 48;
constexpr std::size_t kMostMergedOneByOne = 4 * kMostParts;

// Only the render thread records; other threads blit as ever.
thread_local bool recording = false;

// Without a display nothing is recorded or shown.
FrameRecord* TheRecord() {
    return theDisplay ? &theDisplay->frameRecord : nullptr;
}

platform::Surface* Back() {
    return theDisplay ? theDisplay->back.get() : nullptr;
}

bool Touch(const platform::Rect& a, const platform::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The first move paints the frame picture over the whole screen: every
// part drawn again starts from it, whatever the back buffer held there.
bool StartsOpaque(const std::vector<DrawMove>& moves, const platform::Rect& screen) {
    if (moves.empty()) {
        return false;
    }
    const DrawMove& first = moves.front();
    return first.kind == DrawMove::Kind::Blit &&
           (first.flags & (platform::kBlitSourceKey | platform::kBlitColorFill)) == 0 &&
           first.source != nullptr && platform::Intersect(first.target, screen) == screen &&
           (first.wholeSource || (first.from.Width() == first.target.Width() &&
                                  first.from.Height() == first.target.Height()));
}

// Parts that meet become one, so no pixel is drawn twice.
void MergeTouching(std::vector<platform::Rect>& parts) {
    std::vector<platform::Rect> merged;
    for (platform::Rect part : parts) {
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < merged.size(); ++i) {
                if (Touch(merged[i], part)) {
                    part = platform::Bounds(merged[i], part);
                    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
                    grew = true;
                    break;
                }
            }
        }
        merged.push_back(part);
    }
    parts.swap(merged);
}

// Many small changes (every tile of a new board growing in): parts whose
// rows overlap become one band: no pixel is drawn twice, and the area stays
// smaller than one rectangle around them all. Too many bands still, and
// neighbours pair up.
void MergeIntoBands(std::vector<platform::Rect>& parts) {
    std::sort(parts.begin(), parts.end(),
              [](const platform::Rect& a, const platform::Rect& b) { return a.top < b.top; });
    std::vector<platform::Rect> bands;
    for (const platform::Rect& part : parts) {
        if (!bands.empty() && part.top < bands.back().bottom) {
            bands.back() = platform::Bounds(bands.back(), part);
        } else {
            bands.push_back(part);
        }
    }
    // Thin bands of a tall screen: pair neighbours until few enough remain.
    while (bands.size() > kMostParts) {
        std::vector<platform::Rect> paired;
        for (std::size_t i = 0; i < bands.size(); i += 2) {
            paired.push_back(i + 1 < bands.size() ? platform::Bounds(bands[i], bands[i + 1])
                                                  : bands[i]);
        }
        bands.swap(paired);
    }
    parts.swap(bands);
}

void Draw(const DrawMove& move) {
    if (move.kind == DrawMove::Kind::Panels) {
        DrawPanelGroupNow(move.group);
        return;
    }
    platform::BlitFx fx;
    fx.fillColor = move.fill;
    BlitSurface(Back(), &move.target, move.source, move.wholeSource ? nullptr : &move.from,
                move.flags, &fx);
}

} // namespace

bool Recording() {
    return recording;
}

void RecordBlit(const platform::Rect* target, platform::Surface* source, const platform::Rect* from,
                std::uint32_t flags, platform::Pixel fill) {
    platform::Surface* back = Back();
    DrawMove move;
    move.target = target
                      ? *target
                      : platform::Rect{0, 0, back ? back->Width() : 0, back ? back->Height() : 0};
    move.source = source;
    move.wholeSource = from == nullptr;
    move.from = from ? *from : platform::Rect{};
    move.flags = flags;
    move.fill = (flags & platform::kBlitColorFill) ? fill : 0;
    if (FrameRecord* record = TheRecord()) {
        record->moves.push_back(move);
    }
}

void RecordPanels(int group, bool changed) {
    DrawMove move;
    move.kind = DrawMove::Kind::Panels;
    move.group = group;
    move.panelChanged = changed;
    if (FrameRecord* record = TheRecord()) {
        record->moves.push_back(move);
    }
}

void BeginRecording() {
    if (FrameRecord* record = TheRecord()) {
        record->moves.clear();
    }
    recording = true;
}

void ForgetRecording() {
    if (FrameRecord* record = TheRecord()) {
        record->shownValid = false;
    }
}

const FrameShowing& LastShowing() {
    static const FrameShowing kNothingShown;
    const FrameRecord* record = TheRecord();
    return record ? record->last : kNothingShown;
}

bool ChangedParts(const std::vector<DrawMove>& before, const std::vector<DrawMove>& after,
                  const platform::Rect& screen, std::vector<platform::Rect>& parts) {
    parts.clear();
    for (const DrawMove& move : after) {
        if (move.kind == DrawMove::Kind::Panels && move.panelChanged) {
            return false; // where a panel's look changed is the toolkit's to know
        }
    }
    auto add = [&parts, &screen](const DrawMove& move) {
        if (move.kind == DrawMove::Kind::Panels) {
            return;
        }
        const platform::Rect part = platform::Intersect(move.target, screen);
        if (!part.IsEmpty()) {
            parts.push_back(part);
        }
    };
    const std::size_t count = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < count; ++i) {
        const DrawMove* old = i < before.size() ? &before[i] : nullptr;
        const DrawMove* now = i < after.size() ? &after[i] : nullptr;
        if (old && now && *old == *now) {
            continue;
        }
        if (old) {
            add(*old);
        }
        if (now) {
            add(*now);
        }
    }
    if (parts.size() <= kMostMergedOneByOne) {
        MergeTouching(parts);
    }
    if (parts.size() > kMostParts) {
        MergeIntoBands(parts);
    }
    return parts.size() != 1 || parts.front() != screen;
}

FrameShowing ShowRecording(bool wholeAsked) {
    recording = false;
    FrameShowing showing;
    platform::Surface* back = Back();
    if (!back) {
        if (theDisplay) {
            theDisplay->frameRecord.shownValid = false;
        }
        return showing;
    }
    FrameRecord& record = theDisplay->frameRecord;
    const platform::Rect screen{0, 0, game::screenWidth.load(), game::screenHeight.load()};
    const int generation = game::assetGeneration.load();
    const game::ScreenPoint origin = game::clientOrigin.load();
    showing.whole = wholeAsked || !record.shownValid || generation != record.generation ||
                    screen != record.screen || origin.x != record.origin.x ||
                    origin.y != record.origin.y || game::reloadAll ||
                    !StartsOpaque(record.moves, screen) ||
                    !ChangedParts(record.shown, record.moves, screen, showing.parts);
    if (showing.whole) {
        showing.parts.clear();
        for (const DrawMove& move : record.moves) {
            Draw(move);
        }
        PresentBackBuffer();
    } else {
        const std::shared_ptr<platform::Clipper> kept = back->GetClipper();
        for (const platform::Rect& part : showing.parts) {
            record.clipper->SetClipRect(part);
            back->SetClipper(record.clipper);
            for (const DrawMove& move : record.moves) {
                if (move.kind == DrawMove::Kind::Panels ||
                    !platform::Intersect(move.target, part).IsEmpty()) {
                    Draw(move);
                }
            }
        }
        back->SetClipper(kept);
        for (const platform::Rect& part : showing.parts) {
            PresentFrame(part, theDisplay->primary.get(), back);
        }
    }
    record.shown.swap(record.moves);
    record.moves.clear();
    record.generation = generation;
    record.screen = screen;
    record.origin = origin;
    // A lost surface blanks the screen; while every image is reloaded nothing
    // is presented: either way the screen no longer shows this frame.
    record.shownValid = !game::reloadAll && !game::surfaceLostPending;
    record.last = showing;
    return showing;
}

} // namespace display
