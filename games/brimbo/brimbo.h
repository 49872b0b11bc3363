// Brimbo, the falling-block puzzle: its constants, the records of the well and its pieces, and
// the game object the program hands to the application shell.
//
// The rules that need no game object (shapes, turns, the bag, gravity, scores) live in
// brimbo_rules.h; the game object's input and frame step in brimbo_game.cpp, its picture in
// brimbo_drawing.cpp; a computer player for the tools and tests in brimbo_pilot.h.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "framework/game.h"
#include "framework/random.h"
#include "games/brimbo/brimbo_sounds.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace brimbo {

using platform::Color;

// The window's caption, which is also the program's name, and its client area.
constexpr const char* caption = "Brimbo";
constexpr int canvasWidth = 520;
constexpr int canvasHeight = 660;

// The well: 10 columns of 30 px cells, 20 rows shown and 2 hidden above them where the pieces
// appear. Row 0 is the top hidden row; row hiddenRows is the first one shown, at wellTop.
constexpr int wellColumns = 10;
constexpr int visibleRows = 20;
constexpr int hiddenRows = 2;
constexpr int wellRows = hiddenRows + visibleRows;
constexpr int cellSize = 30;  // px
constexpr int wellLeft = 20;  // the inside of the well spans x 20 to 320, y 40 to 640
constexpr int wellTop = 40;
constexpr int wellRight = wellLeft + wellColumns * cellSize;
constexpr int wellBottom = wellTop + visibleRows * cellSize;

// Timing, in seconds of game time.
constexpr double shiftDelay = 0.170;          // a held Left or Right first repeats after this
constexpr double shiftInterval = 0.050;       // and then every this
constexpr double softDropInterval = 1.0 / 20;  // Down held: 20 rows a second, unless gravity is faster
constexpr double lockDelay = 0.5;             // how long a resting piece waits before it locks
constexpr int maxLockResets = 15;             // moves and turns that restart that wait, per piece
constexpr double flashSeconds = 0.25;         // full rows flash this long before they go
// Enter and Space this soon after the end start nothing: a hard drop pressed once too often must
// not start the next game before the player has seen how the last one ended.
constexpr double restartDelay = 0.4;

// Scoring and levels.
constexpr int softDropPointsPerRow = 1;
constexpr int hardDropPointsPerRow = 2;
constexpr int linesPerLevel = 10;
constexpr int maxLevel = 20;
constexpr int maxRowsAtOnce = 4;              // the tallest piece spans four rows
constexpr int nextShown = 5;                  // the pieces the NEXT box shows

// The seven pieces, in the order their bag lists them.
enum class PieceKind : std::uint8_t { I, O, T, S, Z, J, L };
constexpr int pieceKindCount = 7;

// A column (x, from the left) and a row (y, from the top hidden row down), or an offset.
struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The four rotation states: as it appears, a quarter turn clockwise, half a turn, and a
// quarter turn counter-clockwise.
constexpr int rotationCount = 4;

// A piece in the well: its kind, its rotation state, and the top-left corner of the box its
// shape is drawn in (4 x 4 for I, 3 x 3 for O and the others), which may lie outside the well.
struct Piece {
    PieceKind kind = PieceKind::I;
    int rotation = 0;
    Cell box;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// The locked cells, row after row from the top hidden row: 0 for an empty cell, else 1 + the
// PieceKind whose colour it keeps.
struct Well {
    std::array<std::uint8_t, wellColumns * wellRows> cells{};

