// The pilot: it plays through the mouse and the button, as a person would.
#include "games/dorvex/dorvex_pilot.h"

#include <cmath>

namespace dorvex {

void pilotFrame(Dorvex& game, double aim)
{
    if (game.state != PlayState::Playing) return;
    const Ball* lowest = nullptr;
    for (const Ball& ball : game.balls) {
        if (ball.held || ball.direction.y <= 0) continue;
        if (!lowest || ball.position.y > lowest->position.y) lowest = &ball;
    }
    if (lowest) {
        game.onMouseMove(static_cast<int>(std::lround(lowest->position.x - aim * game.currentPaddleWidth() / 2)), 0);
    }
    game.pressAction();
}

}  // namespace dorvex
