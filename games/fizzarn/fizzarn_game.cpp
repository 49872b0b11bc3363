// Fizzarn's game object: construction and reset, input, and the frame step.
#include "games/fizzarn/fizzarn_game.h"

#include <algorithm>
#include <cmath>

#include "framework/best_score.h"
#include "framework/key_bindings.h"
#include "games/fizzarn/fizzarn_drawing.h"
#include "games/fizzarn/fizzarn_rules.h"
#include "games/fizzarn/fizzarn_sounds.h"
#include "platform/window.h"

namespace fizzarn {

namespace {

// The arrows in the order of Fizzarn::held, with the way each moves the crosshair.
struct Arrow {
    std::uint64_t key;
    Vec2 way;
};
constexpr Arrow arrows[] = {
    {platform::keys::left, {-1, 0}},
    {platform::keys::up, {0, -1}},
    {platform::keys::right, {1, 0}},
    {platform::keys::down, {0, 1}},
};

bool inField(double x, double y) { return x >= fieldLeft && x <= fieldRight && y >= fieldTop && y <= fieldBottom; }

Vec2 clampToField(Vec2 at) { return {std::clamp(at.x, fieldLeft, fieldRight), std::clamp(at.y, fieldTop, fieldBottom)}; }

}  // namespace

// ---- construction and reset ----

Fizzarn::Fizzarn(std::uint32_t seed) : rng(seed), best(gamecore::loadBest()) { bubbles = layOut(rng, level); }

void Fizzarn::newGame()
{
    level = 1;
    tries = startTries;
    score = 0;
    newBest = false;
    newTry();
    state = FizzarnState::Playing;
}

void Fizzarn::newTry()
{
    bubbles = layOut(rng, level);
    blasts.clear();
    popped = 0;
    deepest = 0;
    phase = Phase::aiming;
}

// ---- input ----

void Fizzarn::onKeyDown(std::uint64_t key, bool repeat)
{
    for (std::size_t i = 0; i < std::size(arrows); ++i) {
        if (arrows[i].key == key) held[i] = true;
    }
    // One blast per press, one pause per press.
    if (repeat) return;
    static constexpr gamecore::KeyBinding<Fizzarn> bindings[] = {
        {platform::keys::enter, &Fizzarn::pressAction},  {platform::keys::space, &Fizzarn::pressAction},
        {platform::keys::escape, &Fizzarn::togglePause}, {'P', &Fizzarn::togglePause},
        {'R', &Fizzarn::restart},
    };
    gamecore::runKeyBinding(*this, bindings, key);
}

void Fizzarn::onKeyUp(std::uint64_t key)
{
    for (std::size_t i = 0; i < std::size(arrows); ++i) {
        if (arrows[i].key == key) held[i] = false;
    }
}

void Fizzarn::onClick(int x, int y)
{
    if (state != FizzarnState::Playing) {
        pressAction();
        return;
    }
    // A click off the field has no bubble to aim at.
    if (!inField(x, y)) return;
    crosshair = {static_cast<double>(x), static_cast<double>(y)};
    if (phase == Phase::aiming) setOff(crosshair);
}

void Fizzarn::onMouseMove(int x, int y) { crosshair = clampToField({static_cast<double>(x), static_cast<double>(y)}); }

void Fizzarn::onDeactivate()
{
    if (state == FizzarnState::Playing) state = FizzarnState::Paused;
}

void Fizzarn::pressAction()
{
    switch (state) {
    case FizzarnState::Title:
    case FizzarnState::GameOver: newGame(); break;
    case FizzarnState::Playing:
        if (phase == Phase::aiming) setOff(crosshair);
        break;
    case FizzarnState::Paused: break;
    }
}

void Fizzarn::togglePause()
{
    if (state == FizzarnState::Playing) {
        state = FizzarnState::Paused;
    } else if (state == FizzarnState::Paused) {
        state = FizzarnState::Playing;
    }
}

// An abandoned game's score is neither compared with the best nor saved.
void Fizzarn::restart()
{
    if (state != FizzarnState::Title) newGame();
}

void Fizzarn::setOff(Vec2 at)
{
    blasts.push_back({at, 0, 0, blastColor(0)});
    phase = Phase::chain;
    sounds.blast.play();
}

// ---- the frame step ----

void Fizzarn::update(double dt)
{
    switch (state) {
    case FizzarnState::Title:
        // The title's bubbles drift behind its banner.
        runWorld(dt);
        break;
    case FizzarnState::Playing: {
        moveCrosshair(dt);
        // The chain's end and the result's end fall within frames: each piece of the step goes
        // up to the next, so that the next layout starts at the same moment at any frame rate.
        double left = dt;
        while (left > 0 && state == FizzarnState::Playing) {
            if (phase == Phase::result) {
                const bool over = resultLeft <= left;
                const double used = over ? resultLeft : left;
                runWorld(used);
                resultLeft -= used;
                left -= used;
                if (over) {
                    if (cleared) ++level;
                    newTry();
                }
                continue;
            }
            const double used = runWorld(left);
            left -= used;
            if (phase == Phase::chain && blasts.empty()) {
                judgeTry();
            } else if (used == 0) {
                break;
            }
        }
        break;
    }
    case FizzarnState::Paused:
    case FizzarnState::GameOver: break;
    }
}

void Fizzarn::moveCrosshair(double dt)
{
    Vec2 way;
    for (std::size_t i = 0; i < std::size(arrows); ++i) {
        if (held[i]) way = way + arrows[i].way;
    }
    crosshair = clampToField(crosshair + crosshairSpeed * dt * way);
}

// From one touch to the next: each step goes up to the earliest touch of any bubble by any
// blast, moves everything there, and turns that bubble into a blast, which may touch others
// within the same frame. A chain's end, when its last blast has faded, ends the run early.
double Fizzarn::runWorld(double limit)
{
    double used = 0;
    while (used < limit) {
        const double left = limit - used;
        double first = left;
        std::size_t touched = bubbles.size();
        std::size_t toucher = 0;
        double lastFade = 0;
        for (std::size_t k = 0; k < blasts.size(); ++k) {
            lastFade = std::max(lastFade, blastLife - blasts[k].age);
            for (std::size_t i = 0; i < bubbles.size(); ++i) {
                const std::optional<double> t = firstTouch(bubbles[i], blasts[k], first);
                if (t && (*t < first || touched == bubbles.size())) {
                    first = *t;
                    touched = i;
                    toucher = k;
                }
            }
        }
        const bool touch = touched < bubbles.size();
        const bool fades = !blasts.empty() && !touch && lastFade <= left;
        const double step = touch ? first : fades ? lastFade : left;
        for (Bubble& b : bubbles) move(b, step);
        for (Blast& blast : blasts) blast.age += step;
        used += step;
        if (touch) popBubble(touched, blasts[toucher].depth + 1);
        if (fades) {
            blasts.clear();
            break;
        }
    }
    std::erase_if(blasts, [](const Blast& b) { return b.age >= blastLife; });
    return used;
}

void Fizzarn::popBubble(std::size_t index, int depth)
{
    const Vec2 at = bubbles[index].position;
    bubbles.erase(bubbles.begin() + static_cast<std::ptrdiff_t>(index));
    blasts.push_back({at, 0, depth, blastColor(depth)});
    score += pointsPerDepth * depth;
    ++popped;
    deepest = std::max(deepest, depth);
    sounds.popAt(depth).play();
}

void Fizzarn::judgeTry()
{
    cleared = popped >= target(level);
    (cleared ? sounds.cleared : sounds.missed).play();
    if (cleared) {
        score += clearPointsPerLevel * level;
    } else if (--tries == 0) {
        endGame();
        return;
    }
    phase = Phase::result;
    resultLeft = resultTime;
}

void Fizzarn::endGame()
{
    state = FizzarnState::GameOver;
    if (score > best) {
        best = score;
        newBest = true;
        gamecore::saveBest(score);
    }
}

void Fizzarn::draw(platform::Canvas& dc) { drawFrame(dc, *this); }

}  // namespace fizzarn
