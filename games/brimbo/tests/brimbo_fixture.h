// What the Brimbo tests stand on: an empty per-user data folder, a game with a fixed seed, and
// wells and pieces written as pictures.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string_view>

#include "games/brimbo/brimbo.h"
#include "games/brimbo/brimbo_rules.h"
#include "platform/window.h"
#include "testing/scoped_data_home.h"

namespace brimbo {

// Readable names in failure messages.
inline const char* kindName(PieceKind kind) { return &"I\0O\0T\0S\0Z\0J\0L"[2 * static_cast<int>(kind)]; }
inline void PrintTo(PieceKind kind, std::ostream* out) { *out << kindName(kind); }
inline void PrintTo(const Cell& c, std::ostream* out) { *out << "(" << c.x << ", " << c.y << ")"; }
inline void PrintTo(const Piece& p, std::ostream* out)
{
    *out << kindName(p.kind) << " state " << p.rotation << " box (" << p.box.x << ", " << p.box.y << ")";
}

inline void PrintTo(BrimboState state, std::ostream* out)
{
    const char* names[] = {"Title", "Playing", "Paused", "GameOver"};
    *out << names[static_cast<int>(state)];
}

constexpr PieceKind allKinds[] = {PieceKind::I, PieceKind::O, PieceKind::T, PieceKind::S,
                                  PieceKind::Z, PieceKind::J, PieceKind::L};

// A well whose bottom rows are rows, the last string the bottom row: '.' is empty, any other
// character a cell of the T piece's colour (the colour does not matter to the rules).
inline Well wellFromPicture(std::initializer_list<std::string_view> rows)
{
    Well well;
    int y = wellRows - static_cast<int>(rows.size());
    for (const std::string_view row : rows) {
        for (int x = 0; x < wellColumns && x < static_cast<int>(row.size()); ++x) {
            if (row[static_cast<std::size_t>(x)] != '.') well.set({x, y}, 1 + static_cast<int>(PieceKind::T));
        }
        ++y;
    }
    return well;
}

// Every cell of the rows from top to bottom (exclusive) taken, but for column gap.
inline void fillRows(Well& well, int top, int bottom, int gap)
{
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < wellColumns; ++x) {
            if (x != gap) well.set({x, y}, 1);
        }
    }
}

constexpr std::uint32_t testSeed = 20261219;

// A game in play on an empty well, its first piece just appeared.
class BrimboTest : public ::testing::Test {
protected:
    BrimboTest() { game.newGame(); }

    void press(std::uint64_t key) { game.onKeyDown(key, false); }
    void release(std::uint64_t key) { game.onKeyUp(key); }

    // Runs the game for seconds in frames of frame seconds (the last one shorter).
    void run(double seconds, double frame = 1.0 / 120)
    {
        for (double left = seconds; left > 1e-12; left -= frame) game.update(std::min(frame, left));
    }

    // Puts piece in play in place of the one there, fresh, as if it had just appeared.
    void putPiece(const Piece& piece)
    {
        game.piece = piece;
        game.lowestRow = piece.box.y;
        game.lockTime = 0;
        game.lockResets = 0;
        game.fallTime = 0;
    }

    testsupport::ScopedDataHome dataHome{"Brimbo"};
    Brimbo game{testSeed};
};

}  // namespace brimbo
