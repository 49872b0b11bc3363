// Gamepads on a real X server: this test process opens the desktop display itself, plugs in SDL's
// virtual game controllers and checks the key messages its window receives: codes, flags, the
// key-ups, and which pad (or the keyboard) each came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/virtual_gamepad.h"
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

// A key message as the log shows it: "down <code> <already-down flag> from <source>" or
// "up <code> from <source>", the source 0 for the keyboard and the pad's number for a pad.
std::string logLine(const platform::Message& m)
{
    const std::string from = " from " + std::to_string(m.source.gamepad);
    if (m.kind == platform::MessageKind::keyDown)
        return "down " + std::to_string(m.key) + (m.alreadyDown ? " 1" : " 0") + from;
    return "up " + std::to_string(m.key) + from;
}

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
            if (m.kind == platform::MessageKind::keyDown || m.kind == platform::MessageKind::keyUp)
                log_.push_back(logLine(m));
            if (m.kind == platform::MessageKind::activate) log_.push_back(m.inactive ? "inactive" : "active");
        });
        ASSERT_TRUE(window_);
    }

    // Runs the loop until script, started once the window has the focus, has ended.
    void play(const std::function<void()>& script)
    {
        std::thread player([&] {
            // SDL passes on no gamepad presses to a program without the focus.
            std::optional<desktoptest::WindowId> window = desktoptest::findWindow(server_, windowTitle);
            if (window && desktoptest::focusWindow(server_, *window)) {
                window_id_ = *window;
                // Wait for the focus to have arrived, so the log starts with it.
                std::this_thread::sleep_for(pressTime);
                script();
            } else {
                ADD_FAILURE() << "the window never had the focus";
            }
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

    // A gamepad plugged in, once the program has had the moment it takes to open it: it looks
    // for new pads about ten times a second.
    static std::unique_ptr<platform::VirtualGamepad> plugIn()
    {
        auto pad = std::make_unique<platform::VirtualGamepad>();
        std::this_thread::sleep_for(300ms);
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
    // The key messages and activations after the first activation.
    std::vector<std::string> log() const
    {
        auto first = std::find(log_.begin(), log_.end(), "active");
        return {first == log_.end() ? log_.begin() : first + 1, log_.end()};
    }

    desktoptest::WindowId window_id_ = 0;
    std::atomic<bool> scriptDone_{false};
    std::vector<Arrival> arrivals_;
    std::vector<std::string> log_;
};

TEST_F(GamepadDesktop, EachButtonGivesItsKeyDownAndKeyUpOnce)
{
    struct Case {
        Button button;
        int key;  // 0: the button stands for no key
    };
    const Case cases[] = {
        {Button::a, 13},           {Button::b, 27},           {Button::back, 27},       {Button::start, 'P'},
        {Button::y, 'R'},          {Button::x, 'X'},          {Button::leftShoulder, 'Z'},
        {Button::rightShoulder, 'C'}, {Button::guide, 0},     {Button::leftStick, 0},   {Button::dpadLeft, 37},
        {Button::dpadUp, 38},      {Button::dpadRight, 39},   {Button::dpadDown, 40},
    };
    play([&cases] {
        auto pad = plugIn();
        ASSERT_TRUE(pad->plugged());
        for (const Case& c : cases) tap(*pad, c.button);
    });
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (!c.key) continue;
        expected.push_back("down " + std::to_string(c.key) + " 0 from 1");
        expected.push_back("up " + std::to_string(c.key) + " from 1");
    }
    EXPECT_EQ(log(), expected);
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
        stick(*pad, stickFar, 0);  // straight across: Left up, then Right down
        stick(*pad, stickFar, -stickFar);  // Right held, Up joins it
        stick(*pad, 0, stickFar);  // Right up; Up up, then Down down
        stick(*pad, 0, 0);
    });
    EXPECT_EQ(log(), (std::vector<std::string>{"down 37 0 from 1", "up 37 from 1", "down 37 0 from 1", "up 37 from 1",
                                               "down 39 0 from 1", "down 38 0 from 1", "up 39 from 1", "up 38 from 1",
                                               "down 40 0 from 1", "up 40 from 1"}));
}

TEST_F(GamepadDesktop, GamepadsArePickedUpAndDroppedWhileTheProgramRuns)
{
    play([] {
        std::this_thread::sleep_for(200ms);  // the loop runs a while without a gamepad
        auto first = plugIn();
        ASSERT_TRUE(first->plugged());
        tap(*first, Button::a);
        // Pulled out with Y held: its key goes up, and no repeats come after it has gone.
        first->press(Button::y);
        std::this_thread::sleep_for(pressTime);
        first.reset();
        std::this_thread::sleep_for(800ms);
        auto second = plugIn();
        ASSERT_TRUE(second->plugged());
        tap(*second, Button::b);
    });
    // The pad plugged in after the first was pulled out takes the number that became free.
    EXPECT_EQ(log(), (std::vector<std::string>{"down 13 0 from 1", "up 13 from 1", "down 82 0 from 1", "up 82 from 1",
                                               "down 27 0 from 1", "up 27 from 1"}));
}

// Two players: the keyboard, the first pad and the second each say where their keys come from,
// and a pad keeps its number while another is pulled out and a third plugged in.
TEST_F(GamepadDesktop, KeysSayWhetherTheKeyboardOrWhichPadGaveThem)
{
    play([this] {
        auto first = plugIn();
        auto second = plugIn();
        ASSERT_TRUE(first->plugged() && second->plugged());
        tap(*second, Button::a);
        tap(*first, Button::a);
        ASSERT_TRUE(desktoptest::pressKeys(server_, {"Return"}));
        std::this_thread::sleep_for(pressTime);
        first.reset();
        std::this_thread::sleep_for(pressTime);
        tap(*second, Button::x);
        auto third = plugIn();
        ASSERT_TRUE(third->plugged());
        tap(*third, Button::y);
        tap(*second, Button::y);
    });
    EXPECT_EQ(log(), (std::vector<std::string>{"down 13 0 from 2", "up 13 from 2", "down 13 0 from 1", "up 13 from 1",
                                               "down 13 0 from 0", "up 13 from 0", "down 88 0 from 2", "up 88 from 2",
                                               "down 82 0 from 1", "up 82 from 1", "down 82 0 from 2",
                                               "up 82 from 2"}));
}

// Losing the focus lets every held control's key up before the deactivation; the release
// that follows in the background gives nothing, and after the focus is back a press is fresh.
TEST_F(GamepadDesktop, LosingTheFocusLetsHeldControlsUpFirst)
{
    play([this] {
        auto pad = plugIn();
        ASSERT_TRUE(pad->plugged());
        pad->press(Button::a);
        std::this_thread::sleep_for(pressTime);
        stick(*pad, -stickFar, 0);
        std::optional<desktoptest::WindowId> root = desktoptest::rootWindow(server_);
        ASSERT_TRUE(root && desktoptest::focusWindow(server_, *root));
        std::this_thread::sleep_for(pressTime);
        pad->release(Button::a);
        stick(*pad, 0, 0);
        ASSERT_TRUE(desktoptest::focusWindow(server_, window_id_));
        std::this_thread::sleep_for(pressTime);
        tap(*pad, Button::a);
    });
    EXPECT_EQ(log(), (std::vector<std::string>{"down 13 0 from 1", "down 37 0 from 1", "up 13 from 1", "up 37 from 1",
                                               "inactive", "active", "down 13 0 from 1", "up 13 from 1"}));
}

}  // namespace
