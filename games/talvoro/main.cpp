// Talvoro, the block stacker: the program entry.
#include "framework/shell.h"
#include "games/talvoro/talvoro_game.h"
#include "platform/close_signals.h"

int main()
{
    platform::catchCloseSignals();
    Talvoro game;
    return gamecore::runGame("Talvoro", canvasWidth, canvasHeight, game);
}
