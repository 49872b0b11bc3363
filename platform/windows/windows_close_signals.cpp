// Ctrl+C, Ctrl+Break and the console window's close noted by a console handler, for the message
// loop to close the window on, as SIGINT and SIGTERM are on Linux; an event wakes the loop's
// wait for it.
#include <windows.h>

#include <atomic>

#include "platform/close_signals.h"
#include "platform/windows/windows_close_signal_wake.h"

namespace platform {

namespace {

std::atomic<bool> closeRequested{false};
// Made before the handler is installed, and never closed: the handler may run at any time until
// the process ends.
HANDLE wakeEvent = nullptr;

// Runs on a thread of the system's own. Returning TRUE keeps the default handler, which would
// end the process at once, from running; the loop closes the window instead. A console's close,
// a logoff or a shutdown ends the process soon after the handler returns whatever it says, so
// those are only noted too, for the loop to act on while it still can.
BOOL WINAPI noteConsoleEvent(DWORD)
{
    closeRequested = true;
    SetEvent(wakeEvent);
    return TRUE;
}

}  // namespace

void catchCloseSignals()
{
    static const bool installed = [] {
        // Manual reset: once set it stays set, for every wait after the signal.
        wakeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        return SetConsoleCtrlHandler(noteConsoleEvent, TRUE) != 0;
    }();
    (void)installed;
}

bool closeSignalArrived() { return closeRequested; }

HANDLE closeSignalWakeEvent() { return wakeEvent; }

}  // namespace platform
