// Brimbo's shapes, kick tables, bag, gravity and scores, and the well's locks and clears.
#include "games/brimbo/brimbo_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace brimbo {

namespace {

// Each piece as it appears, in its box (x right, y down); the other states are this one turned
// about the box's centre. I lies in the second row of a 4 x 4 box, the others in the top two of
// a 3 x 3 one; O fills the middle of a 4-wide box and never changes.
struct Shape {
    int boxSize;
    std::array<Cell, 4> cells;
};
constexpr std::array<Shape, pieceKindCount> shapes{{
    {4, {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}},  // I
    {4, {{{1, 0}, {2, 0}, {1, 1}, {2, 1}}}},  // O
    {3, {{{1, 0}, {0, 1}, {1, 1}, {2, 1}}}},  // T
    {3, {{{1, 0}, {2, 0}, {0, 1}, {1, 1}}}},  // S
    {3, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}}},  // Z
    {3, {{{0, 0}, {0, 1}, {1, 1}, {2, 1}}}},  // J
    {3, {{{2, 0}, {0, 1}, {1, 1}, {2, 1}}}},  // L
}};

// Every piece's box starts at column 3 of the top hidden row, which centres each as it should.
constexpr Cell spawnBox{3, 0};

// The five tests of each turn, indexed by the state turned from and the way (clockwise first):
// x right, y up, as these tables are always written. J, L, S, T and Z share one; I has its own.
using KickRow = std::array<Cell, 5>;
using KickTable = std::array<std::array<KickRow, 2>, rotationCount>;

constexpr KickTable commonKicks{{
    {{{{{0, 0}, {-1, 0}, {-1, +1}, {0, -2}, {-1, -2}}},    // 0 -> R
      {{{0, 0}, {+1, 0}, {+1, +1}, {0, -2}, {+1, -2}}}}},  // 0 -> L
    {{{{{0, 0}, {+1, 0}, {+1, -1}, {0, +2}, {+1, +2}}},    // R -> 2
      {{{0, 0}, {+1, 0}, {+1, -1}, {0, +2}, {+1, +2}}}}},  // R -> 0
    {{{{{0, 0}, {+1, 0}, {+1, +1}, {0, -2}, {+1, -2}}},    // 2 -> L
      {{{0, 0}, {-1, 0}, {-1, +1}, {0, -2}, {-1, -2}}}}},  // 2 -> R
    {{{{{0, 0}, {-1, 0}, {-1, -1}, {0, +2}, {-1, +2}}},    // L -> 0
      {{{0, 0}, {-1, 0}, {-1, -1}, {0, +2}, {-1, +2}}}}},  // L -> 2
}};

constexpr KickTable iKicks{{
    {{{{{0, 0}, {-2, 0}, {+1, 0}, {-2, -1}, {+1, +2}}},    // 0 -> R
      {{{0, 0}, {-1, 0}, {+2, 0}, {-1, +2}, {+2, -1}}}}},  // 0 -> L
    {{{{{0, 0}, {-1, 0}, {+2, 0}, {-1, +2}, {+2, -1}}},    // R -> 2
      {{{0, 0}, {+2, 0}, {-1, 0}, {+2, +1}, {-1, -2}}}}},  // R -> 0
    {{{{{0, 0}, {+2, 0}, {-1, 0}, {+2, +1}, {-1, -2}}},    // 2 -> L
      {{{0, 0}, {+1, 0}, {-2, 0}, {+1, -2}, {-2, +1}}}}},  // 2 -> R
    {{{{{0, 0}, {+1, 0}, {-2, 0}, {+1, -2}, {-2, +1}}},    // L -> 0
      {{{0, 0}, {-2, 0}, {+1, 0}, {-2, -1}, {+1, +2}}}}},  // L -> 2
}};

constexpr std::array<int, maxRowsAtOnce> clearBasePoints{100, 300, 500, 800};

int wrapRotation(int rotation) { return ((rotation % rotationCount) + rotationCount) % rotationCount; }

