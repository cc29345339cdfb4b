#pragma once

// The steps undo and redo walk through. Each removal keeps a compact picture
// of the game as it stood just before it: the counters, the preview rows and
// one byte per slot (the tile's kind and its animation frame). Positions and
// motion are not kept; a restored board stands at rest. The time played is
// not part of a step: it is never taken back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace game {

struct UndoStep {
    std::uint8_t endlessMode = 0, relapseMode = 0, fallingMode = 0;
    std::uint8_t newRowPending = 0;
    int score = 0;
    int lastPoints = 0;
    int moves = 0;
    int columns = 0, rows = 0;
    int colourCount = 0;
    int nextRowCount = 0;
    std::array<std::int8_t, 7> palette{};
    // nextRow and insertRow, whole.
    std::vector<std::int8_t> nextRow, insertRow;
    // [x * rows + y]: kind + 1 in the low three bits, the frame above them.
    std::vector<std::uint8_t> cells;

    static std::uint8_t PackCell(int kind, int frame) {
        return static_cast<std::uint8_t>(((kind + 1) & 7) | ((frame & 31) << 3));
    }
    static int CellKind(std::uint8_t cell) { return (cell & 7) - 1; }
    static int CellFrame(std::uint8_t cell) { return cell >> 3; }
    std::size_t Bytes() const {
        return sizeof(UndoStep) + nextRow.capacity() + insertRow.capacity() + cells.capacity();
    }
};

// The undo list (latest last) and the redo list (next to redo last).
// Together they hold at most kMaxSteps steps; the oldest go first.
class UndoHistory {
public:
    // A removal of a 30 x 27 board takes about a kilobyte; even 50 x 50
    // boards stay within a few megabytes.
    static constexpr std::size_t kMaxSteps = 2000;

    void Clear() {
        undo.clear();
        redo.clear();
    }
    // A new removal: `before` becomes the latest step and the redo list goes.
    void Record(UndoStep before) {
        redo.clear();
        undo.push_back(std::move(before));
        while (undo.size() > kMaxSteps) {
            undo.pop_front();
        }
    }
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    // Takes the latest step back: `current` goes to the redo list and the
    // step to restore comes out. False (nothing moved) when the list is empty.
    bool StepBack(UndoStep current, UndoStep& restore) {
        return Move(undo, redo, std::move(current), restore);
    }
    // The opposite of StepBack.
    bool StepForward(UndoStep current, UndoStep& restore) {
        return Move(redo, undo, std::move(current), restore);
    }
    // The step the next undo restores; nullptr when there is none.
    const UndoStep* Latest() const { return undo.empty() ? nullptr : &undo.back(); }
    std::size_t UndoSteps() const { return undo.size(); }
    std::size_t RedoSteps() const { return redo.size(); }
    std::size_t Bytes() const {
        std::size_t total = 0;
        for (const auto* list : {&undo, &redo}) {
            for (const UndoStep& step : *list) {
                total += step.Bytes();
            }
        }
        return total;
    }

private:
    static bool Move(std::deque<UndoStep>& from, std::deque<UndoStep>& to, UndoStep current,
                     UndoStep& restore) {
        if (from.empty()) {
            return false;
        }
        restore = std::move(from.back());
        from.pop_back();
        to.push_back(std::move(current));
        return true;
    }

    std::deque<UndoStep> undo;
    std::deque<UndoStep> redo;
};

} // namespace game
