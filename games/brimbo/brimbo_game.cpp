// Brimbo's game object: construction and reset, the keys, and the frame step that makes the
// piece fall, repeats the held keys, locks the piece and clears full rows.
#include <algorithm>

#include "framework/best_score.h"
#include "framework/key_bindings.h"
#include "games/brimbo/brimbo.h"
#include "games/brimbo/brimbo_rules.h"
#include "platform/window.h"

namespace brimbo {

// ---- construction and reset ----

Brimbo::Brimbo(std::uint32_t seed) : rng(seed), best(gamecore::loadBest()) {}

void Brimbo::newGame()
{
    well = Well{};
    upcoming.clear();
    held.reset();
    clearing = ClearingRows{};
    score = 0;
    lines = 0;
    level = 1;
    newBest = false;
    // A key held through the restart repeats from now, as if pressed again.
    shiftTime = 0;
    shiftRepeating = false;
    state = BrimboState::Playing;
    spawn(takeUpcoming());
}

PieceKind Brimbo::takeUpcoming()
{
    while (upcoming.size() <= static_cast<std::size_t>(nextShown)) dealBag(upcoming, rng);
    const PieceKind kind = upcoming.front();
    upcoming.pop_front();
    return kind;
}

void Brimbo::spawn(PieceKind kind)
{
    const Piece fresh = spawned(kind);
    holdUsed = false;
    fallTime = 0;
    lockTime = 0;
    lockResets = 0;
    lowestRow = fresh.box.y;
    if (!fits(well, fresh)) {
        piece.reset();
        endGame();
        return;
    }
    piece = fresh;
}

void Brimbo::endGame()
{
    state = BrimboState::GameOver;
    overTime = 0;
    sounds.gameOver.play();
    if (score > best) {
        best = score;
        newBest = true;
        gamecore::saveBest(score);
    }
}

// ---- input ----

void Brimbo::onKeyDown(std::uint64_t key, bool repeat)
{
    if (repeat) return;
    static constexpr gamecore::KeyBinding<Brimbo> bindings[] = {
        {platform::keys::enter, &Brimbo::pressAction},
        {platform::keys::space, &Brimbo::pressAction},
        {platform::keys::escape, &Brimbo::togglePause},
        {'P', &Brimbo::togglePause},
        {'R', &Brimbo::restart},
        {platform::keys::left, &Brimbo::pressLeft},
        {platform::keys::right, &Brimbo::pressRight},
        {platform::keys::down, &Brimbo::pressSoftDrop},
        {platform::keys::up, &Brimbo::turnClockwise},
        {'X', &Brimbo::turnClockwise},
        {'Z', &Brimbo::turnCounterClockwise},
        {'C', &Brimbo::hold},
    };
    gamecore::runKeyBinding(*this, bindings, key);
}

void Brimbo::onKeyUp(std::uint64_t key)
{
    switch (key) {
    case platform::keys::left:
        releaseShift(-1);
        break;
    case platform::keys::right:
        releaseShift(+1);
        break;
    case platform::keys::down:
        releaseSoftDrop();
        break;
    default:
        break;
    }
}

// Nothing in this game is aimed with the pointer.
void Brimbo::onClick(int, int) {}

// The shell releases every held key before this, so nothing stays held through the pause.
void Brimbo::onDeactivate()
{
    if (state == BrimboState::Playing) state = BrimboState::Paused;
}

void Brimbo::pressAction()
{
    switch (state) {
    case BrimboState::Title:
        newGame();
        break;
    case BrimboState::GameOver:
        if (overTime >= restartDelay) newGame();
        break;
    case BrimboState::Playing:
        hardDrop();
        break;
    case BrimboState::Paused:
        break;
    }
}

void Brimbo::togglePause()
{
    if (state == BrimboState::Playing) {
        state = BrimboState::Paused;
    } else if (state == BrimboState::Paused) {
        state = BrimboState::Playing;
    }
}

void Brimbo::restart()
{
    if (state != BrimboState::Title) newGame();
}

// The flags follow the keys in every state, so that a key held on the title or through a pause
// is still known to be down, and is let go of only by its own key-up.
void Brimbo::pressShift(int direction)
{
    (direction < 0 ? leftHeld : rightHeld) = true;
    shiftDirection = direction;
    shiftTime = 0;
    shiftRepeating = false;
    if (state == BrimboState::Playing && tryMove({direction, 0})) sounds.shift.play();
}

// Letting go of the key that moves the piece hands the shift to the other one if it is still
// down; it then waits the whole delay again before it repeats.
void Brimbo::releaseShift(int direction)
{
    (direction < 0 ? leftHeld : rightHeld) = false;
    if (shiftDirection != direction) return;
    const bool otherHeld = direction < 0 ? rightHeld : leftHeld;
    shiftDirection = otherHeld ? -direction : 0;
    shiftTime = 0;
    shiftRepeating = false;
}

void Brimbo::pressLeft() { pressShift(-1); }
void Brimbo::pressRight() { pressShift(+1); }
void Brimbo::turnClockwise() { turn(+1); }
void Brimbo::turnCounterClockwise() { turn(-1); }

void Brimbo::pressSoftDrop()
{
    downHeld = true;
    if (state != BrimboState::Playing || !piece) return;
    if (tryMove({0, 1})) score += softDropPointsPerRow;
    fallTime = 0;
}

void Brimbo::releaseSoftDrop() { downHeld = false; }

void Brimbo::turn(int direction)
{
    if (state != BrimboState::Playing || !piece) return;
    const bool wasResting = resting();
    if (const std::optional<Piece> result = turned(well, *piece, direction)) {
        placed(*result, wasResting);
        sounds.turn.play();
    }
}

void Brimbo::hardDrop()
{
    if (state != BrimboState::Playing || !piece) return;
    const int rows = dropDistance(well, *piece);
    piece->box.y += rows;
    score += hardDropPointsPerRow * rows;
    sounds.hardDrop.play();
    lockPiece();
}

void Brimbo::hold()
{
    if (state != BrimboState::Playing || !piece || holdUsed) return;
    const PieceKind current = piece->kind;
    const PieceKind next = held ? *held : takeUpcoming();
    held = current;
    spawn(next);
    holdUsed = true;
    sounds.hold.play();
}

bool Brimbo::tryMove(Cell offset)
{
    if (!piece) return false;
    const bool wasResting = resting();
    Piece moved = *piece;
    moved.box = {moved.box.x + offset.x, moved.box.y + offset.y};
    if (!fits(well, moved)) return false;
    placed(moved, wasResting);
    return true;
}

// A move or turn of a resting piece buys it a fresh lock wait, a limited number of times; a
// piece that reaches a row lower than it has ever been gets a fresh wait for free. Sinking back
// to a row it has already been on does not, so no piece can be kept up for ever.
void Brimbo::placed(const Piece& moved, bool wasResting)
{
    piece = moved;
    if (wasResting && lockResets < maxLockResets) {
        lockTime = 0;
        ++lockResets;
    }
    if (moved.box.y > lowestRow) {
        lowestRow = moved.box.y;
        lockTime = 0;
    }
}

bool Brimbo::resting() const
{
    if (!piece) return false;
    Piece lower = *piece;
    ++lower.box.y;
    return !fits(well, lower);
}

Piece Brimbo::landing() const
{
    Piece landed = *piece;
    landed.box.y += dropDistance(well, landed);
    return landed;
}

void Brimbo::lockPiece()
{
    lockIntoWell(well, *piece);
    piece.reset();
    const ClearingRows full = fullRows(well);
    if (full.count == 0) {
        spawn(takeUpcoming());
        return;
    }
    // The clear pays at the level it was made on; the new level counts from the next piece.
    score += clearPoints(full.count, level);
    lines += full.count;
    const int previousLevel = level;
    level = levelForLines(lines);
    (full.count == 4 ? sounds.fourRows : sounds.clear).play();
    if (level > previousLevel) sounds.levelUp.play();
    clearing = full;
    clearing.timeLeft = flashSeconds;
}

// ---- the frame step ----

void Brimbo::update(double dt)
{
    if (state == BrimboState::GameOver) overTime += dt;
    if (state != BrimboState::Playing) return;
    // A held key keeps counting while the rows flash, so it repeats on the next piece at once.
    repeatShift(dt);
    if (clearing.count > 0) {
        finishClearing(dt);
        return;
    }
    fall(dt);
    waitToLock(dt);
}

void Brimbo::finishClearing(double dt)
{
    clearing.timeLeft -= dt;
    if (clearing.timeLeft > 0) return;
    removeRows(well, clearing);
    clearing = ClearingRows{};
    spawn(takeUpcoming());
}

// Every repeat that falls due within dt is made, so the pace is the same at any frame rate.
void Brimbo::repeatShift(double dt)
{
    if (shiftDirection == 0) return;
    shiftTime += dt;
    for (double due = shiftRepeating ? shiftInterval : shiftDelay; shiftTime >= due; due = shiftInterval) {
        shiftTime -= due;
        shiftRepeating = true;
        if (tryMove({shiftDirection, 0})) sounds.shift.play();
    }
}

// Down held falls at the soft drop's pace, or at gravity's where that is faster, and pays for
// every row it falls. A piece that rests does not save up time to fall with later.
void Brimbo::fall(double dt)
{
    if (resting()) {
        fallTime = 0;
        return;
    }
    const double rowSeconds = downHeld ? std::min(gravityRowSeconds(level), softDropInterval) : gravityRowSeconds(level);
    fallTime += dt;
    while (fallTime >= rowSeconds && tryMove({0, 1})) {
        fallTime -= rowSeconds;
        if (downHeld) score += softDropPointsPerRow;
    }
}

void Brimbo::waitToLock(double dt)
{
    if (!resting()) return;
    lockTime += dt;
    if (lockTime < lockDelay) return;
    sounds.lock.play();
    lockPiece();
}

}  // namespace brimbo
