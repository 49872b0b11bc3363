// Brimbo's rules that need no game object: the pieces' shapes and turns with their wall kicks,
// the bag they are dealt from, gravity by level, the scores, and what a lock does to the well.
// The game object calls them; the tests check them as tables.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <span>

#include "framework/random.h"
#include "games/brimbo/brimbo.h"

namespace brimbo {

// The four cells of kind in rotation state rotation (taken modulo 4), in its box: x to the
// right, y down.
std::array<Cell, 4> shapeCells(PieceKind kind, int rotation);

// The cells piece covers in the well.
std::array<Cell, 4> cellsOf(const Piece& piece);

// Whether every cell of piece is inside the well and free.
bool fits(const Well& well, const Piece& piece);

// The five offsets tried, in order, when kind turns from rotation state from to the next state
// clockwise (direction +1) or counter-clockwise (-1), written as the tables usually are: x to
// the right, y up. The first is always (0, 0). O never needs one, and uses the others' table.
std::span<const Cell, 5> kickTests(PieceKind kind, int from, int direction);

// piece turned by direction (+1 clockwise, -1 counter-clockwise) at the first offset of its kick
// table where it fits; nothing when it fits at none. The O piece turns in place.
std::optional<Piece> turned(const Well& well, const Piece& piece, int direction);

// A piece of kind as it appears: its first rotation state, centred in the two hidden rows
// (columns 3 to 6 for I, 4 and 5 for O, 3 to 5 for the others).
Piece spawned(PieceKind kind);

// How many rows piece can fall before it rests.
int dropDistance(const Well& well, const Piece& piece);

// Seconds per row of falling at level: (0.8 - 0.007 (level - 1)) ^ (level - 1).
double gravityRowSeconds(int level);

// 1 + lines / 10, at most 20.
int levelForLines(int lines);

// Points for rows (1 to 4) cleared at once at level: 100, 300, 500 or 800 times the level.
int clearPoints(int rows, int level);

// Appends the seven pieces in an order shuffled with rng: dealt one bag after another, every
// run of seven from the start of a game holds each piece once.
void dealBag(std::deque<PieceKind>& queue, gamecore::Random& rng);

// Writes piece's cells into the well, in its kind's colour.
void lockIntoWell(Well& well, const Piece& piece);

// The full rows of the well, top first.
ClearingRows fullRows(const Well& well);

// Removes the rows of clearing; the rows above them come down, and empty rows enter at the top.
void removeRows(Well& well, const ClearingRows& clearing);

}  // namespace brimbo
