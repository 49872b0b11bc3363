// Renders Brimbo's title, a game in play, the pause and the game-over screens to PNG files, so
// that a person can look at them: brimbo_screens [output folder]. A pilot plays with the keys
// a player has; the same seed gives the same pictures every time.
#include <cstdio>
#include <cstdlib>

#include "framework/best_score.h"
#include "framework/screen_capture.h"
#include "games/brimbo/brimbo.h"
#include "games/brimbo/brimbo_pilot.h"
#include "platform/window.h"

namespace {

using namespace brimbo;

constexpr std::uint32_t seed = 31;
constexpr int storedBest = 12400;
constexpr double frameTime = 1.0 / 60;

void tap(Brimbo& game, std::uint64_t key)
{
    game.onKeyDown(key, false);
    game.update(frameTime);
    game.onKeyUp(key);
    game.update(frameTime);
}

// Turns, moves and drops the piece in play where the pilot likes it best.
void placePiece(Brimbo& game)
{
    const Plan plan = bestPlan(game);
    for (int i = 0; i < plan.turns; ++i) tap(game, 'X');
    for (int i = 0; i < std::abs(plan.shift); ++i) tap(game, plan.shift > 0 ? platform::keys::right : platform::keys::left);
    tap(game, platform::keys::space);
}

// Lets the game run until a piece is in play again (the rows of the last lock have gone).
void waitForPiece(Brimbo& game)
{
    for (int frame = 0; frame < 1000 && !game.piece && game.state == BrimboState::Playing; ++frame) {
        game.update(frameTime);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();
    // A stored best for the title to show, in the capture's own data folder.
    gamecore::saveBest(storedBest);

    Brimbo game(seed);
    capture.take(game, "brimbo-title.png");

    // Some sixty pieces, a few rows cleared; then a piece held, and the next one falling.
    game.onKeyDown(platform::keys::enter, false);
    for (int i = 0; i < 62 && game.state == BrimboState::Playing; ++i) {
        waitForPiece(game);
        placePiece(game);
    }
    waitForPiece(game);
    tap(game, 'C');
    tap(game, 'X');
    for (int frame = 0; frame < 150 && game.piece; ++frame) game.update(frameTime);
    if (game.state != BrimboState::Playing || !game.piece) {
        std::fprintf(stderr, "brimbo_screens: the pilot lost the game too soon\n");
        return 1;
    }
    capture.take(game, "brimbo-play.png");

    game.onKeyDown('P', false);
    capture.take(game, "brimbo-pause.png");
    game.onKeyDown('P', false);

    // Then every piece straight down, until one cannot appear.
    for (int i = 0; i < 200 && game.state == BrimboState::Playing; ++i) {
        waitForPiece(game);
        tap(game, platform::keys::space);
    }
    capture.take(game, "brimbo-over.png");
    return capture.exitCode();
}
