// Starting a program as a detached process: a double fork, so that init and not the caller
// becomes its parent and no one has to wait for it.
#include "platform/processes.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Between fork and exec only async-signal-safe calls are allowed: the caller may have other
// threads (the display's), whose locks a forked child would find held forever.

[[noreturn]] void reportAndExit(int reportFd)
{
    const int error = errno;
    // The caller keeps the read end open until it has read, so four bytes always arrive whole.
    [[maybe_unused]] const ssize_t ignored = write(reportFd, &error, sizeof error);
    _exit(127);
}

// The program itself: a clean signal state, the working folder, only descriptors 0 to 2.
[[noreturn]] void execProgram(const char* programPath, const char* workingFolder, int reportFd)
{
    // Ignored signals and the blocked mask survive exec; a game must not start with SIGPIPE
    // ignored or SIGCHLD blocked just because the launcher had them so.
    struct sigaction defaultAction{};
    defaultAction.sa_handler = SIG_DFL;
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) sigaction(signalNumber, &defaultAction, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    if (chdir(workingFolder) != 0) reportAndExit(reportFd);
    // Marking instead of closing keeps the report pipe usable until exec succeeds.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) reportAndExit(reportFd);
    char* const argv[] = {const_cast<char*>(programPath), nullptr};
    execve(programPath, argv, environ);
    reportAndExit(reportFd);
}

// The first child: leaves the caller's session, starts the program and ends at once, so the
// program is orphaned and adopted by init, which reaps it.
[[noreturn]] void detach(const char* programPath, const char* workingFolder, int reportFd)
{
    setsid();
    const pid_t program = fork();
    if (program == 0) execProgram(programPath, workingFolder, reportFd);
    if (program < 0) reportAndExit(reportFd);
    _exit(0);
}

// The errno that a child sent before it could exec, or 0 once the pipe closed with no report.
int readReport(int reportFd)
{
    int error = 0;
    ssize_t got;
    do {
        got = read(reportFd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : (got < 0 ? errno : 0);
}

}  // namespace

bool startProgram(const std::string& programPath, const std::string& workingFolder)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;

    // The children start with every signal blocked, so none of this process's handlers can run
    // in them before the program has reset its signal state.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        detach(programPath.c_str(), workingFolder.c_str(), report[1]);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(report[1]);

    bool started = false;
    if (child > 0) {
        // The first child ends right after its fork, so this wait is short; it leaves no zombie.
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        // The pipe closes when exec succeeds (close-on-exec) or the program's process ends.
        started = readReport(report[0]) == 0;
    }
    close(report[0]);
    return started;
}

}  // namespace platform
