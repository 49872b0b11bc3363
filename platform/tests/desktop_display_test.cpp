// Opening the desktop display on a private X server: the environment its start-up changes is
// changed only while nothing beside it can read it, and put back as the user had it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/window.h"
#include "testing/environment_override.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(OpeningTheDesktopDisplay, RunsMeanwhileBesideAnEnvironmentThatStaysPut)
{
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    testsupport::EnvironmentOverride environment;
    environment.set("DISPLAY", server.displayName());
    environment.set("WAYLAND_DISPLAY", std::nullopt);
    environment.set("XMODIFIERS", "@im=users");
    environment.set("SDL_VIDEO_X11_WMCLASS", std::nullopt);

    // The values the work beside the opening sees, in turn, while it reads the environment over
    // and over until long after SDL has started.
    std::vector<std::optional<std::string>> seen;
    bool ended = false;
    std::string reason;
    const std::unique_ptr<platform::Display> display =
        platform::openDesktopDisplay("Environment Test", reason, [&] {
            const auto end = std::chrono::steady_clock::now() + 200ms;
            while (std::chrono::steady_clock::now() < end) {
                std::optional<std::string> now = variable("XMODIFIERS");
                if (seen.empty() || seen.back() != now) seen.push_back(std::move(now));
                std::this_thread::sleep_for(1ms);
            }
            ended = true;
        });
    ASSERT_TRUE(display) << reason;
    EXPECT_TRUE(ended);
    EXPECT_EQ(seen.size(), 1U);
    // Programs started from here on get the user's own.
    EXPECT_EQ(variable("XMODIFIERS"), "@im=users");
    EXPECT_EQ(variable("SDL_VIDEO_X11_WMCLASS"), std::nullopt);
}

}  // namespace
