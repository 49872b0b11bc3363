// SIGINT, SIGTERM and SIGHUP noted by a handler, for the message loop to act on.
#include "platform/close_signals.h"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t closeSignalSeen = 0;

void noteCloseSignal(int) { closeSignalSeen = 1; }

// Whoever started the program ignoring SIGHUP asked for it to outlive its terminal.
bool startedIgnoring(int signal)
{
    struct sigaction current{};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void catchCloseSignals()
{
    struct sigaction action{};
    action.sa_handler = noteCloseSignal;
    sigemptyset(&action.sa_mask);
    // A file read or a sleep the signal interrupts simply goes on; the loop looks at the note.
    action.sa_flags = SA_RESTART;
    sigset_t closeSignals;
    sigemptyset(&closeSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (signal == SIGHUP && startedIgnoring(signal)) continue;
        sigaction(signal, &action, nullptr);
        sigaddset(&closeSignals, signal);
    }
    sigprocmask(SIG_UNBLOCK, &closeSignals, nullptr);
}

bool closeSignalArrived() { return closeSignalSeen != 0; }

}  // namespace platform
