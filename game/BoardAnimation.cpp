#include "game/BoardAnimation.h"

#include "game/Game.h"
#include "game/Globals.h"
#include "game/Random.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

constexpr int kFragmentCell = 16;

// The grid is allocated at its largest size; never walk past it.
int Columns(const Game& g) {
    return std::clamp(g.columns, 0, kMaxBoardSize);
}
int Rows(const Game& g) {
    return std::clamp(g.rows, 0, kMaxBoardSize);
}

// Moves one record a step along its straight path from start to target.
// A loaded saved game may carry any values here, so the arithmetic is done
// wide enough never to overflow.
template <typename Record> void StepAlongPath(Record& r) {
    r.step += 1;
    const auto along = [&](int home, int start) {
        const long long moved = (static_cast<long long>(home) - start) * r.step / r.steps + start;
        return static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
    };
    r.posX = along(r.homeX, r.startX);
    r.posY = along(r.homeY, r.startY);
}

// A tile at rest shows the first frame of its loop, the only one without the
// highlight's glow, so a still board shows the hovered group at a glance. A
// tile that is no longer highlighted winds back there the shorter way round,
// a few frames a pass: its glow fades out at once instead of lingering beside
// the group now under the cursor.
constexpr int kSettleStep = 3;

int StepTowardsRest(int frame, int frames) {
    if (frame < 0 || frame >= frames) {
        return 0; // not a frame of the loop: rest at once
    }
    if (frame <= frames / 2) {
        return std::max(0, frame - kSettleStep);
    }
    const int next = frame + kSettleStep;
    return next >= frames ? 0 : next;
}

void AdvanceTiles(Game& g, game::BoardPainter& painter) {
    const int frames = g.animFrames;
    const int tw = tileWidth, th = tileHeight;
    for (int x = 0; x < Columns(g); ++x) {
        for (int y = 0; y < Rows(g); ++y) {
            Tile& t = g.TileAt(x, y);
            if (t.kind == EMPTY) {
                continue;
            }
            // The cell shown is the one the tile had when this frame began;
            // only the size of a growing tile follows the new frame.
            const int kind = t.kind;
            const int frame = t.frame;
            if (t.frame >= frames - 1 && t.appearing) {
                // Grown in: the tile rests on its calm first frame. The draw
                // that once chose a random resting frame is still taken, so
                // the random sequence (and every deal after it) stays as it was.
                t.appearing = 0;
                static_cast<void>(game::MixedDraw(frames));
                t.frame = 0;
            }
            if (t.marked || t.appearing || t.forceAnimate) {
                t.frame += 1;
                if (t.frame >= frames) {
                    t.frame = 0;
                }
            } else if (t.frame != 0) {
                t.frame = StepTowardsRest(t.frame, frames);
            }
            if (t.steps > 0 && t.step < t.steps) {
                StepAlongPath(t);
            }
            if (t.appearing) {
                const int w = t.frame * tw / frames;
                const int h = t.frame * th / frames;
                painter.DrawGrowingTile(frame, kind, t.posX + (tw - w) / 2, t.posY + (th - h) / 2,
                                        w, h);
            } else {
                painter.DrawTile(frame, kind, t.posX, t.posY);
            }
        }
    }
}

void AdvanceFragments(Game& g, game::BoardPainter& painter) {
    const int frames = g.animFrames;
    for (int x = 0; x < Columns(g); ++x) {
        for (int y = 0; y < Rows(g); ++y) {
            for (Particle& p : (*g.particles)[x][y]) {
                if (p.kind == EMPTY) {
                    continue;
                }
                const int kind = p.kind;
                const int frame = p.frame;
                if (p.frame < frames - 1) {
                    p.frame += 1;
                }
                if (p.steps > 0) {
                    if (p.step < p.steps) {
                        StepAlongPath(p);
                        // The target sinks a little every frame, so the path
                        // bends downward like a thrown piece. A tampered
                        // position must not wrap it to the top.
                        p.homeY = p.homeY > INT_MAX - 10 ? INT_MAX : p.homeY + 10;
                    } else {
                        p.kind = EMPTY;
                    }
                }
                painter.DrawFragment(frame, kind, p.posX, p.posY);
            }
        }
    }
}

// The tiles of the coming row wait in the room the layout keeps free above
// the board (Falling) or below it (Relapse). They are the board's own tiles,
// shrunk to fit that room and centred in it: big enough to be seen at any
// screen size, at most three quarters of a tile so they never pass for board
// tiles, and never smaller than a fragment cell.
void DrawPreviewRow(Game& g, game::BoardPainter& painter) {
    if (!g.fallingMode && !g.relapseMode) {
        return;
    }
    const int tw = tileWidth;
    const int boardBottom = g.originY + Rows(g) * tileHeight;
    const int room = g.relapseMode ? g.areaBottom - boardBottom : g.originY - g.areaTop;
    const int size = std::max(kFragmentCell, std::min(tw * 3 / 4, room - 2));
    const int offset = std::max(0, (room - size) / 2);
    const int y = g.relapseMode ? boardBottom + offset : g.originY - size - offset;
    for (int i = 0; i < g.nextRowCount && i < Columns(g); ++i) {
        const int x = g.originX + tw * i + (tw - size) / 2;
        painter.DrawGrowingTile(0, g.nextRow[i], x, y, size, size);
    }
}

} // namespace

void AdvanceBoardAnimation(game::BoardPainter& painter) {
    if (!theGame || theGame->animFrames <= 0) {
        return;
    }
    Game& g = *theGame;
    AdvanceTiles(g, painter);
    AdvanceFragments(g, painter);
    DrawPreviewRow(g, painter);
    boardChanged = 0;
}

} // namespace game
