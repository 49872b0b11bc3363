// The Win32 window's loop under wine on an X server: a window whose frames stay the same comes to
// rest, and each kind of input, or a frame that changes, wakes it again; a pad control held down
// keeps it awake with its repeats. Input is posted to the window as the system would send it,
// the pads come from a script; nothing here is timed.
#include "platform/windows/windows_display.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

using platform::Message;
using platform::MessageKind;
using platform::rgb;

constexpr int frameTimer = 1;
constexpr int width = 64;
constexpr int height = 48;
// The canvas point the posted mouse messages give.
constexpr int pointerX = 20;
constexpr int pointerY = 10;
// No case takes this many paints (ten seconds at 60 Hz) unless what it waits for never comes.
constexpr int paintsAtMost = 600;
// A pad control held this many paints past the rest's count has repeated for long enough that,
// without its repeats, the window would have rested in between.
constexpr int heldPaints = 2 * platform::paintsBeforeRest;
// Key A as the system reports it: its virtual key, and its scan code with a repeat count of 1.
constexpr WPARAM keyA = 'A';
constexpr LPARAM keyAData = (LPARAM(0x1e) << 16) | 1;
constexpr LPARAM keyAUpData = keyAData | (LPARAM(1) << 30) | (LPARAM(1) << 31);

// One pad, plugged into slot 0 from the start, whose buttons the test sets.
class ScriptedPad final : public platform::XInputSource {
public:
    std::optional<XINPUT_STATE> state(DWORD slot) override
    {
        if (slot != 0) return std::nullopt;
        return state_;
    }
    void hold(WORD buttons)
    {
        ++state_.dwPacketNumber;
        state_.Gamepad.wButtons = buttons;
    }

private:
    XINPUT_STATE state_{};
};

// What wakes the resting window.
enum class Wake { keyDown, keyUp, mouseMove, click, activation, padKey, padRepeats, changedFrame };

struct Case {
    const char* name;
    Wake wake;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A window with a frame timer that invalidates on every tick, as a game's shell does, drawing
// the same frame until the case wakes it. It quits once the case has seen what it waits for.
class RestingWindow {
public:
    explicit RestingWindow(Wake wake) : wake_(wake)
    {
        auto pad = std::make_unique<ScriptedPad>();
        pad_ = pad.get();
        std::string reason;
        display_ = platform::openWindowsDisplay("rest-test", std::move(pad), reason);
        if (!display_) {
            ADD_FAILURE() << "no display: " << reason;
            return;
        }
        platform::WindowDescription description;
        description.title = "Resting window";
        description.clientWidth = width;
        description.clientHeight = height;
        window_ = display_->createWindow(description, [this](platform::Window& window, const Message& message) {
            handle(window, message);
        });
        hwnd_ = FindWindowW(L"Quorbel.rest-test", nullptr);
    }

    bool ready() const { return window_ && hwnd_; }
    int run() { return display_->runMessageLoop(); }

    bool rested = false;                        // the window came to rest before the wake
    std::optional<bool> restingAtWake;          // whether it still rested when the wake reached it
    bool restedWhileHeld = false;               // a pad control held, the window rested all the same
    int repeats = 0;

private:
    enum class Phase { preparing, toRest, woken, done };

    void handle(platform::Window& window, const Message& message)
    {
        switch (message.kind) {
        case MessageKind::create: window.setFrameTimer(frameTimer); break;
        case MessageKind::timer: tick(window); break;
        case MessageKind::paint:
            ++paints_;
            message.canvas->fillRect(0, 0, width, height, changed_ ? rgb(200, 40, 40) : rgb(40, 40, 200));
            break;
        case MessageKind::activate:
            active_ = !message.inactive;
            if (wake_ == Wake::activation) woken();
            break;
        case MessageKind::keyDown:
            if (!message.source.isKeyboard()) {
                const bool padWake = wake_ == Wake::padKey || wake_ == Wake::padRepeats;
                if (padWake && !message.alreadyDown) woken();
                if (wake_ == Wake::padRepeats && message.alreadyDown) ++repeats;
            } else if (wake_ == Wake::keyDown) {
                woken();
            }
            break;
        case MessageKind::keyUp:
            if (wake_ == Wake::keyUp) woken();
            break;
        case MessageKind::mouseMove:
            if (wake_ == Wake::mouseMove && message.x == pointerX && message.y == pointerY) woken();
            break;
        case MessageKind::leftButtonDown:
            if (wake_ == Wake::click) woken();
            break;
        case MessageKind::destroy: break;
        }
    }

