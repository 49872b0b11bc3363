// SIGINT and SIGTERM noted by a handler, for the message loop to act on.
#include "platform/close_signals.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t closeSignalSeen = 0;

void noteCloseSignal(int) { closeSignalSeen = 1; }

}  // namespace

void catchCloseSignals()
{
    struct sigaction action{};
    action.sa_handler = noteCloseSignal;
    sigemptyset(&action.sa_mask);
    // A file read or a sleep the signal interrupts simply goes on; the loop looks at the note.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigset_t closeSignals;
    sigemptyset(&closeSignals);
    sigaddset(&closeSignals, SIGINT);
    sigaddset(&closeSignals, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &closeSignals, nullptr);
}

bool closeSignalArrived() { return closeSignalSeen != 0; }

}  // namespace platform
