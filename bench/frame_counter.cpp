// Counts the frames that reach one X window, from outside the program, through X's DAMAGE events.
//
//     frame_counter WINDOW SECONDS
//
// prints "frames N rectangles R pixels P": how many frames changed the window in that time, and
// how many rectangles and pixels they sent in all. Every rectangle a program draws into the window arrives as one raw
// damage event stamped with the server's millisecond clock; the rectangles of one present arrive
// within a millisecond or two of each other, while even a 240 Hz display leaves 4 ms between
// frames, so a gap of more than frameGap starts a new frame. A frame that changed nothing sends
// nothing and is not counted: this is what a person at the screen can see, not what the program
// believes it painted.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr Time frameGap = 2;  // milliseconds of server time

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW SECONDS\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double seconds = std::atof(argv[2]);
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
    // The window may close while we watch; that ends the count, not this program.
    XSetErrorHandler(ignoreErrors);
    XDamageCreate(display, window, XDamageReportRawRectangles);
    // The server first reports the whole window, as if it had just been drawn: no frame of the
    // program's.
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }

    long frames = 0;
    long rectangles = 0;
    long long pixels = 0;
    Time lastStamp = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify) continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (frames == 0 || damage.timestamp - lastStamp > frameGap) ++frames;
            lastStamp = damage.timestamp;
            ++rectangles;
            pixels += static_cast<long long>(damage.area.width) * damage.area.height;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    std::printf("frames %ld rectangles %ld pixels %lld\n", frames, rectangles, pixels);
    XCloseDisplay(display);
    return 0;
}
