// Quorbel: the menu that starts the games installed beside it.
#include "framework/shell.h"
#include "launcher/launcher.h"

int main()
{
    Launcher launcher;
    return gamecore::runGame("Quorbel", canvasWidth, canvasHeight, launcher);
}