// A uniform whole number below n from one output of rng, the same on every platform (the
// standard distributions are not).
int belowFrom(gamecore::Random& rng, int n)
{
    return static_cast<int>((static_cast<std::uint64_t>(rng()) * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace

std::array<Cell, 4> shapeCells(PieceKind kind, int rotation)
{
    const Shape& shape = shapes[static_cast<std::size_t>(kind)];
    std::array<Cell, 4> cells = shape.cells;
    if (kind == PieceKind::O) return cells;
    for (int turn = 0; turn < wrapRotation(rotation); ++turn) {
        // A quarter turn clockwise about the box's centre, with y down.
        for (Cell& c : cells) c = {shape.boxSize - 1 - c.y, c.x};
    }
    return cells;
}

std::array<Cell, 4> cellsOf(const Piece& piece)
{
    std::array<Cell, 4> cells = shapeCells(piece.kind, piece.rotation);
    for (Cell& c : cells) c = {c.x + piece.box.x, c.y + piece.box.y};
    return cells;
}

bool fits(const Well& well, const Piece& piece)
{
    const std::array<Cell, 4> cells = cellsOf(piece);
    return std::all_of(cells.begin(), cells.end(), [&well](Cell c) { return well.isFree(c); });
}

std::span<const Cell, 5> kickTests(PieceKind kind, int from, int direction)
{
    const KickTable& table = kind == PieceKind::I ? iKicks : commonKicks;
    return table[static_cast<std::size_t>(wrapRotation(from))][direction > 0 ? 0 : 1];
}

std::optional<Piece> turned(const Well& well, const Piece& piece, int direction)
{
    Piece turnedPiece = piece;
    turnedPiece.rotation = wrapRotation(piece.rotation + (direction > 0 ? 1 : -1));
    if (piece.kind == PieceKind::O) return turnedPiece;
    for (const Cell kick : kickTests(piece.kind, piece.rotation, direction)) {
        // The tables count y upwards; the well's rows count down.
        turnedPiece.box = {piece.box.x + kick.x, piece.box.y - kick.y};
        if (fits(well, turnedPiece)) return turnedPiece;
    }
    return std::nullopt;
}

Piece spawned(PieceKind kind) { return {kind, 0, spawnBox}; }

int dropDistance(const Well& well, const Piece& piece)
{
    Piece lower = piece;
    int rows = 0;
    for (++lower.box.y; fits(well, lower); ++lower.box.y) ++rows;
    return rows;
}

double gravityRowSeconds(int level)
{
    const double steps = level - 1;
    return std::pow(0.8 - 0.007 * steps, steps);
}

int levelForLines(int lines) { return std::min(1 + lines / linesPerLevel, maxLevel); }

int clearPoints(int rows, int level)
{
    if (rows < 1 || rows > maxRowsAtOnce) return 0;
    return clearBasePoints[static_cast<std::size_t>(rows - 1)] * level;
}

void dealBag(std::deque<PieceKind>& queue, gamecore::Random& rng)
{
    std::array<PieceKind, pieceKindCount> bag{};
    for (int i = 0; i < pieceKindCount; ++i) bag[static_cast<std::size_t>(i)] = static_cast<PieceKind>(i);
    for (int i = pieceKindCount - 1; i > 0; --i) {
        std::swap(bag[static_cast<std::size_t>(i)], bag[static_cast<std::size_t>(belowFrom(rng, i + 1))]);
    }
    queue.insert(queue.end(), bag.begin(), bag.end());
}

void lockIntoWell(Well& well, const Piece& piece)
{
    const auto colour = static_cast<std::uint8_t>(1 + static_cast<int>(piece.kind));
    for (const Cell c : cellsOf(piece)) {
        if (Well::inside(c)) well.set(c, colour);
    }
}

ClearingRows fullRows(const Well& well)
{
    ClearingRows full;
    for (int y = 0; y < wellRows && full.count < maxRowsAtOnce; ++y) {
        bool complete = true;
        for (int x = 0; x < wellColumns && complete; ++x) complete = well.at({x, y}) != 0;
        if (complete) full.rows[static_cast<std::size_t>(full.count++)] = y;
    }
    return full;
}

void removeRows(Well& well, const ClearingRows& clearing)
{
    Well kept;
    int target = wellRows - 1;
    for (int y = wellRows - 1; y >= 0; --y) {
        const auto begin = clearing.rows.begin();
        if (std::find(begin, begin + clearing.count, y) != begin + clearing.count) continue;
        for (int x = 0; x < wellColumns; ++x) kept.set({x, target}, well.at({x, y}));
        --target;
    }
    well = kept;
}

}  // namespace brimbo
