// Talvoro's rules: construction and reset, input with the drop and its trimming, and the frame
// step with the falling pieces and the camera.
#pragma once

#include <algorithm>
#include <cmath>

#include "framework/best_score.h"
#include "framework/key_bindings.h"
#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/random.h"
#include "games/talvoro/talvoro.h"
#include "platform/window.h"

namespace {

// ---- construction and reset ----

Talvoro::Talvoro(std::uint32_t seed) : rng(seed), best(gamecore::loadBest()) {}

void Talvoro::newGame()
{
    tower.clear();
    pieces.clear();
    floatTexts.clear();
    hueBase = gamecore::randomReal(rng, 0, 360);
    tower.push_back({baseX, fullWidth, blockColor(0)});
    score = 0;
    streak = 0;
    newBest = false;
    cameraTarget = 0;
    cameraY = 0;  // a jump back to the ground, not an easing
    slideSpeed = startSlideSpeed;
    spawnSlider(fullWidth);
    state = StackState::Playing;
}

void Talvoro::spawnSlider(double width)
{
    const std::size_t n = tower.size();
    slideWidth = width;
    // The first block after the base comes from the right; the sides alternate from then on.
    slideDir = n % 2 == 0 ? +1 : -1;
    slideX = slideDir > 0 ? -overhangShare * width : canvasWidth - (1 - overhangShare) * width;
    slideColor = blockColor(static_cast<int>(n));
    cameraTarget = std::max(0.0, sliderScreenY - levelTop(n));
}

Color Talvoro::blockColor(int index) const
{
    return gamecore::hsvColor(hueBase + hueStep * index, blockSaturation, blockValue);
}

// ---- input ----

void Talvoro::onKeyDown(std::uint64_t key, bool repeat)
{
    // Holding a key drops one block: only the first key-down of a press counts.
    if (repeat) return;
    static constexpr gamecore::KeyBinding<Talvoro> bindings[] = {
        {platform::keys::enter, &Talvoro::pressAction},  {platform::keys::space, &Talvoro::pressAction},
        {platform::keys::escape, &Talvoro::togglePause}, {'P', &Talvoro::togglePause},
        {'R', &Talvoro::restart},
    };
    gamecore::runKeyBinding(*this, bindings, key);
}

void Talvoro::onClick(int, int) { pressAction(); }

void Talvoro::onDeactivate()
{
    if (state == StackState::Playing) state = StackState::Paused;
}

void Talvoro::pressAction()
{
    switch (state) {
    case StackState::Title:
    case StackState::GameOver:
        newGame();
        break;
    case StackState::Playing:
        dropBlock();
        break;
    case StackState::Paused:
        break;
    }
}

void Talvoro::togglePause()
{
    if (state == StackState::Playing) {
        state = StackState::Paused;
    } else if (state == StackState::Paused) {
        state = StackState::Playing;
    }
}

// An abandoned game's score is neither compared with the best nor saved.
void Talvoro::restart()
{
    if (state != StackState::Title) newGame();
}

void Talvoro::dropBlock()
{
    const Block& top = tower.back();
    const double y = levelTop(tower.size());
    const double left = std::max(top.x, slideX);
    const double right = std::min(top.x + top.width, slideX + slideWidth);
    const double overlap = right - left;
    if (overlap <= 0) {
        miss(y);
        return;
    }
    const Block placed = std::abs(slideX - top.x) <= perfectTolerance ? placePerfect(top, y) : trim(top, y, left, overlap);
    tower.push_back(placed);
    slideSpeed = std::min(slideSpeed + slideSpeedGain, maxSlideSpeed);
    spawnSlider(placed.width);
}

// Nothing is cut, even up to perfectTolerance off: the block snaps onto the one below, and from
// the third PERFECT in a row it grows back towards the full width.
Block Talvoro::placePerfect(const Block& top, double y)
{
    ++streak;
    Block placed{top.x, top.width, slideColor};
    if (streak >= widenFromStreak && top.width < fullWidth) {
        const double grow = std::min(fullWidth - top.width, maxGrowth);
        placed.x -= grow / 2;
        placed.width += grow;
    }
    score += streak + 1;
    perfectFlash = 1;
    sounds.perfectOf(streak).play();
    const std::string text = streak == 1 ? "PERFECT!" : "PERFECT ×" + gamecore::decimal(streak);
    floatTexts.push_back({text, placed.x + placed.width / 2, y - floatTextLift, 0, perfectTextColor});
    return placed;
}

// What overhangs the block below falls away on its own side.
Block Talvoro::trim(const Block& top, double y, double left, double overlap)
{
    streak = 0;
    score += 1;
    sounds.trimmedDrop.play();
    const double topRight = top.x + top.width;
    if (top.x > slideX) {
        pieces.push_back({slideX, y, top.x - slideX, -trimDrift, 0, slideColor});
    } else {
        pieces.push_back({topRight, y, slideX + slideWidth - topRight, +trimDrift, 0, slideColor});
    }
    return {left, overlap, slideColor};
}

// The whole block tumbles on in its direction of travel; no new block comes.
void Talvoro::miss(double y)
{
    pieces.push_back({slideX, y, slideWidth, slideDir * missDrift, 0, slideColor});
    state = StackState::GameOver;
    sounds.miss.play();
    if (score > best) {
        best = score;
        newBest = true;
        gamecore::saveBest(score);
    }
}

// ---- the frame step ----

void Talvoro::update(double dt)
{
    clock += dt;
    if (state == StackState::Paused) return;
    // On the title and game-over screens too: a missed block falls on and the camera settles.
    movePieces(dt);
    ageFloatTexts(dt);
    perfectFlash = std::max(0.0, perfectFlash - flashFadeRate * dt);
    cameraY += (cameraTarget - cameraY) * std::min(cameraEaseRate * dt, 1.0);
    if (state == StackState::Playing) slide(dt);
}

void Talvoro::movePieces(double dt)
{
    for (FallingPiece& piece : pieces) {
        piece.vy += pieceGravity * dt;
        piece.x += piece.vx * dt;
        piece.y += piece.vy * dt;
    }
    std::erase_if(pieces, [this](const FallingPiece& p) { return p.y + cameraY > pieceRemovalY; });
}

void Talvoro::ageFloatTexts(double dt)
{
    for (FloatText& text : floatTexts) {
        text.y -= floatRiseSpeed * dt;
        text.age += dt;
    }
    std::erase_if(floatTexts, [](const FloatText& t) { return t.age > floatLife; });
}

void Talvoro::slide(double dt)
{
    slideX += slideSpeed * slideDir * dt;
    const double leftTurn = -overhangShare * slideWidth;
    const double rightTurn = canvasWidth - (1 - overhangShare) * slideWidth;
    if (slideX < leftTurn) {
        slideX = leftTurn;
        slideDir = +1;
    } else if (slideX > rightTurn) {
        slideX = rightTurn;
        slideDir = -1;
    }
}

}  // namespace
