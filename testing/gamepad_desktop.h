// A game played in the test's own process on a private X server, where SDL's virtual game
// controller can reach it: the server, a data folder of the test's own, the environment that
// points the program at both, and the desktop display opened on them.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/sdl/virtual_gamepad.h"
#include "platform/window.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace desktoptest {

// The members go in the order they are made, and away in the other: the display before the
// environment and the server it was opened on.
struct GamepadDesktop {
    // Opens the display for appId once the server runs; check server.running() and display.
    explicit GamepadDesktop(const std::string& appId)
    {
        if (!server.running()) return;
        environment.set("DISPLAY", server.displayName());
        environment.set("WAYLAND_DISPLAY", std::nullopt);
        environment.set("XDG_DATA_HOME", dataHome.path());
        display = platform::openDesktopDisplay(appId, reason);
    }

    testsupport::TemporaryFolder dataHome;
    XvfbServer server;
    testsupport::EnvironmentOverride environment;
    std::string reason;  // why the display did not open
    std::unique_ptr<platform::Display> display;
};

// A press of button and its release, each held long enough for the game's next frames to see it.
inline void tap(platform::VirtualGamepad& pad, platform::VirtualGamepad::Button button)
{
    using namespace std::chrono_literals;
    pad.press(button);
    std::this_thread::sleep_for(80ms);
    pad.release(button);
    std::this_thread::sleep_for(80ms);
}

}  // namespace desktoptest
