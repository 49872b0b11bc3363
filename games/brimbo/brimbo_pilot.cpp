// The pilot: the well-known weights of a simple placing player, good enough to clear rows for a
// long while.
#include "games/brimbo/brimbo_pilot.h"

#include <cstdlib>
#include <optional>

#include "games/brimbo/brimbo_rules.h"

namespace brimbo {

namespace {

// What the pilot thinks of a well: low, flat and without covered holes is good, full rows better.
double judge(const Well& well, int cleared)
{
    int heights = 0, holes = 0, bumps = 0, previous = -1;
    for (int x = 0; x < wellColumns; ++x) {
        int height = 0;
        for (int y = 0; y < wellRows; ++y) {
            if (well.at({x, y}) != 0) {
                // Rows count down from the top, so the first filled cell met gives the height, at
                // least 1; 0 can therefore stand for a column with nothing found yet.
                if (height == 0) height = wellRows - y;
            } else if (height > 0) {
                ++holes;
            }
        }
        heights += height;
        if (previous >= 0) bumps += std::abs(height - previous);
        previous = height;
    }
    // Heights 10, one cleared row, one hole and bumps 2 give -5.1 + 0.76 - 0.36 - 0.36 = -5.06.
    return -0.51 * heights + 0.76 * cleared - 0.36 * holes - 0.18 * bumps;
}

}  // namespace

Plan bestPlan(const Brimbo& game)
{
    Plan best;
    double bestValue = -1e9;
    for (int turns = 0; turns < rotationCount; ++turns) {
        Piece turnedPiece = *game.piece;
        bool reachable = true;
        // Turns are made one at a time from the piece in play, because each may kick the box
        // sideways or up and the next starts from there.
        for (int i = 0; i < turns && reachable; ++i) {
            const std::optional<Piece> next = turned(game.well, turnedPiece, +1);
            reachable = next.has_value();
            if (next) turnedPiece = *next;
        }
        if (!reachable) continue;
        for (int shift = -wellColumns; shift <= wellColumns; ++shift) {
            Piece moved = turnedPiece;
            bool clear = true;
            // Walks column by column, so a blocked column rules out everything beyond it: shift -2
            // tests -1, then -2.
            for (int step = 0; step != shift && clear; step += shift > 0 ? 1 : -1) {
                moved.box.x += shift > 0 ? 1 : -1;
                clear = fits(game.well, moved);
            }
            if (!clear) continue;
            moved.box.y += dropDistance(game.well, moved);
            // Works on a copy, judged after its full rows are gone, so heights and holes are those
            // the next piece meets.
            Well after = game.well;
            lockIntoWell(after, moved);
            const ClearingRows full = fullRows(after);
            removeRows(after, full);
            const double value = judge(after, full.count);
            // On a tie the earlier plan stays: fewer turns, then the smaller shift.
            if (value > bestValue) {
                bestValue = value;
                best = {turns, shift};
            }
        }
    }
    return best;
}

}  // namespace brimbo