    static bool inside(Cell c) { return c.x >= 0 && c.x < wellColumns && c.y >= 0 && c.y < wellRows; }
    std::uint8_t at(Cell c) const { return cells[static_cast<std::size_t>(c.y * wellColumns + c.x)]; }
    void set(Cell c, std::uint8_t value) { cells[static_cast<std::size_t>(c.y * wellColumns + c.x)] = value; }
    // Inside the well and not taken: where a piece's cell may be.
    bool isFree(Cell c) const { return inside(c) && at(c) == 0; }
    friend bool operator==(const Well&, const Well&) = default;
};

// Title is only ever the state at program start; no transition leads back to it.
enum class BrimboState : std::int32_t { Title = 0, Playing = 1, Paused = 2, GameOver = 3 };

// The full rows of the last lock, top first, while they flash; count 0 when none do.
struct ClearingRows {
    std::array<int, maxRowsAtOnce> rows{};
    int count = 0;
    double timeLeft = 0;  // of the flash, in seconds
};

// The game object. Its state is public: the tests, the screenshot tool and the benchmark set up
// wells and read the state directly. The actions below onKeyDown are what the keys do; the
// tests and the tools call them as a player's keys would.
class Brimbo final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed) and loads the best score.
    explicit Brimbo(std::uint32_t seed = gamecore::randomSeed());

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    // Auto-repeated key-downs are ignored: held Left, Right and Down repeat on the game's own
    // time, until onKeyUp.
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onKeyUp(std::uint64_t key) override;
    void onClick(int x, int y) override;
    void onDeactivate() override;

    // Empties the well and starts a game with a fresh bag; the best and the held keys carry over.
    void newGame();
    // Enter and Space: a new game from the title and after one (once restartDelay has passed); a
    // hard drop in play.
    void pressAction();
    void togglePause();
    // R: a new game over the one in progress, whose score is neither compared nor saved.
    void restart();
    // Left and Right pressed (direction -1 or +1) and released: one column at once, then the
    // repeat, for as long as the key that was pressed last stays down.
    void pressShift(int direction);
    void releaseShift(int direction);
    // Down pressed and released: a row at once, then the soft drop's pace.
    void pressSoftDrop();
    void releaseSoftDrop();
    // A turn, clockwise (+1) or counter-clockwise (-1), with the wall kicks; nothing when no
    // position of the kick table is free.
    void turn(int direction);
    // The piece falls as far as it can and locks at once.
    void hardDrop();
    // Swaps the piece with the held one (the next one the first time), once per piece.
    void hold();

    // Whether the piece could not fall one row further.
    bool resting() const;
    // The piece dropped as far down as it can fall: where the landing outline is drawn.
    Piece landing() const;

    gamecore::Random rng;
    BrimboSounds sounds;
    BrimboState state = BrimboState::Title;
    Well well;
    std::optional<Piece> piece;       // none while full rows flash and after the game
    std::deque<PieceKind> upcoming;   // what comes next, at least nextShown pieces in play
    std::optional<PieceKind> held;
    bool holdUsed = false;            // the piece in play came out of a hold
    ClearingRows clearing;
    int score = 0;                    // of the current (or last) game
    int lines = 0;
    int level = 1;
    int best = 0;
    bool newBest = false;
    double overTime = 0;  // since the game ended

    // Time on the piece in play.
    double fallTime = 0;   // since its last row of falling
    double lockTime = 0;   // it has been resting, since the last restart
    int lockResets = 0;
    int lowestRow = 0;     // the lowest its box has been: only a new low restarts the lock wait

    // The held keys: each flag from its key-down to its key-up.
    bool leftHeld = false;
    bool rightHeld = false;
    bool downHeld = false;
    int shiftDirection = 0;    // the direction of the last pressed Left or Right still held, or 0
    double shiftTime = 0;      // since its press or its last repeat
    bool shiftRepeating = false;

private:
    // The key table's entries for the actions that take a direction.
    void pressLeft();
    void pressRight();
    void turnClockwise();
    void turnCounterClockwise();

    // Puts the next piece of kind in at the top, or ends the game when its place is taken.
    void spawn(PieceKind kind);
    // The next piece off the queue, topping the queue up by whole bags.
    PieceKind takeUpcoming();
    // Locks the piece where it is: then either its full rows flash, or the next piece comes.
    void lockPiece();
    void endGame();

    // Moves the piece by offset if it fits there; true when it did. A move of a resting piece
    // restarts the lock wait (up to maxLockResets times).
    bool tryMove(Cell offset);
    void placed(const Piece& moved, bool wasResting);

    // The pieces of the frame step, in the order update calls them.
    void finishClearing(double dt);
    void repeatShift(double dt);
    void fall(double dt);
    void waitToLock(double dt);

    // The pieces of the frame, in the order draw paints them.
    void drawBackground(platform::Canvas& dc) const;
    void drawWell(platform::Canvas& dc) const;
    void drawActivePiece(platform::Canvas& dc) const;
    void drawSidePanel(platform::Canvas& dc) const;
    void drawHelp(platform::Canvas& dc) const;
    void drawBanner(platform::Canvas& dc) const;
};

}  // namespace brimbo
