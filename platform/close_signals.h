// SIGINT, SIGTERM and SIGHUP as a request to close the program, from the first line of main on.
#pragma once

namespace platform {

// The first call in every program's main. Until it runs, the close signals kill the process
// outright; from then on they are only noted, and the desktop message loop turns them into the
// close of the window, so the program ends normally with exit code 0 even when the signal came
// before its window existed. SIGHUP, which a closed terminal or a logout sends, is one of them,
// except in a program started with it ignored (nohup), which keeps ignoring it. The signals are
// also unblocked, so that a program started with them blocked still closes on them, and one
// that was already waiting is noted at once. SIGQUIT keeps its default: it asks for a core dump.
// Calling it again does nothing more.
void catchCloseSignals();

// True once a close signal has arrived after catchCloseSignals.
bool closeSignalArrived();

}  // namespace platform
