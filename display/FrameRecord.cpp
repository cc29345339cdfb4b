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
#include <utility>
#include <vector>

namespace display {

namespace {

// More parts than this become bands of rows, unless the parts cover much
// less of the screen than the bands would (every tile of a new board
// growing in from its own size: the tiles, not the gaps between them). More
// changed rectangles than the second are not merged one by one (each merge
// walks the parts so far); more than the third are always bands.
constexpr std::size_t kMostParts = 48;
constexpr std::size_t kMostMergedOneByOne = 4 * kMostParts;
constexpr std::size_t kMostSeparateParts = 2048;
// Fewer parts than this walk the frame's moves directly.
constexpr std::size_t kFewestIndexedParts = 8;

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

long long Area(const std::vector<platform::Rect>& rects) {
    long long area = 0;
    for (const platform::Rect& r : rects) {
        area += static_cast<long long>(r.Width()) * r.Height();
    }
    return area;
}

// Draws the move; for panels, answers where they drew.
std::vector<platform::Rect> Draw(const DrawMove& move) {
    if (move.kind == DrawMove::Kind::Panels) {
        return DrawPanelGroupNow(move.group);
    }
    platform::BlitFx fx;
    fx.fillColor = move.fill;
    BlitSurface(Back(), &move.target, move.source, move.wholeSource ? nullptr : &move.from,
                move.flags, &fx);
    return {};
}

// Where a move may draw: its target, or for panels where they drew when
// that is known (else anywhere).
bool MayDrawIn(const DrawMove& move, const platform::Rect& part) {
    if (move.kind == DrawMove::Kind::Panels) {
        if (!move.drawnKnown) {
            return true;
        }
        for (const platform::Rect& r : move.drawn) {
            if (!platform::Intersect(r, part).IsEmpty()) {
                return true;
            }
        }
        return false;
    }
    return !platform::Intersect(move.target, part).IsEmpty();
}

// The panel groups draw what they drew in the last frame while none of
// their panels changed: where that was carries over, group by group.
void CarryPanelBounds(const std::vector<DrawMove>& shown, std::vector<DrawMove>& moves) {
    for (DrawMove& move : moves) {
        if (move.kind != DrawMove::Kind::Panels) {
            continue;
        }
        for (const DrawMove& old : shown) {
            if (old.kind == DrawMove::Kind::Panels && old.group == move.group) {
                move.drawn = old.drawn;
                move.drawnKnown = old.drawnKnown;
                break;
            }
        }
    }
}

} // namespace

void MoveIndex::Build(const std::vector<DrawMove>& moves, const platform::Rect& area) {
    screen = area;
    columns = std::max(0, (area.Width() + kCell - 1) / kCell);
    rows = std::max(0, (area.Height() + kCell - 1) / kCell);
    cells.resize(static_cast<std::size_t>(columns) * rows);
    for (auto& cell : cells) {
        cell.clear();
    }
    everywhere.clear();
    seen.assign(moves.size(), 0);
    search = 0;
    for (std::uint32_t i = 0; i < moves.size(); ++i) {
        const DrawMove& move = moves[i];
        if (move.kind == DrawMove::Kind::Panels) {
            if (!move.drawnKnown) {
                everywhere.push_back(i);
            } else {
                for (const platform::Rect& r : move.drawn) {
                    Add(i, r);
                }
            }
            continue;
        }
        Add(i, move.target);
    }
}

MoveIndex::Cells MoveIndex::CellsOf(const platform::Rect& where) const {
    const platform::Rect r = platform::Intersect(where, screen);
    if (r.IsEmpty()) {
        return {0, 0, -1, -1};
    }
    return {(r.left - screen.left) / kCell, (r.top - screen.top) / kCell,
            (r.right - 1 - screen.left) / kCell, (r.bottom - 1 - screen.top) / kCell};
}

void MoveIndex::Add(std::uint32_t move, const platform::Rect& where) {
    const Cells c = CellsOf(where);
    if (c.Count() == 0) {
        return;
    }
    // The frame picture and other large moves are wanted by every part.
    if (c.Count() > 16) {
        everywhere.push_back(move);
        return;
    }
    for (int y = c.top; y <= c.bottom; ++y) {
        for (int x = c.left; x <= c.right; ++x) {
            cells[static_cast<std::size_t>(y) * columns + x].push_back(move);
        }
    }
}

void MoveIndex::Find(const platform::Rect& part, std::vector<std::uint32_t>& found) {
    found.clear();
    ++search;
    auto take = [&](std::uint32_t i) {
        if (seen[i] != search) {
            seen[i] = search;
            found.push_back(i);
        }
    };
    for (std::uint32_t i : everywhere) {
        take(i);
    }
    const Cells c = CellsOf(part);
    for (int y = c.top; y <= c.bottom; ++y) {
        for (int x = c.left; x <= c.right; ++x) {
            for (std::uint32_t i : cells[static_cast<std::size_t>(y) * columns + x]) {
                take(i);
            }
        }
    }
    std::sort(found.begin(), found.end());
}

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
    auto add = [&parts, &screen](const DrawMove* move) {
        if (move == nullptr || move->kind == DrawMove::Kind::Panels) {
            return platform::Rect{};
        }
        const platform::Rect part = platform::Intersect(move->target, screen);
        if (!part.IsEmpty()) {
            parts.push_back(part);
        }
        return part;
    };
    const std::size_t count = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < count; ++i) {
        const DrawMove* old = i < before.size() ? &before[i] : nullptr;
        const DrawMove* now = i < after.size() ? &after[i] : nullptr;
        if (old && now && *old == *now) {
            continue;
        }
        const platform::Rect was = add(old);
        const platform::Rect is = add(now);
        // A tile grown or moved a little: one part around both.
        if (!was.IsEmpty() && !is.IsEmpty() && !platform::Intersect(was, is).IsEmpty()) {
            parts.pop_back();
            parts.back() = platform::Bounds(was, is);
        }
    }
    if (parts.size() <= kMostMergedOneByOne) {
        MergeTouching(parts);
    }
    if (parts.size() > kMostParts) {
        std::vector<platform::Rect> bands = parts;
        MergeIntoBands(bands);
        if (parts.size() > kMostSeparateParts || 2 * Area(parts) > Area(bands)) {
            parts.swap(bands);
        }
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
    CarryPanelBounds(record.shown, record.moves);
    showing.whole = wholeAsked || !record.shownValid || generation != record.generation ||
                    screen != record.screen || origin.x != record.origin.x ||
                    origin.y != record.origin.y || game::reloadAll ||
                    !StartsOpaque(record.moves, screen) ||
                    !ChangedParts(record.shown, record.moves, screen, showing.parts);
    if (showing.whole) {
        showing.parts.clear();
        for (DrawMove& move : record.moves) {
            std::vector<platform::Rect> drawn = Draw(move);
            if (move.kind == DrawMove::Kind::Panels) {
                move.drawn = std::move(drawn);
                move.drawnKnown = true;
            }
        }
        PresentBackBuffer();
    } else {
        const std::shared_ptr<platform::Clipper> kept = back->GetClipper();
        const bool indexed = showing.parts.size() >= kFewestIndexedParts;
        if (indexed) {
            record.index.Build(record.moves, screen);
        }
        for (const platform::Rect& part : showing.parts) {
            record.clipper->SetClipRect(part);
            back->SetClipper(record.clipper);
            if (indexed) {
                record.index.Find(part, record.found);
                for (std::uint32_t i : record.found) {
                    if (MayDrawIn(record.moves[i], part)) {
                        Draw(record.moves[i]);
                    }
                }
            } else {
                for (const DrawMove& move : record.moves) {
                    if (MayDrawIn(move, part)) {
                        Draw(move);
                    }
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
