// SIGINT, SIGTERM and SIGHUP noted by a handler, for the message loop to act on.
#include "platform/close_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/linux/close_signal_wake.h"

namespace platform {

namespace {

volatile std::sig_atomic_t closeSignalSeen = 0;
// A loop waiting on descriptors wakes when a byte arrives here, wherever the signal fell.
int wakeReadEnd = -1;
int wakeWriteEnd = -1;

void noteCloseSignal(int)
{
    const int savedErrno = errno;
    closeSignalSeen = 1;
    if (wakeWriteEnd >= 0) {
        // The pipe does not block: a full one already holds a wake-up.
        [[maybe_unused]] const ssize_t written = write(wakeWriteEnd, "", 1);
    }
    errno = savedErrno;
}

// Whoever started the program ignoring SIGHUP asked for it to outlive its terminal.
bool startedIgnoring(int signal)
{
    struct sigaction current{};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void catchCloseSignals()
{
    // Not inherited by the programs this one starts.
    int ends[2];
    if (wakeReadEnd < 0 && pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeReadEnd = ends[0];
        wakeWriteEnd = ends[1];
    }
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

int closeSignalWakeDescriptor() { return wakeReadEnd; }

}  // namespace platform
