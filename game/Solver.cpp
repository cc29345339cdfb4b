// The solver. A position is a block of bytes: the kinds of each column from
// the bottom up (0 for empty, kind + 1 otherwise), then each column's height;
// empty columns stand at the right. Every search works on such blocks in
// arenas it owns, so nothing is allocated per position.
#include "game/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>

#include "game/Game.h"

namespace game {

std::int64_t RemovalPoints(int n, SolverScoring scoring) {
    const std::int64_t c = scoring.colourCount;
    const std::int64_t size = n;
    switch (scoring.level) {
    case 2:
        return (c - 1) * (size - 1) * (size - 1);
    case 3:
        return c * size * size;
    default:
        return (c - 2) * (size - 2) * (size - 2);
    }
}

bool ReadSolverBoard(const Game& game, SolverBoard& board) {
    if (game.endlessMode || game.fallingMode || game.relapseMode || game.columns < 1 ||
        game.rows < 1 || game.columns > kMaxBoardSize || game.rows > kMaxBoardSize) {
        return false;
    }
    board.columns = game.columns;
    board.rows = game.rows;
    board.kinds.assign(static_cast<std::size_t>(game.columns * game.rows), EMPTY);
    bool emptyColumnSeen = false;
    for (int x = 0; x < game.columns; ++x) {
        bool tileAbove = false;
        for (int y = 0; y < game.rows; ++y) {
            int kind = game.TileAt(x, y).kind;
            if (kind < EMPTY || kind >= kPaletteSize) {
                return false;
            }
            if (kind == EMPTY && tileAbove) {
                return false; // a tile over a hole: not settled
            }
            tileAbove = tileAbove || kind != EMPTY;
            board.kinds[static_cast<std::size_t>(x * game.rows + y)] = kind;
        }
        if (tileAbove && emptyColumnSeen) {
            return false; // a gap between columns
        }
        emptyColumnSeen = emptyColumnSeen || !tileAbove;
    }
    return true;
}

int TakeGroup(SolverBoard& board, SolverSlot slot) {
    const int columns = board.columns, rows = board.rows;
    if (slot.x < 0 || slot.y < 0 || slot.x >= columns || slot.y >= rows ||
        board.kinds.size() != static_cast<std::size_t>(columns * rows)) {
        return 0;
    }
    const int kind = board.Kind(slot.x, slot.y);
    if (kind == EMPTY) {
        return 0;
    }
    std::vector<char> marked(board.kinds.size(), 0);
    std::vector<SolverSlot> stack{slot};
    marked[static_cast<std::size_t>(slot.x * rows + slot.y)] = 1;
    int size = 0;
    while (!stack.empty()) {
        const SolverSlot at = stack.back();
        stack.pop_back();
        ++size;
        const SolverSlot next[4] = {
            {at.x, at.y + 1}, {at.x, at.y - 1}, {at.x + 1, at.y}, {at.x - 1, at.y}};
        for (const SolverSlot& n : next) {
            if (n.x < 0 || n.y < 0 || n.x >= columns || n.y >= rows) {
                continue;
            }
            const std::size_t i = static_cast<std::size_t>(n.x * rows + n.y);
            if (!marked[i] && board.kinds[i] == kind) {
                marked[i] = 1;
                stack.push_back(n);
            }
        }
    }
    if (size < 2) {
        return 0;
    }
    std::vector<int> kinds(board.kinds.size(), EMPTY);
    int to = 0;
    for (int x = 0; x < columns; ++x) {
        int y = rows - 1;
        for (int from = rows - 1; from >= 0; --from) {
            const std::size_t i = static_cast<std::size_t>(x * rows + from);
            if (board.kinds[i] != EMPTY && !marked[i]) {
                kinds[static_cast<std::size_t>(to * rows + y--)] = board.kinds[i];
            }
        }
        to += y < rows - 1;
    }
    board.kinds = std::move(kinds);
    return size;
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kKinds = kPaletteSize + 1; // 0 empty, 1 to 7

struct Group {
    int size = 0;
    std::uint8_t kind = 0;
    // The group's first slot in the game's order (column by column, top to
    // bottom): its leftmost column, highest cell there.
    std::int16_t column = 0;
    std::int16_t height = 0;
    std::int16_t firstColumn = 0, lastColumn = 0;
    int id = 0; // its label
};

struct Key {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
};

// Positions already searched: an exact value or an upper bound of what they
// can still earn. A cache only: an entry may be replaced at any time.
class PositionTable {
public:
    enum Type : std::uint8_t { kFree = 0, kExact = 1, kUpper = 2 };
    struct Entry {
        std::uint64_t a = 0;
        std::uint32_t b = 0;
        std::uint16_t tiles = 0;
        Type type = kFree;
        std::int64_t value = 0;
    };

    // Starts small and doubles while more than half full, up to `bytes`.
    explicit PositionTable(std::size_t bytes) {
        while (limit * 2 * sizeof(Entry) <= bytes) {
            limit *= 2;
        }
        Resize(std::min<std::size_t>(limit, 1 << 16));
    }

    const Entry* Find(const Key& key) const {
        for (std::size_t i = 0; i < kProbes; ++i) {
            const Entry& e = entries[(key.a + i) & mask];
            if (e.type != kFree && e.a == key.a && e.b == static_cast<std::uint32_t>(key.b)) {
                return &e;
            }
        }
        return nullptr;
    }

    void Store(const Key& key, Type type, std::int64_t value, int tiles) {
        if (used * 2 > mask && mask + 1 < limit) {
            Resize((mask + 1) * 2);
        }
        Put(key.a, static_cast<std::uint32_t>(key.b), type, value, tiles);
    }

private:
    void Put(std::uint64_t a, std::uint32_t b, Type type, std::int64_t value, int tiles) {
        Entry* victim = nullptr;
        for (std::size_t i = 0; i < kProbes; ++i) {
            Entry& e = entries[(a + i) & mask];
            if (e.type == kFree || (e.a == a && e.b == b)) {
                victim = &e;
                break;
            }
            // Positions with fewer tiles are the cheapest to search again.
            if (victim == nullptr || e.tiles < victim->tiles) {
                victim = &e;
            }
        }
        used += victim->type == kFree;
        victim->a = a;
        victim->b = b;
        victim->tiles = static_cast<std::uint16_t>(tiles);
        victim->type = type;
        victim->value = value;
    }

    void Resize(std::size_t count) {
        std::unique_ptr<Entry[]> old = std::move(entries);
        const std::size_t oldCount = old ? mask + 1 : 0;
        entries.reset(new Entry[count]());
        mask = count - 1;
        used = 0;
        for (std::size_t i = 0; i < oldCount; ++i) {
            if (old[i].type != kFree) {
                Put(old[i].a, old[i].b, old[i].type, old[i].value, old[i].tiles);
            }
        }
    }

    static constexpr std::size_t kProbes = 4;
    std::unique_ptr<Entry[]> entries;
    std::size_t mask = 0;
    std::size_t used = 0;
    std::size_t limit = 1024;
};

using Counts = std::array<int, kKinds>;

class Engine {
public:
    Engine(const SolverBoard& board, SolverScoring scoring, const SolverLimits& limits)
        : width(board.columns), height(board.rows), cells(width * height), blockSize(cells + width),
          limits(limits),
          deadline(Clock::now() + std::chrono::milliseconds(std::max(0, limits.milliseconds))) {
        root.assign(static_cast<std::size_t>(blockSize), 0);
        for (int x = 0; x < width; ++x) {
            int h = 0;
            for (int y = height - 1; y >= 0; --y) {
                int kind = board.Kind(x, y);
                if (kind != EMPTY) {
                    root[static_cast<std::size_t>(x * height + h)] =
                        static_cast<std::uint8_t>(kind + 1);
                    ++h;
                }
            }
            root[static_cast<std::size_t>(cells + x)] = static_cast<std::uint8_t>(h);
        }
        Settle(root.data());
        points.resize(static_cast<std::size_t>(cells + 1));
        for (int n = 0; n <= cells; ++n) {
            points[static_cast<std::size_t>(n)] = n >= 2 ? RemovalPoints(n, scoring) : 0;
        }
        std::mt19937_64 random(0x5eed);
        zobristA.resize(static_cast<std::size_t>(cells * kKinds));
        zobristB.resize(static_cast<std::size_t>(cells * kKinds));
        for (std::size_t i = 0; i < zobristA.size(); ++i) {
            zobristA[i] = random();
            zobristB[i] = random();
        }
        rootCounts = CountKinds(root.data());
        label.resize(static_cast<std::size_t>(cells));
        stack.resize(static_cast<std::size_t>(cells));
    }

    // --- Positions ------------------------------------------------------------

    int Height(const std::uint8_t* b, int c) const { return b[cells + c]; }
    int Columns(const std::uint8_t* b) const {
        int c = 0;
        while (c < width && b[cells + c] > 0) {
            ++c;
        }
        return c;
    }

    // Closes up empty columns to the left.
    void Settle(std::uint8_t* b) const {
        int to = 0;
        for (int c = 0; c < width; ++c) {
            if (b[cells + c] == 0) {
                continue;
            }
            if (to != c) {
                std::memcpy(b + to * height, b + c * height, static_cast<std::size_t>(height));
                b[cells + to] = b[cells + c];
            }
            ++to;
        }
        for (int c = to; c < width; ++c) {
            std::memset(b + c * height, 0, static_cast<std::size_t>(height));
            b[cells + c] = 0;
        }
    }

    Counts CountKinds(const std::uint8_t* b) const {
        Counts counts{};
        for (int c = 0; c < width; ++c) {
            for (int h = 0; h < Height(b, c); ++h) {
                ++counts[b[c * height + h]];
            }
        }
        return counts;
    }

    // Labels every tile with its group; returns the groups of two or more.
    int FindGroups(const std::uint8_t* b, std::vector<Group>& groups, std::vector<int>& label) {
        groups.clear();
        const int columns = Columns(b);
        std::fill(label.begin(), label.begin() + columns * height, -1);
        int next = 0;
        for (int c = 0; c < columns; ++c) {
            const int top = Height(b, c);
            for (int h = 0; h < top; ++h) {
                const int at = c * height + h;
                if (label[static_cast<std::size_t>(at)] >= 0) {
                    continue;
                }
                const std::uint8_t kind = b[at];
                Group g;
                g.kind = kind;
                g.column = static_cast<std::int16_t>(c);
                g.height = static_cast<std::int16_t>(h);
                g.firstColumn = g.lastColumn = static_cast<std::int16_t>(c);
                int sp = 0;
                label[static_cast<std::size_t>(at)] = next;
                stack[static_cast<std::size_t>(sp++)] = at;
                while (sp > 0) {
                    const int cell = stack[static_cast<std::size_t>(--sp)];
                    ++g.size;
                    const int cc = cell / height, ch = cell % height;
                    if (cc == g.column && ch > g.height) {
                        g.height = static_cast<std::int16_t>(ch);
                    }
                    g.lastColumn =
                        std::max<std::int16_t>(g.lastColumn, static_cast<std::int16_t>(cc));
                    auto visit = [&](int nc, int nh) {
                        const int n = nc * height + nh;
                        if (b[n] == kind && label[static_cast<std::size_t>(n)] < 0) {
                            label[static_cast<std::size_t>(n)] = next;
                            stack[static_cast<std::size_t>(sp++)] = n;
                        }
                    };
                    if (ch + 1 < Height(b, cc)) {
                        visit(cc, ch + 1);
                    }
                    if (ch > 0) {
                        visit(cc, ch - 1);
                    }
                    if (cc + 1 < columns && ch < Height(b, cc + 1)) {
                        visit(cc + 1, ch);
                    }
                    if (cc > 0 && ch < Height(b, cc - 1)) {
                        visit(cc - 1, ch);
                    }
                }
                if (g.size >= 2) {
                    g.id = next;
                    groups.push_back(g);
                }
                ++next;
            }
        }
        return static_cast<int>(groups.size());
    }

    // Writes into `to` the position `from` leaves after removing group g;
    // `label` is what FindGroups labelled `from` with.
    void Remove(const std::uint8_t* from, std::uint8_t* to, const Group& g,
                const std::vector<int>& label) const {
        const int id = g.id;
        std::memcpy(to, from, static_cast<std::size_t>(blockSize));
        bool emptied = false;
        for (int c = g.firstColumn; c <= g.lastColumn; ++c) {
            const int top = Height(from, c);
            int kept = 0;
            for (int h = 0; h < top; ++h) {
                const int at = c * height + h;
                if (label[static_cast<std::size_t>(at)] != id) {
                    to[c * height + kept++] = from[at];
                }
            }
            for (int h = kept; h < top; ++h) {
                to[c * height + h] = 0;
            }
            to[cells + c] = static_cast<std::uint8_t>(kept);
            emptied = emptied || kept == 0;
        }
        if (emptied) {
            Settle(to);
        }
    }

    // The same position read left to right or right to left earns the same:
    // both are keyed alike.
    Key KeyOf(const std::uint8_t* b) const {
        const int columns = Columns(b);
        Key key, mirror;
        for (int c = 0; c < columns; ++c) {
            const int m = columns - 1 - c;
            for (int h = 0; h < Height(b, c); ++h) {
                const std::size_t kind = b[c * height + h];
                const std::size_t i = static_cast<std::size_t>(c * height + h) * kKinds + kind;
                const std::size_t j = static_cast<std::size_t>(m * height + h) * kKinds + kind;
                key.a ^= zobristA[i];
                key.b ^= zobristB[i];
                mirror.a ^= zobristA[j];
                mirror.b ^= zobristB[j];
            }
        }
        return mirror.a < key.a ? mirror : key;
    }

    // One side of the key, for telling apart the positions of one beam level.
    std::uint64_t QuickKey(const std::uint8_t* b) const {
        std::uint64_t key = 0;
        const int columns = Columns(b);
        for (int c = 0; c < columns; ++c) {
            for (int h = 0; h < Height(b, c); ++h) {
                key ^=
                    zobristA[static_cast<std::size_t>(c * height + h) * kKinds + b[c * height + h]];
            }
        }
        return key;
    }

    SolverSlot SlotOf(const Group& g) const { return {g.column, height - 1 - g.height}; }

    // --- Bounds -----------------------------------------------------------------

    // No line earns more than taking every kind in one group. The points of
    // one group grow faster than its size, so splitting a kind never earns
    // more than removing it whole.
    std::int64_t KindBound(int n) const {
        return std::max<std::int64_t>(0, points[static_cast<std::size_t>(n)]);
    }
    std::int64_t Bound(const Counts& counts) const {
        std::int64_t sum = 0;
        for (int k = 1; k < kKinds; ++k) {
            sum += KindBound(counts[k]);
        }
        return sum;
    }

    bool OutOfTime() {
        if (aborted) {
            return true;
        }
        if ((++positions & 1023) == 0) {
            if (Clock::now() >= deadline ||
                (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed))) {
                aborted = true;
            }
        }
        return aborted;
    }

    // --- Greedy and beam ----------------------------------------------------

    // Follows the largest group (first met on ties) to the end.
    SolverResult Greedy() {
        SolverResult result;
        std::vector<std::uint8_t> a = root, b(root.size());
        std::vector<Group> groups;
        while (FindGroups(a.data(), groups, label) > 0) {
            std::size_t best = 0;
            for (std::size_t i = 1; i < groups.size(); ++i) {
                if (groups[i].size > groups[best].size ||
                    (groups[i].size == groups[best].size && Before(groups[i], groups[best]))) {
                    best = i;
                }
            }
            result.gain += points[static_cast<std::size_t>(groups[best].size)];
            result.line.push_back(SlotOf(groups[best]));
            Remove(a.data(), b.data(), groups[best], label);
            std::swap(a, b);
        }
        result.clearable = Columns(a.data()) == 0 ? Clearable::Yes : Clearable::Unknown;
        return result;
    }

    static bool Before(const Group& a, const Group& b) {
        return a.column < b.column || (a.column == b.column && a.height > b.height);
    }

    // How promising a position is: the points in hand plus what its kinds
    // could still bring if each came together, less a charge for every
    // piece a kind is still split into: each piece must still be joined to
    // the rest, and until then is worth at least what one tile adds to its
    // kind's best group.
    double Promise(std::int64_t score, const std::uint8_t* b, const Counts& counts) const {
        double value = static_cast<double>(score) + static_cast<double>(Bound(counts));
        const int columns = Columns(b);
        // Each column as one row mask per kind (a column is at most 50
        // high), with an empty column either side.
        std::array<std::array<std::uint64_t, kKinds>, kMaxBoardSize + 2> masks;
        for (int c = 0; c < columns + 2; ++c) {
            masks[static_cast<std::size_t>(c)].fill(0);
        }
        for (int c = 0; c < columns; ++c) {
            auto& column = masks[static_cast<std::size_t>(c + 1)];
            const std::uint8_t* cell = b + c * height;
            const int top = Height(b, c);
            for (int h = 0; h < top; ++h) {
                column[cell[h]] |= std::uint64_t{1} << h;
            }
        }
        // Pieces of a kind, counted as tiles less joins plus closed 2 x 2
        // squares: exact unless a piece rings round a hole, which is rare
        // and only makes the count a little low.
        std::array<int, kKinds> pieces{};
        for (int c = 1; c <= columns; ++c) {
            const auto& own = masks[static_cast<std::size_t>(c)];
            const auto& right = masks[static_cast<std::size_t>(c + 1)];
            for (int k = 1; k < kKinds; ++k) {
                const std::uint64_t tiles = own[k];
                if (tiles == 0) {
                    continue;
                }
                const std::uint64_t up = tiles & (tiles >> 1);
                const std::uint64_t across = tiles & right[k];
                pieces[k] += std::popcount(tiles) - std::popcount(up) - std::popcount(across) +
                             std::popcount(up & (right[k] >> 1) & right[k]);
            }
        }
        for (int k = 1; k < kKinds; ++k) {
            const int n = counts[k];
            if (pieces[k] > 1) {
                value -= static_cast<double>(pieces[k] - 1) *
                         static_cast<double>(KindBound(n) - KindBound(n - 1));
            }
        }
        return value;
    }

    struct BeamNode {
        std::int64_t score = 0;
        double promise = 0;
        int parent = -1; // the step that led here, in the trail
        SolverSlot slot; // the removal that led here
        int block = 0;   // block in the arena of its level
        Counts counts{};
    };
    struct Step {
        int parent = -1;
        SolverSlot slot;
    };

    static std::vector<SolverSlot> TrailLine(const std::vector<Step>& trail, int at) {
        std::vector<SolverSlot> line;
        for (; at >= 0; at = trail[static_cast<std::size_t>(at)].parent) {
            line.push_back(trail[static_cast<std::size_t>(at)].slot);
        }
        std::reverse(line.begin(), line.end());
        return line;
    }

    // One beam of the given width from the root; improves `best` with every
    // position it reaches. False when it ran out of time.
    bool Beam(int beamWidth, SolverResult& best) {
        std::vector<Step> trail;
        std::vector<BeamNode> level(1), children;
        level[0].counts = rootCounts;
        std::vector<std::uint8_t> arena = root, next, kept;
        std::vector<Group> groups;
        std::vector<std::uint64_t> seen;
        while (!level.empty()) {
            children.clear();
            next.clear();
            for (const BeamNode& node : level) {
                const std::uint8_t* b = arena.data() + node.block * blockSize;
                if (FindGroups(b, groups, label) == 0 && Columns(b) == 0) {
                    best.clearable = Clearable::Yes;
                }
                for (const Group& g : groups) {
                    if (OutOfTime()) {
                        return false;
                    }
                    BeamNode child;
                    child.block = static_cast<int>(next.size()) / blockSize;
                    next.resize(next.size() + static_cast<std::size_t>(blockSize));
                    std::uint8_t* to = next.data() + child.block * blockSize;
                    Remove(b, to, g, label);
                    child.counts = node.counts;
                    child.counts[g.kind] -= g.size;
                    child.score = node.score + points[static_cast<std::size_t>(g.size)];
                    child.promise = Promise(child.score, to, child.counts);
                    child.parent = node.parent;
                    child.slot = SlotOf(g);
                    if (child.score > best.gain) {
                        best.gain = child.score;
                        best.line = TrailLine(trail, node.parent);
                        best.line.push_back(child.slot);
                    }
                    children.push_back(child);
                }
            }
            // The same position reached twice is kept once, at its best.
            std::sort(children.begin(), children.end(), [](const BeamNode& a, const BeamNode& b) {
                return a.promise > b.promise || (a.promise == b.promise && a.score > b.score);
            });
            seen.clear();
            level.clear();
            kept.clear();
            for (const BeamNode& child : children) {
                if (static_cast<int>(level.size()) >= beamWidth) {
                    break;
                }
                const std::uint64_t key =
                    QuickKey(next.data() + static_cast<std::size_t>(child.block) * blockSize);
                if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                    continue;
                }
                seen.push_back(key);
                BeamNode keptNode = child;
                keptNode.block = static_cast<int>(level.size());
                trail.push_back({child.parent, child.slot});
                keptNode.parent = static_cast<int>(trail.size()) - 1;
                kept.insert(kept.end(), next.begin() + child.block * blockSize,
                            next.begin() + (child.block + 1) * blockSize);
                level.push_back(keptNode);
            }
            arena.swap(kept);
        }
        return true;
    }

