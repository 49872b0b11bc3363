// How long a program takes from exec to its first frame on screen, measured from outside
// through X's DAMAGE extension, and how much memory it holds by then.
//
//     first_frame RUNS PROGRAM [ARGUMENT...]
//
// starts PROGRAM RUNS times on the display of $DISPLAY, one after the other, and prints for
// each run the milliseconds from just before the exec to the first damage of at least
// minimumFramePixels on the root window, and the program's resident memory at that moment and
// a second later; then the median of the runs. Damage on the root window reports whatever any
// window draws, so nothing is missed while the program's window is still being made; a window
// without a background (as SDL makes them) draws nothing of its own when it is mapped, so the
// first damage is the program's first frame.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Smaller damage (a cursor, a one-pixel border) is not a frame: the programs' windows are
// hundreds of pixels on a side, and their first frame goes whole.
constexpr long minimumFramePixels = 100 * 100;

// A program that shows nothing by then counts as a failed run.
constexpr std::chrono::seconds giveUpAfter{10};

// How long after its first frame the program's memory is read again, once its start-up work
// that may wait (fonts, sound) is done.
constexpr std::chrono::seconds settleTime{1};

using Clock = std::chrono::steady_clock;

// The resident set of pid in kB, from /proc; 0 when it cannot be read.
long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

void drain(Display* display)
{
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

struct Run {
    double milliseconds = -1;
    long firstFrameKilobytes = 0;
    long settledKilobytes = 0;
};

Run runOnce(Display* display, int damageEvent, char** argv)
{
    const Window root = DefaultRootWindow(display);
    const Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
    drain(display);

    Run run;
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
        std::perror(argv[0]);
        return run;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    const Clock::time_point deadline = start + giveUpAfter;
    while (run.milliseconds < 0 && Clock::now() < deadline) {
        while (XPending(display) && run.milliseconds < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify) continue;
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (static_cast<long>(notify.area.width) * notify.area.height < minimumFramePixels) continue;
            run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            run.firstFrameKilobytes = residentKilobytes(pid);
        }
        if (run.milliseconds < 0) poll(&connection, 1, 5);
    }
    if (run.milliseconds >= 0) {
        std::this_thread::sleep_for(settleTime);
        run.settledKilobytes = residentKilobytes(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XDamageDestroy(display, damage);
    drain(display);
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "%s: the X server has no DAMAGE extension\n", argv[0]);
        return 1;
    }
    std::vector<double> times;
    std::vector<long> settled;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(display, damageEvent, argv + 2);
        if (run.milliseconds < 0) {
            std::fprintf(stderr, "%s: run %d showed no frame\n", argv[0], i + 1);
            return 1;
        }
        std::printf("run %2d   first frame %6.1f ms   resident %6.1f MB at it, %6.1f MB a second later\n", i + 1,
                    run.milliseconds, run.firstFrameKilobytes / 1024.0, run.settledKilobytes / 1024.0);
        times.push_back(run.milliseconds);
        settled.push_back(run.settledKilobytes);
    }
    std::sort(times.begin(), times.end());
    std::sort(settled.begin(), settled.end());
    std::printf("median   first frame %6.1f ms   resident %6.1f MB\n", times[times.size() / 2],
                settled[settled.size() / 2] / 1024.0);
    XCloseDisplay(display);
    return 0;
}
