// Krollan's game object: construction and reset, input, and the frame step.
#include "games/krollan/krollan_game.h"

#include <algorithm>

#include "framework/best_score.h"
#include "framework/key_bindings.h"
#include "games/krollan/krollan_rules.h"
#include "platform/window.h"

namespace krollan {

// ---- construction and reset ----

Krollan::Krollan(std::uint32_t seed) : rng(seed), best(gamecore::loadBest()) {}

void Krollan::newGame()
{
    meteors.clear();
    shots.clear();
    bursts.clear();
    direction = startDirection;
    wave = 1;
    sent = 0;
    waveClock = -waveBannerTime;
    fireCooldown = 0;
    planetFlash = 0;
    shield = startShield;
    score = 0;
    newBest = false;
    fireQueued = false;
    state = State::playing;
}

// ---- input ----

void Krollan::onKeyDown(std::uint64_t key, bool repeat)
{
    // A held key is followed by its release, never by the desktop's repeat.
    if (repeat) return;
    static constexpr gamecore::KeyBinding<Krollan> bindings[] = {
        {platform::keys::space, &Krollan::pressSpace}, {platform::keys::enter, &Krollan::pressEnter},
        {platform::keys::escape, &Krollan::togglePause}, {'P', &Krollan::togglePause},
        {'R', &Krollan::restart},
    };
    if (key == platform::keys::left) leftHeld = true;
    if (key == platform::keys::right) rightHeld = true;
    gamecore::runKeyBinding(*this, bindings, key);
}

void Krollan::onKeyUp(std::uint64_t key)
{
    if (key == platform::keys::left) leftHeld = false;
    if (key == platform::keys::right) rightHeld = false;
    if (key == platform::keys::space) spaceFiring = false;
    if (key == platform::keys::enter) enterFiring = false;
}

void Krollan::onClick(int x, int y)
{
    switch (state) {
    case State::title:
    case State::gameOver:
        newGame();
        break;
    case State::playing:
        direction = directionTo(x, y, direction);
        pressFire();
        break;
    case State::paused:
        break;
    }
}

void Krollan::onMouseMove(int x, int y)
{
    if (state == State::playing) direction = directionTo(x, y, direction);
}

void Krollan::onDeactivate()
{
    if (state == State::playing) state = State::paused;
}

void Krollan::pressSpace() { startOrFire(spaceFiring); }
void Krollan::pressEnter() { startOrFire(enterFiring); }

// The press that starts a run does not fire: its key counts as a fire key from its next press.
void Krollan::startOrFire(bool& firing)
{
    switch (state) {
    case State::title:
    case State::gameOver:
        newGame();
        break;
    case State::playing:
        firing = true;
        pressFire();
        break;
    case State::paused:
        break;
    }
}

// A press fires at once when the turret has reloaded, and otherwise as soon as it has, so that
// no tap is lost; tapping faster than the fire period fires at the period.
void Krollan::pressFire()
{
    if (fireCooldown <= reloadSlack) {
        shots.push_back(shotFrom(direction));
        sounds.shot.play();
        fireCooldown = firePeriod;
    } else {
        fireQueued = true;
    }
}

void Krollan::togglePause()
{
    if (state == State::playing) {
        state = State::paused;
    } else if (state == State::paused) {
        state = State::playing;
    }
}

// An abandoned run's score is neither compared with the best nor saved.
void Krollan::restart()
{
    if (state != State::title) newGame();
}

// ---- the frame step ----

void Krollan::update(double dt)
{
    clock += dt;
    if (state == State::paused) return;
    for (Burst& burst : bursts) burst.age += dt;
    std::erase_if(bursts, [](const Burst& b) { return b.age >= burstLife; });
    planetFlash = std::max(0.0, planetFlash - dt);
    if (state != State::playing) return;
    aimAndFire(dt);
    waveClock += dt;
    sendMeteors();
    moveAndCollide(dt);
    dropLeavers();
    if (state == State::playing) endWaveIfCleared();
}

// Held fire keeps the period exactly: the reload that ran over into this frame counts towards
// the next shot.
void Krollan::aimAndFire(double dt)
{
    direction = turnTurret(direction, (rightHeld ? 1 : 0) - (leftHeld ? 1 : 0), dt);
    fireCooldown -= dt;
    if (fireCooldown <= reloadSlack && (spaceFiring || enterFiring || fireQueued)) {
        shots.push_back(shotFrom(direction));
        sounds.shot.play();
        fireCooldown += firePeriod;
        fireQueued = false;
    }
    fireCooldown = std::max(fireCooldown, 0.0);
}

void Krollan::sendMeteors()
{
    while (sent < waveSize(wave) && waveClock >= spawnTime(wave, sent)) {
        meteors.push_back(incomingMeteor(rng, incomingSize(rng)));
        ++sent;
    }
}

// Everything moves in straight lines until the next contact, which is settled before anything
// moves on: no step, however long, carries a shot through a meteor or a meteor into the planet.
// Every contact uses up a shot, or else a meteor and adds none, so the loop ends.
void Krollan::moveAndCollide(double dt)
{
    double left = dt;
    while (state == State::playing) {
        const std::optional<Contact> contact = firstContact(meteors, shots, left);
        if (!contact) break;
        for (Meteor& meteor : meteors) meteor.position = movedBy(meteor.position, meteor.velocity, contact->time);
        for (Shot& shot : shots) shot.position = movedBy(shot.position, shot.velocity, contact->time);
        left -= contact->time;
        if (contact->shot) {
            shotDown(contact->meteor, *contact->shot);
        } else {
            planetHit(contact->meteor);
        }
    }
    // The run that just ended keeps its last moment on screen.
    if (state != State::playing) return;
    for (Meteor& meteor : meteors) meteor.position = movedBy(meteor.position, meteor.velocity, left);
    for (Shot& shot : shots) shot.position = movedBy(shot.position, shot.velocity, left);
}

void Krollan::shotDown(std::size_t meteorIndex, std::size_t shotIndex)
{
    const Meteor meteor = meteors[meteorIndex];
    meteors.erase(meteors.begin() + static_cast<std::ptrdiff_t>(meteorIndex));
    shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(shotIndex));
    score += meteorPoints(meteor.size, wave);
    sounds.breakUpOf(meteor.size).play();
    bursts.push_back({meteor.position, kindOf(meteor.size).radius, 0});
    if (const auto halves = splitMeteor(meteor)) {
        meteors.push_back(halves->first);
        meteors.push_back(halves->second);
    }
}

