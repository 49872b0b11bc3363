// Zentrop's rules: construction and reset, input, and the frame step with its course and crashes.
#pragma once

#include <algorithm>
#include <cmath>

#include "framework/best_score.h"
#include "framework/key_bindings.h"
#include "framework/random.h"
#include "games/zentrop/zentrop.h"
#include "platform/window.h"

namespace {

using gamecore::randomReal;

// ---- construction and reset ----

Zentrop::Zentrop(std::uint32_t seed) : rng(seed), best(gamecore::loadBest())
{
    // These draws come from the generator that later lays out the course, so changing starCount or
    // the draws per star changes the spikes a seed gives.
    stars.reserve(starCount);
    for (int i = 0; i < starCount; ++i) {
        Star star;
        star.x = randomReal(rng, 0, canvasWidth);
        star.y = randomReal(rng, 0, canvasHeight);
        star.depth = randomReal(rng, 0.1, 1);
        stars.push_back(star);
    }
}

// The generator carries on rather than being reseeded, so a seed fixes the sequence of runs in a
// session, not one course repeated at each restart.
void Zentrop::startRun()
{
    spikes.clear();
    coins.clear();
    particles.clear();
    trail.clear();
    gravityDir = +1;
    velocityY = 0;
    playerY = restOnFloorY;
    speed = startSpeed;
    spawnCountdown = firstSpikeDistance;
    tilt = 0;
    onGround = true;
    // spawnSpike switches sides with a chance of 0.7, so the first spike usually stands on the
    // floor, where the square starts.
    lastSpikeOnCeiling = true;
    distance = 0;
    coinCount = 0;
    newBest = false;
    state = RunState::Playing;
}

// ---- input ----

void Zentrop::onKeyDown(std::uint64_t key, bool repeat)
{
    // Holding a key flips once: only the first key-down of a press counts.
    if (repeat) return;
    static constexpr gamecore::KeyBinding<Zentrop> bindings[] = {
        {platform::keys::enter, &Zentrop::pressAction}, {platform::keys::space, &Zentrop::pressAction},
        {platform::keys::up, &Zentrop::pressAction},    {platform::keys::down, &Zentrop::pressAction},
        {platform::keys::escape, &Zentrop::togglePause}, {'P', &Zentrop::togglePause},
        {'R', &Zentrop::restart},
    };
    gamecore::runKeyBinding(*this, bindings, key);
}

void Zentrop::onClick(int, int) { pressAction(); }

// One way, unlike togglePause: a game already paused stays paused, and the title and crash screens
// are left alone.
void Zentrop::onDeactivate()
{
    if (state == RunState::Playing) state = RunState::Paused;
}

void Zentrop::pressAction()
{
    switch (state) {
    case RunState::Title:
        startRun();
        break;
    case RunState::Playing:
        // Gravity never turns in mid-air; a press there waits a moment for the landing.
        if (onGround) {
            flip();
        } else {
            // Seconds the request stays alive: update counts it down, and movePlayer spends it if
            // the square lands in time.
            flipRequest = flipBuffer;
        }
        break;
    case RunState::Paused:
        break;
    case RunState::Crashed:
        // Not queued: a press meant for the run that just ended must not start the next one.
        if (clock > crashTime + restartDelay) startRun();
        break;
    }
}

void Zentrop::togglePause()
{
    if (state == RunState::Playing) {
        state = RunState::Paused;
    } else if (state == RunState::Paused) {
        state = RunState::Playing;
    }
}

// Works in mid-run, from the pause and straight after a crash, without the restartDelay that
// pressAction waits for.
void Zentrop::restart()
{
    if (state != RunState::Title) startRun();
}

void Zentrop::flip()
{
    gravityDir = -gravityDir;
    // Cleared here so that a second press before the next update is buffered instead of turning
    // gravity straight back.
    onGround = false;
    flipRequest = 0;
    velocityY = flipSpeed * gravityDir;
    sounds.flip.play();
}

// ---- the frame step ----

void Zentrop::update(double dt)
{
    if (state == RunState::Paused) return;
    // Runs on the title and after a crash too, which is what lets restartDelay pass; a pause stops
    // it.
    clock += dt;
    const double background = backgroundSpeed();
    driftStars(background, dt);
    scrollPhase = std::fmod(scrollPhase + background * dt, trackMarkPeriod);
    moveParticles(dt);
    if (state != RunState::Playing) return;

    speed = std::min(maxSpeed, speed + speedGain * dt);
    distance += speed * dt;
    // Counted down before movePlayer, so a request must have time left after this frame's step to
    // fire on landing.
    flipRequest = std::max(0.0, flipRequest - dt);
    // Assumed airborne until land() finds the surface again; a resting square is pulled back onto
    // it by gravity each frame.
    onGround = false;
    movePlayer(dt);
    easeTilt(dt);
    recordTrail();
    scrollCourse(dt);
    countDownToSpawn(dt);
    for (const Spike& spike : spikes) {
        if (hitsSpike(spike)) {
            // The crash wins over any coin touched in the same frame.
            crash();
            return;
        }
    }
    collectCoins();
}

double Zentrop::backgroundSpeed() const
{
    switch (state) {
    case RunState::Playing:
        return speed;
    case RunState::Title:
        return titleScrollSpeed;
    case RunState::Paused:
    case RunState::Crashed:
        break;
    }
    return 0;
}

void Zentrop::driftStars(double backgroundSpeed, double dt)
{
    for (Star& star : stars) {
        star.x -= backgroundSpeed * star.depth * starParallax * dt;
        if (star.x < 0) {
            // Adding the width keeps the overshoot: a star at -3 reappears 3 pixels inside the
            // right edge.
            star.x += canvasWidth;
            star.y = randomReal(rng, 0, canvasHeight);
        }
    }
}

void Zentrop::moveParticles(double dt)
{
    for (Particle& p : particles) {
        p.life -= dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        // Sparks fall towards the bottom of the window whatever the square's gravity.
        p.vy += particleGravity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.life <= 0; });
}

