// Renders Mirkolt's title, a floor in play, the pause and the game-over screen to PNG files, so
// that a person can look at them: mirkolt_screens [output folder]. The same seed and script give
// the same pictures every time.
#include <cstdint>

#include "framework/screen_capture.h"
#include "games/mirkolt/mirkolt.h"
#include "platform/window.h"

namespace {

using namespace mirkolt;

constexpr std::uint32_t seed = 31;
constexpr double frameTime = 1.0 / 60;

constexpr std::uint64_t keyOf(Direction d) { return platform::keys::left + static_cast<std::uint64_t>(d); }

// A player who knows the maze: while standing, taps the key of the next step of the shortest
// walk to goal; stops after frames frames, at the goal, or when the run ends.
void walkTo(Mirkolt& game, Cell goal, int frames)
{
    const int floorBefore = game.floor;
    for (int frame = 0; frame < frames && game.state == LanternState::Playing && game.floor == floorBefore; ++frame) {
        if (!game.player.heading) {
            if (game.player.cell == goal) return;
            const auto walk = shortestWalk(game.maze, game.player.cell, goal, [](Cell) { return true; });
            if (walk.empty()) return;
            game.onKeyDown(keyOf(walk.front()), false);
            game.onKeyUp(keyOf(walk.front()));
        }
        game.update(frameTime);
    }
}

// Picks up the floor's flasks, the nearest first, then takes the exit.
void clearFloor(Mirkolt& game)
{
    while (!game.flasks.empty() && game.state == LanternState::Playing) {
        const auto length = [&](Cell c) {
            return shortestWalk(game.maze, game.player.cell, c, [](Cell) { return true; }).size();
        };
        Cell nearest = game.flasks.front();
        for (const Cell c : game.flasks) {
            if (length(c) < length(nearest)) nearest = c;
        }
        walkTo(game, nearest, 100000);
    }
    walkTo(game, game.exit, 100000);
}

// True once a ghost floats in the lantern's light.
bool ghostInLight(const Mirkolt& game)
{
    for (const Ghost& ghost : game.ghosts) {
        if (distance(ghost.at, game.playerPosition()) < lightRadius(game.oil) - 20) return true;
    }
    return false;
}

void settle(Mirkolt& game, int frames)
{
    for (int frame = 0; frame < frames; ++frame) game.update(frameTime);
}

}  // namespace

int main(int argc, char** argv)
{
    // The game over below sets a new best, which goes to the capture's scratch data folder.
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();

    Mirkolt game(seed);
    capture.take(game, "mirkolt-title.png");

    // The first floor cleared of its flasks, then on across the second, where three ghosts haunt
    // the maze and what was lit on the way stays faintly visible, until one comes into the light.
    game.onKeyDown(platform::keys::enter, false);
    clearFloor(game);
    for (int frame = 0; frame < 100000 && !ghostInLight(game) && game.state == LanternState::Playing; ++frame) {
        walkTo(game, game.exit, 1);
    }
    capture.take(game, "mirkolt-play.png");

    game.onKeyDown('P', false);
    capture.take(game, "mirkolt-pause.png");

    // Standing still until the lantern goes out.
    game.onKeyDown('P', false);
    settle(game, 60 * 120);
    capture.take(game, "mirkolt-over.png");
    return capture.exitCode();
}
