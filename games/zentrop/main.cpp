// Zentrop, the gravity-flip runner: the program entry.
#include "framework/shell.h"
#include "games/zentrop/zentrop_game.h"

int main()
{
    Zentrop game;
    return gamecore::runGame("Zentrop", canvasWidth, canvasHeight, game);
}
