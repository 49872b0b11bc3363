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

    // Two floors walked straight to their exits, then part of the way across the third, where
    // three ghosts haunt the maze and what was lit on the way stays faintly visible.
    game.onKeyDown(platform::keys::enter, false);
    walkTo(game, game.exit, 100000);
    walkTo(game, game.exit, 100000);
    walkTo(game, {12, 8}, 100000);
    settle(game, 1);
    capture.take(game, "mirkolt-play.png");

    game.onKeyDown('P', false);
    capture.take(game, "mirkolt-pause.png");

    // Standing still until the lantern goes out.
    game.onKeyDown('P', false);
    settle(game, 60 * 120);
    capture.take(game, "mirkolt-over.png");
    return capture.exitCode();
}
