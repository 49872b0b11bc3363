// A page on the web back end alone, for the browser tests: a known picture, and a line on the
// console for every message that reaches its window procedure but the timers and paints, which
// it counts and reports when T is pressed. The create line gives the tick count at the start.
#include <cstdio>
#include <string>

#include "platform/window.h"

namespace {

constexpr int probeWidth = 320;
constexpr int probeHeight = 200;

// A frame timer, as the shell's, and a 10 ms timer, as Serpolin's step timer.
constexpr int frameTimerId = 1;
constexpr int ownTimerId = 2;
constexpr int ownTimerPeriodMs = 10;

constexpr int reportKey = 'T';

struct Counts {
    long frameTicks = 0;
    long ownTicks = 0;
    long paints = 0;
    std::uint64_t createdAt = 0;
};

void handle(platform::Display& display, Counts& counts, platform::Window& window, const platform::Message& message)
{
    using platform::MessageKind;
    switch (message.kind) {
    case MessageKind::create:
        counts.createdAt = display.clock().tickCount();
        window.setFrameTimer(frameTimerId);
        window.setTimer(ownTimerId, ownTimerPeriodMs);
        std::printf("create at %llu\n", static_cast<unsigned long long>(counts.createdAt));
        break;
    case MessageKind::destroy: std::printf("destroy\n"); break;
    case MessageKind::activate: std::printf("%s\n", message.inactive ? "inactive" : "active"); break;
    case MessageKind::paint: {
        ++counts.paints;
        platform::Canvas& dc = *message.canvas;
        dc.fillRect(0, 0, probeWidth / 2, probeHeight, platform::rgb(255, 0, 0));
        dc.fillRect(probeWidth / 2, 0, probeWidth, probeHeight, platform::rgb(0, 0, 255));
        break;
    }
    case MessageKind::keyDown:
        if (message.key == reportKey && !message.alreadyDown) {
            std::printf("ticks %ld %ld %ld %llu\n", counts.frameTicks, counts.ownTicks, counts.paints,
                        static_cast<unsigned long long>(display.clock().tickCount() - counts.createdAt));
        }
        std::printf("key %d %d\n", message.key, message.alreadyDown ? 1 : 0);
        break;
    case MessageKind::keyUp: std::printf("up %d from %d\n", message.key, message.source.gamepad); break;
    case MessageKind::timer:
        if (message.timerId == frameTimerId) {
            ++counts.frameTicks;
            window.invalidate();
        } else {
            ++counts.ownTicks;
        }
        break;
    case MessageKind::mouseMove: std::printf("move %d %d\n", message.x, message.y); break;
    case MessageKind::leftButtonDown: std::printf("click %d %d\n", message.x, message.y); break;
    }
}

}  // namespace

int main()
{
    std::string reason;
    const auto display = platform::openDesktopDisplay("WebProbe", reason);
    Counts counts;
    platform::WindowDescription description;
    description.title = "Web Probe";
    description.clientWidth = probeWidth;
    description.clientHeight = probeHeight;
    const auto procedure = [&](platform::Window& window, const platform::Message& message) {
        handle(*display, counts, window, message);
    };
    if (!display || !display->createWindow(description, procedure)) return 1;
    return display->runMessageLoop();
}
