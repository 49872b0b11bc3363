// Trundik's game object: the title's choice of one or two players, the match of rounds, the
// keys of both players, and the frame step; its drawing is in trundik_drawing.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/game.h"
#include "framework/random.h"
#include "games/trundik/trundik.h"
#include "games/trundik/trundik_arena.h"
#include "games/trundik/trundik_cpu.h"
#include "games/trundik/trundik_sounds.h"
#include "platform/canvas.h"
#include "platform/window.h"

namespace trundik {

enum class Phase : std::int32_t { title, playing, paused, matchOver };
enum class Mode : std::int32_t { onePlayer, twoPlayers };

// Where held controls come from. The keyboard has two halves, and every gamepad is a whole
// one: W A S D and Space, or the first pad, drive the first tank; the arrows and Enter, or the
// second pad, the second. Against the computer every one of them drives the first.
enum class InputSlot : std::int32_t { keyboardLetters, keyboardArrows, pad1, pad2 };
constexpr int inputSlotCount = 4;

// The game object the program hands to runGame. Its state is public so that the tests and
// tools set up rounds and read them directly; the steps that keep it consistent are private.
class Trundik final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed). It never loads or stores a score.
    explicit Trundik(std::uint32_t seed = gamecore::randomSeed());

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    // Every key message comes through the two ...From calls; this one is for a caller that does
    // not know the source, and counts as the keyboard.
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onKeyDownFrom(platform::KeySource source, std::uint64_t key, bool repeat) override;
    void onKeyUpFrom(platform::KeySource source, std::uint64_t key) override;
    void onClick(int x, int y) override;
    void onDeactivate() override;

    // The walls of the round being played.
    std::span<const Box> walls() const;
    // The shells tank index has in flight.
    int shellsOf(int index) const;
    // The tank that won the match; only in matchOver.
    int winner() const { return tanks[0].points >= winningPoints ? 0 : 1; }

    gamecore::Random rng;
    Phase phase = Phase::title;
    Mode mode = Mode::onePlayer;  // chosen on the title, kept for the next matches
    std::array<Tank, 2> tanks;
    std::vector<Shell> shells;
    int layout = 0;
    int roundsPlayed = 0;      // rounds of this match already decided
    double roundOverFor = 0;   // > 0: a tank was hit and the next round starts when it runs out
    int hitTank = -1;          // the tank hit last, shown wrecked until the next round
    double matchOverFor = 0;   // s since the match ended
    double clock = 0;          // s since start-up; runs on while paused, for blinking
    Computer computer;
    std::array<std::uint8_t, inputSlotCount> held{};  // each slot's held controls, as bits
    TrundikSounds sounds;

private:
    // The tests reach the private steps through their fixture.
    friend class TrundikTest;

    void startMatch();
    void startRound();
    void togglePause();
    void toTitle();
    // Fires a shell from tank index, if it has fewer than maxShellsPerTank in flight.
    void fire(int index);
    // Flies shell (tracking its bounces for their sound) and says what became of it.
    Flight fly(Shell& shell, double seconds);
    // A shell hit tank index: the other one scores and the round ends.
    void tankHit(int index);

    // The held controls of tank index, from the slots that drive it.
    Controls heldControls(int index) const;
    // The tank a slot drives in the current mode, or -1.
    int tankOfSlot(InputSlot slot) const;

    // The parts of the frame step, in the order update calls them.
    void driveTanks(double dt);
    void flyShells(double dt);

    // The parts of the frame, in the order draw paints them (trundik_drawing.cpp).
    void drawArena(platform::Canvas& dc) const;
    void drawTanksAndShells(platform::Canvas& dc) const;
    void drawHud(platform::Canvas& dc) const;
    void drawPanel(platform::Canvas& dc) const;
};

// The name shown for tank index in mode: P1, P2, or CPU for the computer's.
const char* tankName(Mode mode, int index);

// Where the title shows mode's choice: drawn there, and a click in it starts a match in it.
platform::Rect modeBox(Mode mode);

}  // namespace trundik