    // --- Exact search ---------------------------------------------------------

    struct Frame {
        std::vector<std::uint8_t> block;
        Counts counts{};
        std::vector<Group> groups;
        std::vector<int> label;
        std::vector<std::pair<std::int64_t, std::size_t>> order;
    };

    // Builds in frame depth + 1 the position group g of frame depth leaves.
    Frame& Child(int depth, const Group& g) {
        Frame& f = frames[static_cast<std::size_t>(depth)];
        Frame& child = frames[static_cast<std::size_t>(depth + 1)];
        Remove(f.block.data(), child.block.data(), g, f.label);
        child.counts = f.counts;
        child.counts[g.kind] -= g.size;
        return child;
    }

    // What the position in frame `depth` earns at best. Above `floor` the
    // answer is exact; at or below it, an upper bound, which is enough to
    // know that the position does not beat the floor.
    std::int64_t Exact(int depth, std::int64_t floor) {
        if (OutOfTime()) {
            return 0;
        }
        Frame& f = frames[static_cast<std::size_t>(depth)];
        const std::int64_t whole = Bound(f.counts);
        std::int64_t bound = whole;
        if (bound <= floor) {
            return bound;
        }
        const Key key = KeyOf(f.block.data());
        if (const PositionTable::Entry* e = table->Find(key)) {
            if (e->type == PositionTable::kExact) {
                return e->value;
            }
            bound = std::min(bound, e->value);
            if (bound <= floor) {
                return bound;
            }
        }
        FindGroups(f.block.data(), f.groups, f.label);
        // The moves that give away least of the bound go first: they tend to
        // keep the big groups of later on together.
        f.order.clear();
        for (std::size_t i = 0; i < f.groups.size(); ++i) {
            const Group& g = f.groups[i];
            const int n = f.counts[g.kind];
            f.order.emplace_back(points[static_cast<std::size_t>(g.size)] + whole - KindBound(n) +
                                     KindBound(n - g.size),
                                 i);
        }
        std::sort(f.order.begin(), f.order.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::int64_t best = 0;
        std::int64_t upper = 0;
        for (std::size_t j = 0; j < f.order.size(); ++j) {
            const auto [promise, i] = f.order[j];
            const Group& g = f.groups[i];
            const std::int64_t p = points[static_cast<std::size_t>(g.size)];
            const std::int64_t need = std::max(floor, best) - p;
            if (promise - p <= need) {
                upper = std::max(upper, promise);
                continue;
            }
            Child(depth, g);
            const std::int64_t r = Exact(depth + 1, need);
            if (aborted) {
                return 0;
            }
            if (r > need) {
                best = p + r;
            } else {
                upper = std::max(upper, p + r);
            }
        }
        if (best > floor) {
            table->Store(key, PositionTable::kExact, best, TilesOf(f.counts));
            return best;
        }
        upper = std::min(upper, bound);
        table->Store(key, PositionTable::kUpper, upper, TilesOf(f.counts));
        return upper;
    }

    static int TilesOf(const Counts& counts) {
        int sum = 0;
        for (int k = 1; k < kKinds; ++k) {
            sum += counts[k];
        }
        return sum;
    }

    // Whether the position in frame `depth` can be emptied; positions that
    // cannot are remembered.
    bool Clear(int depth) {
        if (OutOfTime()) {
            return false;
        }
        Frame& f = frames[static_cast<std::size_t>(depth)];
        if (TilesOf(f.counts) == 0) {
            return true;
        }
        for (int k = 1; k < kKinds; ++k) {
            if (f.counts[k] == 1) {
                return false; // a lone tile of its kind never leaves
            }
        }
        const Key key = KeyOf(f.block.data());
        if (clearTable->Find(key) != nullptr) {
            return false;
        }
        FindGroups(f.block.data(), f.groups, f.label);
        for (std::size_t i = 0; i < f.groups.size(); ++i) {
            Child(depth, f.groups[i]);
            if (Clear(depth + 1)) {
                return true;
            }
            if (aborted) {
                return false;
            }
        }
        clearTable->Store(key, PositionTable::kUpper, -1, TilesOf(f.counts));
        return false;
    }

    void ResetFrames() {
        frames.resize(static_cast<std::size_t>(cells / 2 + 2));
        for (Frame& f : frames) {
            f.block.assign(static_cast<std::size_t>(blockSize), 0);
            f.label.assign(static_cast<std::size_t>(cells), -1);
        }
        frames[0].block = root;
        frames[0].counts = rootCounts;
    }

    // Follows a proved value down from the root: at each position a move
    // whose child earns exactly the rest.
    bool ProvedLine(std::int64_t value, std::vector<SolverSlot>& line) {
        ResetFrames();
        for (int depth = 0; value > 0; ++depth) {
            Frame& f = frames[static_cast<std::size_t>(depth)];
            FindGroups(f.block.data(), f.groups, f.label);
            bool found = false;
            for (std::size_t i = 0; i < f.groups.size() && !found; ++i) {
                const Group& g = f.groups[i];
                const std::int64_t rest = value - points[static_cast<std::size_t>(g.size)];
                if (rest < 0) {
                    continue;
                }
                Child(depth, g);
                if (Exact(depth + 1, rest - 1) >= rest) {
                    line.push_back(SlotOf(g));
                    value = rest;
                    found = true;
                }
                if (aborted) {
                    return false;
                }
            }
            if (!found) {
                return false;
            }
        }
        return true;
    }

    SolverResult Run() {
        SolverResult best = Greedy();
        const Counts counts = rootCounts;
        for (int k = 1; k < kKinds; ++k) {
            if (counts[k] == 1) {
                best.clearable = Clearable::No;
            }
        }
        const bool small = TilesOf(counts) <= limits.exactTiles;
        // A quick beam gives the exact search a floor to cut against; on a
        // large board the beam widens for as long as time allows.
        // A level holds every child of the beam, about one per three tiles
        // of each position kept: the widest beam stays within kBeamBytes.
        const double levelBytes = static_cast<double>(blockSize) * (cells / 3 + 1);
        for (int beamWidth = 1; beamWidth * levelBytes <= kBeamBytes; beamWidth *= 2) {
            if (!Beam(beamWidth, best) || (small && beamWidth >= kSmallBeam)) {
                break;
            }
        }
        if (best.gain >= Bound(counts)) {
            best.exact = true; // nothing can earn more than the bound
        }
        if (small && !best.exact && !aborted) {
            table = std::make_unique<PositionTable>(limits.tableBytes);
            ResetFrames();
            const std::int64_t value = Exact(0, best.gain - 1);
            std::vector<SolverSlot> line;
            if (!aborted && value > best.gain - 1 && ProvedLine(value, line)) {
                best.gain = value;
                best.line = line;
                best.exact = true;
            }
        }
        if (small && best.clearable == Clearable::Unknown && !aborted) {
            table.reset();
            clearTable = std::make_unique<PositionTable>(limits.tableBytes);
            ResetFrames();
            const bool clear = Clear(0);
            if (!aborted) {
                best.clearable = clear ? Clearable::Yes : Clearable::No;
            }
        }
        best.positions = positions;
        return best;
    }

private:
    static constexpr int kSmallBeam = 16;
    static constexpr double kBeamBytes = 128.0 * (1 << 20);

    const int width, height, cells, blockSize;
    const SolverLimits limits;
    Clock::time_point deadline;
    std::vector<std::uint8_t> root;
    Counts rootCounts{};
    std::vector<std::int64_t> points;
    std::vector<std::uint64_t> zobristA, zobristB;
    std::vector<int> label, stack;
    std::vector<Frame> frames;
    std::unique_ptr<PositionTable> table, clearTable;
    std::uint64_t positions = 0;
    bool aborted = false;
};

} // namespace

SolverResult Solve(const SolverBoard& board, SolverScoring scoring, const SolverLimits& limits) {
    if (board.columns < 1 || board.rows < 1 ||
        board.kinds.size() != static_cast<std::size_t>(board.columns * board.rows)) {
        return {};
    }
    Engine engine(board, scoring, limits);
    return engine.Run();
}

SolverResult GreedyLine(const SolverBoard& board, SolverScoring scoring) {
    if (board.columns < 1 || board.rows < 1 ||
        board.kinds.size() != static_cast<std::size_t>(board.columns * board.rows)) {
        return {};
    }
    Engine engine(board, scoring, SolverLimits{});
    return engine.Greedy();
}

} // namespace game