void Zentrop::movePlayer(double dt)
{
    velocityY += gravityDir * gravity * dt;
    playerY += velocityY * dt;
    // land() must come first: it zeroes the velocity, which flip() then sets for the take-off.
    // After a buffered flip the frame ends with onGround false.
    if (land() && flipRequest > 0) flip();
}

// Only the surface that gravity points to is tested. Just after a flip the square still touches
// the one it is leaving, and testing that too would hold it there.
bool Zentrop::land()
{
    if (gravityDir > 0 && playerY + playerSize >= floorSurface) {
        playerY = restOnFloorY;
    } else if (gravityDir < 0 && playerY <= ceilingSurface) {
        playerY = restOnCeilingY;
    } else {
        return false;
    }
    velocityY = 0;
    onGround = true;
    return true;
}

void Zentrop::easeTilt(double dt)
{
    const double target = gravityDir > 0 ? 0 : pi;
    // Covers a share of the remaining angle: a product of 0.2 closes a fifth of it. The cap at 1
    // makes a long frame end on the target instead of swinging past it.
    tilt += (target - tilt) * std::min(1.0, tiltRate * dt);
}

void Zentrop::recordTrail()
{
    trail.push_front({playerCentreX, playerY + playerSize / 2});
    if (trail.size() > trailLength) trail.pop_back();
}

void Zentrop::scrollCourse(double dt)
{
    for (Spike& spike : spikes) spike.x -= speed * dt;
    for (Coin& coin : coins) coin.x -= speed * dt;
    std::erase_if(spikes, [](const Spike& s) { return s.x + s.width < removalX; });
    // Coins taken last frame go here, before collectCoins runs again; it does not check the flag
    // itself, so a later erase would count them twice.
    std::erase_if(coins, [](const Coin& c) { return c.x < removalX || c.taken; });
}

void Zentrop::countDownToSpawn(double dt)
{
    // Counted in pixels of course, not seconds, so spacing keeps to the scroll whatever the speed.
    spawnCountdown -= speed * dt;
    if (spawnCountdown <= 0) spawnSpike();
}

