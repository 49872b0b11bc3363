// A page gets no signals: the tab's own close ends it. Every main still asks for them first, so
// that the programs' mains read alike on the desktop and in the browser.
#include "platform/close_signals.h"

namespace platform {

void catchCloseSignals() {}

bool closeSignalArrived() { return false; }

}  // namespace platform
