// Fizzarn's rules: the levels, the blasts' lives, the bounces and the swept touches.
#include "games/fizzarn/fizzarn_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/drawing.h"

namespace fizzarn {

namespace {

double lowX(const Bubble& b) { return fieldLeft + b.radius; }
double highX(const Bubble& b) { return fieldRight - b.radius; }
double lowY(const Bubble& b) { return fieldTop + b.radius; }
double highY(const Bubble& b) { return fieldBottom - b.radius; }

}  // namespace

int bubbleCount(int level) { return std::min(maxBubbles, baseBubbles + bubblesPerLevel * level); }

// In whole percent, so that a half is exactly a half: 15 bubbles at 10 % is 1.5, which rounds up.
// The share is taken of the bubbles the level really has: from level 11 on that is the 60 of
// the cap, which keeps the target within the 80 % that the share never passes.
int target(int level)
{
    const int percent = std::min(maxSharePercent, firstSharePercent + sharePercentPerLevel * (level - 1));
    return (bubbleCount(level) * percent + 50) / 100;
}

double radiusAt(double age)
{
    if (age < 0 || age >= blastLife) return 0;
    if (age < growTime) return blastRadius * age / growTime;
    if (age < growTime + holdTime) return blastRadius;
    return blastRadius * (blastLife - age) / shrinkTime;
}

double growthAt(double age)
{
    if (age < growTime) return blastRadius / growTime;
    if (age < growTime + holdTime) return 0;
    return -blastRadius / shrinkTime;
}

double nextPhaseAge(double age)
{
    if (age < growTime) return growTime;
    if (age < growTime + holdTime) return growTime + holdTime;
    return blastLife;
}

void move(Bubble& bubble, double dt)
{
    gamecore::bounceBetween(bubble.position.x, bubble.velocity.x, lowX(bubble), highX(bubble), dt);
    gamecore::bounceBetween(bubble.position.y, bubble.velocity.y, lowY(bubble), highY(bubble), dt);
}

double timeToBounce(const Bubble& bubble)
{
    return std::min(gamecore::timeToWall(bubble.position.x, bubble.velocity.x, lowX(bubble), highX(bubble)),
                    gamecore::timeToWall(bubble.position.y, bubble.velocity.y, lowY(bubble), highY(bubble)));
}

std::optional<double> firstTouch(const Bubble& bubble, const Blast& blast, double limit)
{
    // Steady stretches end where the bubble bounces or the blast changes its rate.
    Bubble moving = bubble;
    double age = blast.age;
    double start = 0;
    while (start < limit && age < blastLife) {
        const double phaseEnd = nextPhaseAge(age);
        const double untilPhase = phaseEnd - age;
        const double length = std::min({limit - start, timeToBounce(moving), untilPhase});
        const std::optional<double> t = gamecore::firstContact(moving.position - blast.centre, moving.velocity,
                                                               radiusAt(age) + moving.radius, growthAt(age), length);
        if (t) return start + *t;
        move(moving, length);
        // A stretch that ran to the phase's end starts the next phase exactly there.
        age = length == untilPhase ? phaseEnd : age + length;
        start += length;
    }
    return std::nullopt;
}

std::vector<Bubble> layOut(gamecore::Random& rng, int level)
{
    std::vector<Bubble> bubbles(static_cast<std::size_t>(bubbleCount(level)));
    for (Bubble& b : bubbles) {
        b.radius = gamecore::randomReal(rng, minBubbleRadius, maxBubbleRadius);
        b.position = {gamecore::randomReal(rng, lowX(b), highX(b)), gamecore::randomReal(rng, lowY(b), highY(b))};
        const double speed = gamecore::randomReal(rng, minBubbleSpeed, maxBubbleSpeed);
        const double heading = gamecore::randomReal(rng, 0, 2 * std::numbers::pi);
        b.velocity = {speed * std::cos(heading), speed * std::sin(heading)};
        b.color = gamecore::hsvColor(gamecore::randomReal(rng, 180, 340), 0.5, 0.95);
    }
    return bubbles;
}

}  // namespace fizzarn