void Zentrop::spawnSpike()
{
    // The draws keep this order, so a seed replays the same course.
    if (randomReal(rng, 0, 1) < 0.7) lastSpikeOnCeiling = !lastSpikeOnCeiling;
    const bool wide = randomReal(rng, 0, 1) < 0.2;
    const double width = wide ? randomReal(rng, 120, 220) : randomReal(rng, 28, 80);
    const double height = randomReal(rng, 50, 130);
    spikes.push_back({spawnX, width, height, lastSpikeOnCeiling});

    if (randomReal(rng, 0, 1) < 0.45) {
        // Across from the spike, on the line of a square's centre resting on the other surface.
        const double y = lastSpikeOnCeiling ? restOnFloorY + playerSize / 2 : restOnCeilingY + playerSize / 2;
        // The offsets are -1, 0 and +1 spacings around the spike's middle: a spike 60 wide puts
        // the second coin at spawnX + 30.
        for (int i = 0; i < 3; ++i) coins.push_back({spawnX + width * 0.5 + (i - 1) * coinSpacing, y, false});
    }
    // The width is added because the count starts at the spike's left edge. At speed 400 the clear
    // gap after its right edge is 280 to 500 pixels; the part that grows with speed keeps about
    // 0.55 seconds of reaction time.
    spawnCountdown = randomReal(rng, 0.55 * speed + 60, 0.55 * speed + 280) + width;
}

// The spike counts as a full rectangle, while the square is shrunk by hitInset on each side, so a
// slight overlap at the edges is forgiven.
bool Zentrop::hitsSpike(const Spike& spike) const
{
    const double top = spike.onCeiling ? ceilingSurface : floorSurface - spike.height;
    const double bottom = spike.onCeiling ? ceilingSurface + spike.height : floorSurface;
    // Strict on every side: boxes that only share an edge do not touch.
    return spike.x < playerX + playerSize - hitInset && spike.x + spike.width > playerX + hitInset &&
           playerY + playerSize - hitInset > top && playerY + hitInset < bottom;
}

void Zentrop::crash()
{
    crashTime = clock;
    state = RunState::Crashed;
    const double centreY = playerY + playerSize / 2;
    for (int i = 0; i < crashParticleCount; ++i) {
        const double angle = randomReal(rng, 0, 2 * pi);
        const double launch = randomReal(rng, 80, 420);
        const double life = randomReal(rng, 0.4, 1);
        const Color color = i % 2 == 1 ? crashSparkOdd : crashSparkEven;
        particles.push_back({playerCentreX, centreY, std::cos(angle) * launch, std::sin(angle) * launch, life, color});
    }
    sounds.crash.play();
    // Distance and coins stop changing once the state is Crashed, so this score is final.
    // Equalling the best is not a new best.
    const int score = runScore();
    if (score > best) {
        newBest = true;
        best = score;
        gamecore::saveBest(best);
        sounds.newBest.play();
    }
}

void Zentrop::collectCoins()
{
    const double centreY = playerY + playerSize / 2;
    for (Coin& coin : coins) {
        if (std::hypot(coin.x - playerCentreX, coin.y - centreY) < coinReach) {
            coin.taken = true;
            ++coinCount;
            burstCoin(coin);
            sounds.coin.play();
        }
    }
}

void Zentrop::burstCoin(const Coin& coin)
{
    for (int i = 0; i < coinBurstCount; ++i) {
        // Fixed steps of 45 degrees, with no random draw, so picking up a coin does not alter the
        // course that follows.
        const double angle = i * pi * 0.25;
        particles.push_back({coin.x, coin.y, std::cos(angle) * coinBurstSpeed, std::sin(angle) * coinBurstSpeed,
                             coinBurstLife, coinSparkColor});
    }
}

// Rounds to the nearest metre, halves upwards: 2.5 metres of course count as 3.
int Zentrop::metres() const { return static_cast<int>(std::lround(distance / pixelsPerMetre)); }

int Zentrop::runScore() const { return metres() + coinValue * coinCount; }

}  // namespace
