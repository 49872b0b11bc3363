// Quorbel: the menu that starts the games installed beside it.
#include "framework/shell.h"
#include "launcher/launcher.h"
#include "platform/close_signals.h"

int main()
{
    platform::catchCloseSignals();
    Launcher launcher;
    return gamecore::runGame("Quorbel", canvasWidth, canvasHeight, launcher);
}
