// Gamepads on a real X server: this test process opens the desktop display itself, plugs in SDL's
// virtual game controller and checks the key-downs its window receives, codes and flags.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/virtual_gamepad.h"
#include "platform/window.h"
#include "testing/environment_override.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Button = platform::VirtualGamepad::Button;
using Clock = std::chrono::steady_clock;

constexpr const char* windowTitle = "Gamepad Test";
constexpr int checkTimer = 1;
constexpr int stickFar = 30000;  // well beyond the dead zone
constexpr int stickNear = 5000;  // within it
constexpr auto pressTime = 60ms;  // between a press and its release, and after the release

struct Arrival {
    std::string key;  // "<code> <already-down flag>"
    Clock::time_point at;
};

// A window of this process on a private X server, its message loop run while a script plays
// the gamepads on a thread of its own.
class GamepadDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.running()) << server_.error();
        environment_.set("DISPLAY", server_.displayName());
        environment_.set("WAYLAND_DISPLAY", std::nullopt);
        std::string reason;
        display_ = platform::openDesktopDisplay(windowTitle, reason);
        ASSERT_TRUE(display_) << reason;
        platform::WindowDescription description{windowTitle, 200, 100, {}};
        window_ = display_->createWindow(description, [this](platform::Window& window, const platform::Message& m) {
            if (m.kind == platform::MessageKind::create) window.setTimer(checkTimer, 10);
            if (m.kind == platform::MessageKind::timer && scriptDone_) display_->postQuit(0);
            if (m.kind == platform::MessageKind::keyDown)
                arrivals_.push_back({std::to_string(m.key) + (m.alreadyDown ? " 1" : " 0"), Clock::now()});
        });
        ASSERT_TRUE(window_);
    }

    // Runs the loop until script, started once the window has the focus, has ended.
    void play(const std::function<void()>& script)
    {
        std::thread player([&] {
            // SDL passes on no gamepad presses to a program without the focus.
            std::optional<desktoptest::WindowId> window = desktoptest::findWindow(server_, windowTitle);
            if (window && desktoptest::focusWindow(server_, *window)) script();
            else ADD_FAILURE() << "the window never had the focus";
            std::this_thread::sleep_for(100ms);
            scriptDone_ = true;
        });
        EXPECT_EQ(display_->runMessageLoop(), 0);
        player.join();
    }

    std::vector<std::string> keys() const
    {
        std::vector<std::string> keys;
        for (const Arrival& arrival : arrivals_) keys.push_back(arrival.key);
        return keys;
    }

    // A gamepad plugged in, once the program has had the moment it takes to open it.
    static std::unique_ptr<platform::VirtualGamepad> plugIn()
    {
        auto pad = std::make_unique<platform::VirtualGamepad>();
        std::this_thread::sleep_for(100ms);
        return pad;
    }

    static void tap(platform::VirtualGamepad& pad, Button button)
    {
        pad.press(button);
        std::this_thread::sleep_for(pressTime);
        pad.release(button);
        std::this_thread::sleep_for(pressTime);
    }

    static void stick(platform::VirtualGamepad& pad, int x, int y)
    {
        pad.moveStick(x, y);
        std::this_thread::sleep_for(pressTime);
    }

    desktoptest::XvfbServer server_;
    testsupport::EnvironmentOverride environment_;
    std::unique_ptr<platform::Display> display_;
    platform::Window* window_ = nullptr;
    std::atomic<bool> scriptDone_{false};
    std::vector<Arrival> arrivals_;
};

TEST_F(GamepadDesktop, EachButtonGivesItsKeyOnce)
{
    play([] {
        auto pad = plugIn();
        ASSERT_TRUE(pad->plugged());
        // X, Guide and the shoulders stand for no key.
        for (Button button : {Button::a, Button::b, Button::back, Button::start, Button::y, Button::x, Button::guide,
                              Button::leftShoulder, Button::dpadLeft, Button::dpadUp, Button::dpadRight,
                              Button::dpadDown})
            tap(*pad, button);
    });
    EXPECT_EQ(keys(), (std::vector<std::string>{"13 0", "27 0", "27 0", "80 0", "82 0", "37 0", "38 0", "39 0",
                                                "40 0"}));
}

TEST_F(GamepadDesktop, AHeldButtonRepeatsWithTheAlreadyDownFlag)
{
    Clock::time_point pressed;
    Clock::time_point released;
    play([&pressed, &released] {
        auto pad = plugIn();
        ASSERT_TRUE(pad->plugged());
        pad->press(Button::a);
        pressed = Clock::now();
        std::this_thread::sleep_for(900ms);
        pad->release(Button::a);
        released = Clock::now();
        std::this_thread::sleep_for(300ms);
    });
    std::vector<std::string> arrived = keys();
    ASSERT_GE(arrived.size(), 4u);
    EXPECT_EQ(arrived.front(), "13 0");
    for (std::size_t i = 1; i < arrived.size(); ++i) EXPECT_EQ(arrived[i], "13 1") << "key-down " << i;
    // About 500 ms before the first repeat, then 30 a second (a late one is one repeat, never
    // a burst), and none once let go. The bounds leave room for a busy machine.
    const auto lastChance = released + 100ms;
    EXPECT_GE(arrivals_[1].at - arrivals_[0].at, 450ms);
    EXPECT_LE(arrivals_.back().at, lastChance);
    const auto repeating = std::chrono::duration<double>(lastChance - pressed - 500ms).count();
    EXPECT_LE(arrivals_.size() - 1, static_cast<std::size_t>(repeating * 30) + 1);
}

TEST_F(GamepadDesktop, TheStickIsTheArrowsOutsideItsDeadZone)
{
    play([] {
        auto pad = plugIn();
        ASSERT_TRUE(pad->plugged());
        stick(*pad, -stickFar, 0);  // Left goes down
        stick(*pad, -stickFar / 2, 0);  // still beyond the dead zone: still down
        stick(*pad, -stickNear, 0);  // back in the zone: up
        stick(*pad, -stickFar, 0);  // Left again
        stick(*pad, stickFar, 0);  // straight across: Right
        stick(*pad, stickFar, -stickFar);  // Right held, Up joins it
        stick(*pad, 0, stickFar);  // Down
        stick(*pad, 0, 0);
    });
    EXPECT_EQ(keys(), (std::vector<std::string>{"37 0", "37 0", "39 0", "38 0", "40 0"}));
}

TEST_F(GamepadDesktop, GamepadsArePickedUpAndDroppedWhileTheProgramRuns)
{
    play([] {
        std::this_thread::sleep_for(200ms);  // the loop runs a while without a gamepad
        auto first = plugIn();
        ASSERT_TRUE(first->plugged());
        tap(*first, Button::a);
        // Pulled out with Y held: no repeats come after it has gone.
        first->press(Button::y);
        std::this_thread::sleep_for(pressTime);
        first.reset();
        std::this_thread::sleep_for(800ms);
        auto second = plugIn();
        ASSERT_TRUE(second->plugged());
        tap(*second, Button::b);
    });
    EXPECT_EQ(keys(), (std::vector<std::string>{"13 0", "82 0", "27 0"}));
}

}  // namespace
