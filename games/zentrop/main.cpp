// Zentrop, the gravity-flip runner: the program entry.
#include "framework/shell.h"
#include "games/zentrop/zentrop_game.h"
#include "platform/close_signals.h"

int main()
{
    platform::catchCloseSignals();
    Zentrop game;
    return gamecore::runGame("Zentrop", canvasWidth, canvasHeight, game);
}
