// What the Windows message loop waits on, besides its messages, to wake as soon as a close
// signal arrives.
#pragma once

#include <windows.h>

namespace platform {

// An event that is set once a close signal has arrived after catchCloseSignals (which makes it)
// and stays set, so that a signal that comes just before a wait cuts the wait short like one
// that comes during it; null before then. Only waited on: closeSignalArrived says what it means.
HANDLE closeSignalWakeEvent();

}  // namespace platform
