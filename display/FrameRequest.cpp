#include "display/FrameRequest.h"

#include "display/AssetPipeline.h"
#include "display/FrameRecord.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/PlayClock.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace display {

namespace {

// FNV-1a over the values a frame shows.
class Digest {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
        }
    }
    void Add(const std::string& text) {
        Add(text.size());
        for (unsigned char c : text) {
            hash = (hash ^ c) * 0x100000001B3ull;
        }
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xCBF29CE484222325ull;
};

// A tile off its first frame is still finishing its loop towards rest.
bool Moving(const game::Tile& t) {
    return t.marked || t.appearing || t.forceAnimate || t.frame != 0 ||
           (t.steps > 0 && t.step < t.steps);
}

// The board's share; true when something on it moves every frame.
bool AddBoard(const game::Game& g, Digest& digest) {
    const int columns = std::clamp(g.columns, 0, game::kMaxBoardSize);
    const int rows = std::clamp(g.rows, 0, game::kMaxBoardSize);
    digest.Add(static_cast<std::uint64_t>(columns) << 32 | static_cast<std::uint32_t>(rows));
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const game::Tile& t = g.TileAt(x, y);
            for (const game::Particle& p : (*g.particles)[x][y]) {
                if (p.kind != game::EMPTY) {
                    return true;
                }
            }
            if (t.kind == game::EMPTY) {
                digest.Add(~0ull);
                continue;
            }
            if (Moving(t)) {
                return true;
            }
            digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.kind)) << 32 |
                       static_cast<std::uint32_t>(t.frame));
            digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.posX)) << 32 |
                       static_cast<std::uint32_t>(t.posY));
        }
    }
    digest.Add(static_cast<std::uint64_t>(g.fallingMode) << 16 | g.relapseMode << 8 |
               g.endlessMode);
    for (int i = 0; i < std::clamp(g.nextRowCount, 0, game::kMaxBoardSize); ++i) {
        digest.Add(static_cast<std::uint64_t>(g.nextRow[i]));
    }
    digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(g.nextRowCount)));
    for (int v : {g.areaLeft, g.areaTop, g.areaRight, g.areaBottom, g.originX, g.originY,
                  g.animFrames, static_cast<int>(g.keyCursorShown), g.keyCursorX, g.keyCursorY}) {
        digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    }
    return false;
}

// The digest of everything a still frame shows; false when something moves
// every frame (the digest is then of no use).
bool StillDigest(std::uint64_t& out) {
    if (game::messageShown || game::pointsFlash > 0 || game::showFps) {
        return false; // they change with every frame
    }
    Digest digest;
    // The options and hall-of-fame screens hide the board.
    if (game::theGame && !game::optionsShown && !game::hallOfFameShown &&
        AddBoard(*game::theGame, digest)) {
        return false;
    }
    digest.Add(game::theGame ? 1 + static_cast<std::uint64_t>(
                                       static_cast<std::uint32_t>(game::theGame->score))
                             : 0);
    digest.Add(game::PlayedMilliseconds() / 1000); // the clock's second
    digest.Add(static_cast<std::uint64_t>(game::assetGeneration.load()));
    for (int v : {static_cast<int>(game::paused), static_cast<int>(game::optionsShown),
                  static_cast<int>(game::hallOfFameShown), static_cast<int>(game::hallOfFameTable),
                  static_cast<int>(game::highlightedRow), static_cast<int>(game::highlightedTable),
                  static_cast<int>(game::nameEntryPending), static_cast<int>(game::messageShown),
                  static_cast<int>(game::screenWidth), static_cast<int>(game::screenHeight),
                  static_cast<int>(game::tileWidth), static_cast<int>(game::tileHeight),
                  static_cast<int>(game::assetsReady)}) {
        digest.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    }
    digest.Add(game::nameBuffer.Get());
    out = digest.Value();
    return true;
}

} // namespace

bool FrameWanted() {
    if (!game::composedFrameValid || game::redrawRequested || game::erasePending || game::showFps ||
        game::messageShown || game::pointsFlash > 0) {
        return true;
    }
    std::lock_guard lock(game::gameLock);
    std::uint64_t digest = 0;
    return !StillDigest(digest) || digest != game::composedFrameDigest;
}

void BeginComposedFrame() {
    game::drawingNumber = ++game::framesBegun;
    std::uint64_t digest = 0;
    game::drawingStill = StillDigest(digest) ? 1 : 0;
    game::drawingDigest = digest;
}

void NoteComposedFrame() {
    // A frame drawn while something moved shows the step before the state
    // it leaves behind (a tile that has just grown in, say), and one drawn
    // while the clock's second turned may show either: the next pass
    // composes again.
    std::uint64_t digest = 0;
    game::composedFrameValid =
        game::drawingStill && StillDigest(digest) && digest == game::drawingDigest ? 1 : 0;
    game::composedFrameDigest = digest;
    game::loadingShownLast = 0;
    game::framePresented = game::drawingNumber.load();
}

void ForgetComposedFrame() {
    game::composedFrameValid = 0;
    ForgetRecording();
}

ShownFrames LastShownFrames() {
    ShownFrames shown;
    shown.presented = game::framePresented;
    // Read after the number: what the frame presented left, or newer.
    shown.still = game::composedFrameValid != 0;
    shown.begun = game::framesBegun;
    shown.loadingBoxes = game::loadingBoxesShown;
    shown.loadingLast = game::loadingShownLast != 0;
    return shown;
}

void NoteLoadingBoxShown() {
    game::loadingShownLast = 1;
    ++game::loadingBoxesShown;
}

} // namespace display
