// Serpolin, the snake game: the program entry. The game's state is made before main runs.
#include "framework/desktop_program.h"
#include "games/serpolin/serpolin.h"
#include "games/serpolin/serpolin_shell.h"
#include "platform/close_signals.h"

int main()
{
    platform::catchCloseSignals();
    return gamecore::runOnDesktop(serpolin::caption, serpolin::runSerpolin);
}
