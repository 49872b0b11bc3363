// Serpolin, the snake game: the program entry. The game's state is made before main runs.
#include "framework/desktop_program.h"
#include "games/serpolin/serpolin.h"
#include "games/serpolin/serpolin_shell.h"

int main()
{
    return gamecore::runOnDesktop(serpolin::caption, serpolin::runSerpolin);
}
