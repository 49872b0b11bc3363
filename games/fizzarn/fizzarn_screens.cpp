// Renders Fizzarn's title, a chain in play, the pause and the game-over screens to PNG files, so
// that a person can look at them: fizzarn_screens [output folder]. The same seed and pilot give
// the same pictures every time.
#include <cstdio>

#include "framework/best_score.h"
#include "framework/screen_capture.h"
#include "games/fizzarn/fizzarn_game.h"
#include "games/fizzarn/fizzarn_pilot.h"
#include "platform/window.h"

namespace {

using namespace fizzarn;

constexpr std::uint32_t seed = 3;
constexpr double frameTime = 1.0 / 60;
constexpr int storedBest = 400;

void settle(Fizzarn& game, int frames)
{
    for (int frame = 0; frame < frames; ++frame) game.update(frameTime);
}

// Aims at the most crowded bubble and sets the blast off there with a click.
void blastAtTheBusiestSpot(Fizzarn& game)
{
    const Vec2 at = busiestSpot(game);
    game.onClick(static_cast<int>(at.x), static_cast<int>(at.y));
}

// Plays tries until level is reached, each blast at the busiest spot.
bool playTo(Fizzarn& game, int level)
{
    for (int frame = 0; frame < 100000 && game.state == FizzarnState::Playing; ++frame) {
        if (game.level >= level && game.phase == Phase::aiming) return true;
        if (game.phase == Phase::aiming) blastAtTheBusiestSpot(game);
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

    Fizzarn game(seed);
    settle(game, 40);
    capture.take(game, "fizzarn-title.png");

    // A few levels on, half a second into a chain.
    game.onKeyDown(platform::keys::space, false);
    game.onKeyDown(platform::keys::space, false);
    if (!playTo(game, 4)) {
        std::fprintf(stderr, "fizzarn_screens: the pilot lost the game\n");
        return 1;
    }
    settle(game, 30);
    blastAtTheBusiestSpot(game);
    settle(game, 40);
    capture.take(game, "fizzarn-play.png");

    game.onKeyDown('P', false);
    capture.take(game, "fizzarn-pause.png");

    // Every try from here set off in an empty corner: the tries run out.
    game.onKeyDown('P', false);
    while (game.state == FizzarnState::Playing) {
        if (game.phase == Phase::aiming) game.onClick(static_cast<int>(fieldLeft) + 1, static_cast<int>(fieldTop) + 1);
        game.update(frameTime);
    }
    capture.take(game, "fizzarn-over.png");
    return capture.exitCode();
}
