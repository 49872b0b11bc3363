// What a loop that waits on descriptors watches to wake as soon as a close signal arrives.
#pragma once

namespace platform {

// Readable once a close signal has arrived after catchCloseSignals (which makes it), so that a
// signal that comes just before a wait cuts the wait short like one that comes during it; -1
// before then. Never read: closeSignalArrived says what it means.
int closeSignalWakeDescriptor();

}  // namespace platform