void Krollan::planetHit(std::size_t meteorIndex)
{
    const Meteor meteor = meteors[meteorIndex];
    meteors.erase(meteors.begin() + static_cast<std::ptrdiff_t>(meteorIndex));
    bursts.push_back({meteor.position, kindOf(meteor.size).radius, 0});
    planetFlash = planetFlashTime;
    sounds.planetHit.play();
    shield = std::max(0, shield - kindOf(meteor.size).shieldCost);
    if (shield == 0) endRun();
}

void Krollan::dropLeavers()
{
    std::erase_if(shots, [](const Shot& s) { return leftTheCanvas(s.position, s.velocity, shotRadius); });
    std::erase_if(meteors, [](const Meteor& m) { return leftTheCanvas(m.position, m.velocity, kindOf(m.size).radius); });
}

void Krollan::endWaveIfCleared()
{
    if (sent < waveSize(wave) || !meteors.empty()) return;
    ++wave;
    sent = 0;
    waveClock = -waveBannerTime;
    shield += waveShieldBonus;
    sounds.waveCleared.play();
}

void Krollan::endRun()
{
    state = State::gameOver;
    fireQueued = false;
    sounds.gameOver.play();
    if (score > best) {
        best = score;
        newBest = true;
        gamecore::saveBest(score);
    }
}

}  // namespace krollan