    // Input that comes before the window is awaited to rest counts for nothing.
    void woken()
    {
        if (phase_ != Phase::woken || restingAtWake) return;
        restingAtWake = display_->resting();
        if (wake_ != Wake::padRepeats) finish(0);
    }

    void tick(platform::Window& window)
    {
        window.invalidate();
        if (paints_ > paintsAtMost) return finish(1);
        switch (phase_) {
        case Phase::preparing:
            // A key can only come up once the window saw it go down.
            if (wake_ == Wake::keyUp) PostMessageW(hwnd_, WM_KEYDOWN, keyA, keyAData);
            phase_ = Phase::toRest;
            break;
        case Phase::toRest:
            if (!display_->resting()) break;
            rested = true;
            phase_ = Phase::woken;
            paintsAtWake_ = paints_;
            wakeUp();
            break;
        case Phase::woken:
            if (wake_ == Wake::changedFrame && paints_ > paintsAtWake_) {
                restingAtWake = display_->resting();
                finish(0);
            } else if (wake_ == Wake::padRepeats) {
                if (display_->resting()) restedWhileHeld = true;
                if (paints_ - paintsAtWake_ > heldPaints) finish(0);
            }
            break;
        case Phase::done: break;
        }
    }

    void wakeUp()
    {
        switch (wake_) {
        case Wake::keyDown: PostMessageW(hwnd_, WM_KEYDOWN, keyA, keyAData); break;
        case Wake::keyUp: PostMessageW(hwnd_, WM_KEYUP, keyA, keyAUpData); break;
        case Wake::mouseMove: PostMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(pointerX, pointerY)); break;
        case Wake::click: PostMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pointerX, pointerY)); break;
        case Wake::activation: PostMessageW(hwnd_, WM_ACTIVATE, active_ ? WA_INACTIVE : WA_ACTIVE, 0); break;
        case Wake::padKey: pad_->hold(XINPUT_GAMEPAD_A); break;
        case Wake::padRepeats: pad_->hold(XINPUT_GAMEPAD_DPAD_RIGHT); break;
        case Wake::changedFrame: changed_ = true; break;
        }
    }

    void finish(int code)
    {
        if (phase_ == Phase::done) return;
        phase_ = Phase::done;
        display_->postQuit(code);
    }

    Wake wake_;
    ScriptedPad* pad_ = nullptr;
    std::unique_ptr<platform::WindowsDisplay> display_;
    platform::Window* window_ = nullptr;
    HWND hwnd_ = nullptr;
    Phase phase_ = Phase::preparing;
    int paints_ = 0;
    int paintsAtWake_ = 0;
    bool changed_ = false;
    bool active_ = false;
};

class WindowAtRest : public testing::TestWithParam<Case> {};

TEST_P(WindowAtRest, RestsOnAStillFrameAndWakesUp)
{
    RestingWindow window(GetParam().wake);
    ASSERT_TRUE(window.ready());
    EXPECT_EQ(window.run(), 0) << "the wake never came within " << paintsAtMost << " paints";
    EXPECT_TRUE(window.rested);
    ASSERT_TRUE(window.restingAtWake.has_value());
    EXPECT_FALSE(*window.restingAtWake);
    if (GetParam().wake == Wake::padRepeats) {
        EXPECT_GT(window.repeats, 0);
        EXPECT_FALSE(window.restedWhileHeld);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowAtRest,
                         testing::Values(Case{"AKeyDown", Wake::keyDown}, Case{"AKeyUp", Wake::keyUp},
                                         Case{"AMouseMove", Wake::mouseMove}, Case{"AClick", Wake::click},
                                         Case{"Activation", Wake::activation}, Case{"APadKey", Wake::padKey},
                                         Case{"APadControlHeldWithItsRepeats", Wake::padRepeats},
                                         Case{"AFrameThatChanges", Wake::changedFrame}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
