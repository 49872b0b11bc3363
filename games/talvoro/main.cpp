// Talvoro, the block stacker: the program entry.
#include "framework/shell.h"
#include "games/talvoro/talvoro_game.h"

int main()
{
    Talvoro game;
    return gamecore::runGame("Talvoro", canvasWidth, canvasHeight, game);
}
