// SIGINT and SIGTERM as a request to close the program, from the first line of main on.
#pragma once

namespace platform {

// The first call in every program's main. Until it runs, SIGINT and SIGTERM kill the process
// outright; from then on they are only noted, and the desktop message loop
// turns them into the close of the window, so the program ends normally with exit code 0 even
// when the signal came before its window existed. The two signals are also unblocked, so that
// a program started with them blocked still closes on them, and one that was already waiting
// is noted at once. Calling it again does nothing more.
void catchCloseSignals();

// True once SIGINT or SIGTERM has arrived after catchCloseSignals.
bool closeSignalArrived();

}  // namespace platform
