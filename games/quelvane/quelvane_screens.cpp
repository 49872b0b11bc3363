// Renders Quelvane's title, a run in play, the pause and the game-over screens to PNG files, so
// that a person can look at them: quelvane_screens [output folder]. The same seed and pilot
// give the same pictures every time.
#include <cstdio>

#include "framework/best_score.h"
#include "framework/screen_capture.h"
#include "games/quelvane/quelvane_game.h"
#include "games/quelvane/quelvane_pilot.h"
#include "platform/window.h"

namespace {

using namespace quelvane;

constexpr std::uint32_t seed = 11;
constexpr double frameTime = 1.0 / 60;
constexpr int storedBest = 60;

void settle(Quelvane& game, int frames)
{
    for (int frame = 0; frame < frames; ++frame) game.update(frameTime);
}

// Throws whenever the throw would reach a new planet, until planets have been reached.
bool playUntil(Quelvane& game, int planets)
{
    for (int frame = 0; frame < 100000 && game.state == QuelvaneState::Playing; ++frame) {
        if (game.reached >= planets) return true;
        if (game.ship.orbiting && game.ship.held > 0.3 && throwReachesNewPlanet(game)) {
            game.onKeyDown(platform::keys::space, false);
        }
        game.update(frameTime);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();
    gamecore::saveBest(storedBest);

    Quelvane game(seed);
    settle(game, 50);
    capture.take(game, "quelvane-title.png");

    // A dozen planets on, part of the way round the next one, its ring fading.
    game.onKeyDown(platform::keys::space, false);
    if (!playUntil(game, 12)) {
        std::fprintf(stderr, "quelvane_screens: the pilot lost the run\n");
        return 1;
    }
    settle(game, 100);
    capture.take(game, "quelvane-play.png");

    game.onKeyDown('P', false);
    capture.take(game, "quelvane-pause.png");

    // Let go at once: the ship flies off, and the run ends with a new best.
    game.onKeyDown('P', false);
    game.onKeyDown(platform::keys::space, false);
    while (game.state == QuelvaneState::Playing) game.update(frameTime);
    settle(game, 10);
    capture.take(game, "quelvane-over.png");
    return capture.exitCode();
}
