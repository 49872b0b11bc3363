// Renders Trundik's title, a round in play, the pause and the end of a match to PNG files, so
// that a person can look at them: trundik_screens [output folder]. The same seed and script give
// the same pictures every time.
#include "framework/screen_capture.h"
#include "games/trundik/trundik.h"
#include "games/trundik/trundik_arena.h"
#include "games/trundik/trundik_game.h"

namespace {

using namespace trundik;

constexpr std::uint32_t seed = 31;
constexpr double frameTime = 1.0 / 60;
namespace keys = platform::keys;

void play(Trundik& game, double seconds)
{
    for (double t = 0; t < seconds; t += frameTime) game.update(frameTime);
}

void hold(Trundik& game, std::uint64_t key) { game.onKeyDown(key, false); }
void letGo(Trundik& game, std::uint64_t key) { game.onKeyUpFrom(platform::KeySource::keyboard(), key); }

}  // namespace

int main(int argc, char** argv)
{
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();

    Trundik game(seed);
    play(game, 0.5);
    capture.take(game, "trundik-title.png");

    // Two players: each turns a little and fires a volley, then drives on while the shells
    // bounce about the arena.
    hold(game, keys::right);
    letGo(game, keys::right);
    hold(game, keys::enter);
    letGo(game, keys::enter);
    hold(game, 'D');
    hold(game, keys::left);
    play(game, 0.12);
    letGo(game, 'D');
    letGo(game, keys::left);
    for (int shot = 0; shot < maxShellsPerTank; ++shot) {
        hold(game, keys::space);
        hold(game, keys::enter);
        play(game, 0.2);
    }
    hold(game, 'W');
    hold(game, keys::up);
    play(game, 0.5);
    capture.take(game, "trundik-play.png");

    hold(game, 'P');
    capture.take(game, "trundik-pause.png");
    hold(game, 'P');

    // Late in the match the second tank's shell comes back off a wall into the first one.
    letGo(game, 'W');
    letGo(game, keys::up);
    game.shells.clear();
    game.layout = 0;
    game.tanks[0].centre = {150, 315};
    game.tanks[1].centre = {650, 315};
    game.tanks[0].points = 3;
    game.tanks[1].points = 4;
    game.roundsPlayed = 7;
    Shell shell;
    shell.position = {110, 315};
    shell.velocity = {shellSpeed, 0};
    shell.owner = 1;
    shell.bounces = 1;
    game.shells.push_back(shell);
    while (game.phase == Phase::playing) play(game, frameTime);
    play(game, 0.5);
    capture.take(game, "trundik-over.png");
    return capture.exitCode();
}
