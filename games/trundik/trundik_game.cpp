// Trundik's game object: construction, the keys by where they come from, and the frame step.
#include "games/trundik/trundik_game.h"

#include <algorithm>
#include <optional>

#include "games/trundik/trundik_arena.h"

namespace trundik {

namespace {

namespace keys = platform::keys;

// The bits of a slot's held controls.
constexpr std::uint8_t forwardBit = 1;
constexpr std::uint8_t backBit = 2;
constexpr std::uint8_t leftBit = 4;
constexpr std::uint8_t rightBit = 8;

// What a key does for the slot it belongs to: one of the bits above while held, or firing.
struct SlotKey {
    InputSlot slot;
    std::uint8_t bit = 0;  // 0: the fire key
};

// The keys of a slot's four controls and its fire key.
struct SlotKeys {
    std::uint64_t forward, back, left, right, fire;
};
constexpr SlotKeys letterKeys{'W', 'S', 'A', 'D', keys::space};
// A gamepad's D-pad and stick come as the arrows and its A button as Enter.
constexpr SlotKeys arrowKeys{keys::up, keys::down, keys::left, keys::right, keys::enter};

std::optional<SlotKey> matchKeys(const SlotKeys& set, InputSlot slot, std::uint64_t key)
{
    if (key == set.forward) return SlotKey{slot, forwardBit};
    if (key == set.back) return SlotKey{slot, backBit};
    if (key == set.left) return SlotKey{slot, leftBit};
    if (key == set.right) return SlotKey{slot, rightBit};
    if (key == set.fire) return SlotKey{slot, 0};
    return std::nullopt;
}

// Pads past the second drive nobody.
std::optional<SlotKey> slotKey(platform::KeySource source, std::uint64_t key)
{
    if (source.isKeyboard()) {
        if (auto letters = matchKeys(letterKeys, InputSlot::keyboardLetters, key)) return letters;
        return matchKeys(arrowKeys, InputSlot::keyboardArrows, key);
    }
    if (source == platform::KeySource::pad(1)) return matchKeys(arrowKeys, InputSlot::pad1, key);
    if (source == platform::KeySource::pad(2)) return matchKeys(arrowKeys, InputSlot::pad2, key);
    return std::nullopt;
}

constexpr std::size_t slotIndex(InputSlot slot) { return static_cast<std::size_t>(slot); }

// The mode boxes on the title, for a click: centred on the canvas below the banner.
constexpr int modeBoxTop = 400;
constexpr int modeBoxBottom = 440;
constexpr int modeBoxWidth = 120;
constexpr int modeBoxGap = 20;

}  // namespace

const char* tankName(Mode mode, int index)
{
    if (index == 0) return "P1";
    return mode == Mode::onePlayer ? "CPU" : "P2";
}

platform::Rect modeBox(Mode mode)
{
    const int left = mode == Mode::onePlayer ? canvasWidth / 2 - modeBoxGap / 2 - modeBoxWidth
                                             : canvasWidth / 2 + modeBoxGap / 2;
    return {left, modeBoxTop, left + modeBoxWidth, modeBoxBottom};
}

Trundik::Trundik(std::uint32_t seed) : rng(seed)
{
    tanks = {startingTank(0), startingTank(1)};
}

// ---- Construction and reset ----

void Trundik::startMatch()
{
    phase = Phase::playing;
    tanks[0].points = 0;
    tanks[1].points = 0;
    roundsPlayed = 0;
    startRound();
}

// The tanks keep their points and the held keys their effect; everything else of the round
// before goes.
void Trundik::startRound()
{
    layout = static_cast<int>(rng() % layoutCount);
    for (int i = 0; i < 2; ++i) {
        const int points = tanks[static_cast<std::size_t>(i)].points;
        tanks[static_cast<std::size_t>(i)] = startingTank(i);
        tanks[static_cast<std::size_t>(i)].points = points;
    }
    shells.clear();
    roundOverFor = 0;
    hitTank = -1;
    computer.reset();
}

void Trundik::togglePause()
{
    if (phase == Phase::playing) {
        phase = Phase::paused;
    } else if (phase == Phase::paused) {
        phase = Phase::playing;
    }
}

void Trundik::toTitle()
{
    phase = Phase::title;
    shells.clear();
}

std::span<const Box> Trundik::walls() const { return arenaWalls(layout); }

int Trundik::shellsOf(int index) const
{
    return static_cast<int>(std::count_if(shells.begin(), shells.end(), [&](const Shell& s) { return s.owner == index; }));
}

// ---- Input ----

void Trundik::onKeyDown(std::uint64_t key, bool repeat) { onKeyDownFrom(platform::KeySource::keyboard(), key, repeat); }

// Held controls are recorded in every phase, so that a key held down as a round starts drives
// at once; they follow the key-downs and key-ups only, never the repeats.
void Trundik::onKeyDownFrom(platform::KeySource source, std::uint64_t key, bool repeat)
{
    const std::optional<SlotKey> control = slotKey(source, key);
    if (control && control->bit != 0) held[slotIndex(control->slot)] |= control->bit;
    if (repeat) return;

    if (key == 'P' || key == keys::escape) {
        if (phase == Phase::matchOver && key == keys::escape) {
            toTitle();
        } else {
            togglePause();
        }
        return;
    }
    if (key == 'R') {
        startMatch();
        return;
    }
    const bool startKey = key == keys::enter || key == keys::space;
    switch (phase) {
    case Phase::title:
        if (key == keys::left) mode = Mode::onePlayer;
        if (key == keys::right) mode = Mode::twoPlayers;
        if (startKey) startMatch();
        break;
    case Phase::playing:
        if (control && control->bit == 0) {
            const int tank = tankOfSlot(control->slot);
            if (tank >= 0 && roundOverFor <= 0) fire(tank);
        }
        break;
    case Phase::matchOver:
        if (startKey && matchOverFor >= matchOverHold) startMatch();
        break;
    case Phase::paused:
        break;
    }
}

void Trundik::onKeyUpFrom(platform::KeySource source, std::uint64_t key)
{
    if (const std::optional<SlotKey> control = slotKey(source, key)) {
        held[slotIndex(control->slot)] &= static_cast<std::uint8_t>(~control->bit);
    }
}

void Trundik::onClick(int x, int y)
{
    if (phase == Phase::title) {
        for (const Mode choice : {Mode::onePlayer, Mode::twoPlayers}) {
            if (modeBox(choice).contains(x, y)) {
                mode = choice;
                startMatch();
            }
        }
    } else if (phase == Phase::matchOver && matchOverFor >= matchOverHold) {
        startMatch();
    }
}

void Trundik::onDeactivate()
{
    if (phase == Phase::playing) phase = Phase::paused;
}

int Trundik::tankOfSlot(InputSlot slot) const
{
    if (mode == Mode::onePlayer) return 0;
    return slot == InputSlot::keyboardLetters || slot == InputSlot::pad1 ? 0 : 1;
}

Controls Trundik::heldControls(int index) const
{
    std::uint8_t bits = 0;
    for (int slot = 0; slot < inputSlotCount; ++slot) {
        if (tankOfSlot(static_cast<InputSlot>(slot)) == index) bits |= held[static_cast<std::size_t>(slot)];
    }
    return {(bits & forwardBit) != 0, (bits & backBit) != 0, (bits & leftBit) != 0, (bits & rightBit) != 0};
}

// ---- The frame step ----

void Trundik::update(double dt)
{
    clock += dt;
    if (phase == Phase::matchOver) matchOverFor += dt;
    if (phase != Phase::playing) return;
    if (roundOverFor > 0) {
        roundOverFor -= dt;
        if (roundOverFor > 0) return;
        if (tanks[0].points >= winningPoints || tanks[1].points >= winningPoints) {
            phase = Phase::matchOver;
            matchOverFor = 0;
            sounds.matchWon.play();
        } else {
            startRound();
        }
        return;
    }
    driveTanks(dt);
    flyShells(dt);
}

void Trundik::driveTanks(double dt)
{
    tanks[0].controls = heldControls(0);
    bool cpuFires = false;
    if (mode == Mode::onePlayer) {
        cpuFires = computer.think(dt, tanks, 1, walls(), shellsOf(1), roundsPlayed);
    } else {
        tanks[1].controls = heldControls(1);
    }
    driveTank(tanks[0], dt, walls(), hullOf(tanks[1].centre));
    driveTank(tanks[1], dt, walls(), hullOf(tanks[0].centre));
    if (cpuFires) fire(1);
}

void Trundik::fire(int index)
{
    if (shellsOf(index) >= maxShellsPerTank) return;
    shells.push_back(launchShell(tanks[static_cast<std::size_t>(index)], index));
    sounds.fire.play();
    const Flight flight = fly(shells.back(), muzzleSeconds);
    if (flight == Flight::hitTank0 || flight == Flight::hitTank1) {
        shells.pop_back();
        tankHit(flight == Flight::hitTank0 ? 0 : 1);
    }
}

// The first hit of a frame decides the round; shells still in the air stay where they are
// until the next one starts.
// A shell that bounces more than once in a frame still ticks once: the ticks would be one sound.
Flight Trundik::fly(Shell& shell, double seconds)
{
    const std::array<Box, 2> hulls{hullOf(tanks[0].centre), hullOf(tanks[1].centre)};
    const int bounces = shell.bounces;
    const Flight flight = flyShell(shell, seconds, walls(), hulls);
    if (shell.bounces > bounces) sounds.bounce.play();
    return flight;
}

void Trundik::flyShells(double dt)
{
    for (std::size_t i = 0; i < shells.size() && roundOverFor <= 0;) {
        const Flight flight = fly(shells[i], dt);
        if (flight == Flight::flying) {
            ++i;
            continue;
        }
        shells.erase(shells.begin() + static_cast<std::ptrdiff_t>(i));
        if (flight == Flight::hitTank0) tankHit(0);
        if (flight == Flight::hitTank1) tankHit(1);
    }
}

void Trundik::tankHit(int index)
{
    if (roundOverFor > 0) return;
    ++tanks[static_cast<std::size_t>(1 - index)].points;
    ++roundsPlayed;
    hitTank = index;
    roundOverFor = roundPause;
    sounds.hit.play();
}

}  // namespace trundik
