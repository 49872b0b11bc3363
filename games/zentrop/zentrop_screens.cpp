// Renders Zentrop's title, a run in progress, the pause and the crash screens to PNG files, so
// that a person can look at them: zentrop_screens [output folder]. The same seed and script
// give the same pictures every time.
#include <algorithm>
#include <string>

#include "framework/screen_capture.h"
#include "games/zentrop/zentrop_game.h"

namespace {

constexpr std::uint32_t seed = 17;
constexpr double frameTime = 1.0 / 60;

// A simple pilot: flips when a spike on the square's own side is about to reach it.
bool spikeAhead(const Zentrop& game)
{
    const bool onCeiling = game.gravityDir < 0;
    for (const Spike& spike : game.spikes) {
        const double gap = spike.x - (playerX + playerSize);
        if (spike.onCeiling == onCeiling && gap > 0 && gap < game.speed * 0.3) return true;
    }
    return false;
}

// Plays until the screen holds a lively moment well into the run: a full trail behind a square
// in flight, several spikes and a row of coins ahead.
void playToABusyMoment(Zentrop& game)
{
    game.onKeyDown(platform::keys::space, false);
    for (int frame = 0; frame < 100000; ++frame) {
        if (game.state == RunState::Crashed) game.onKeyDown('R', false);
        if (game.onGround && spikeAhead(game)) game.pressAction();
        game.update(frameTime);
        const auto onScreen = [](double x) { return x > 250 && x < 720; };
        const auto spikesInView = std::count_if(game.spikes.begin(), game.spikes.end(),
                                                [](const Spike& s) { return s.x > 200 && s.x + s.width < 780; });
        const bool busy = game.state == RunState::Playing && game.distance > 3000 && spikesInView >= 2 &&
                          game.coins.size() == 3 && onScreen(game.coins[0].x) && onScreen(game.coins[2].x) &&
                          game.trail.size() == trailLength && !game.onGround;
        if (busy) return;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The crash below sets a new best, which goes to the capture's scratch data folder.
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();

    Zentrop game(seed);
    for (int frame = 0; frame < 90; ++frame) game.update(frameTime);
    capture.take(game, "zentrop-title.png");

    playToABusyMoment(game);
    capture.take(game, "zentrop-run.png");

    game.onDeactivate();
    capture.take(game, "zentrop-pause.png");

    // Let go of the button until a spike ends the run, then let the sparks fly a moment.
    game.onKeyDown('P', false);
    while (game.state == RunState::Playing) game.update(frameTime);
    for (int frame = 0; frame < 12; ++frame) game.update(frameTime);
    capture.take(game, "zentrop-crash.png");
    return capture.exitCode();
}
