// Ctrl+C, Ctrl+Break and the console window's close noted by a console handler, for the message
// loop to close the window on, as SIGINT and SIGTERM are on Linux.
#include <windows.h>

#include <atomic>

#include "platform/close_signals.h"

namespace platform {

namespace {

std::atomic<bool> closeRequested{false};

// Runs on a thread of the system's own. Returning TRUE keeps the default handler, which would
// end the process at once, from running; the loop closes the window instead. A console's close,
// a logoff or a shutdown ends the process soon after the handler returns whatever it says, so
// those are only noted too, for the loop to act on while it still can.
BOOL WINAPI noteConsoleEvent(DWORD)
{
    closeRequested = true;
    return TRUE;
}

}  // namespace

void catchCloseSignals()
{
    static const bool installed = SetConsoleCtrlHandler(noteConsoleEvent, TRUE) != 0;
    (void)installed;
}

bool closeSignalArrived() { return closeRequested; }

}  // namespace platform
