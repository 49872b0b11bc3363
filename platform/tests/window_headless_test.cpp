// The headless display: timers, coalesced paints, the unpainted fill, closing and refusal.
#include "platform/headless/headless_display.h"

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::Canvas;
using platform::IconImage;
using platform::HeadlessDisplay;
using platform::Message;
using platform::MessageKind;
using platform::Window;
using platform::WindowDescription;

constexpr platform::Color ink = platform::rgb(1, 2, 3);

// A window procedure that logs what it receives and lets each test react to it.
struct Recorder {
    std::vector<Message> messages;
    // Starts as a function that does nothing, because calling an empty std::function would throw
    // for tests that only want the log.
    std::function<void(Window&, const Message&)> react = [](Window&, const Message&) {};

    // The returned procedure holds a pointer to this recorder, so the recorder must stay in place
    // and outlive the display's use of it. It looks up react at each message, so react may be set
    // before or after this call.
    platform::WindowProcedure procedure()
    {
        return [this](Window& window, const Message& message) {
            // Logged before reacting, so a message that the reaction itself sets off is listed
            // after the one that caused it. The tests read only plain values from these copies,
            // not the canvas of a paint that is over.
            messages.push_back(message);
            react(window, message);
        };
    }
    int count(MessageKind kind) const
    {
        int n = 0;
        for (const Message& m : messages) {
            n += m.kind == kind;
        }
        return n;
    }
    std::vector<int> timerIds() const
    {
        std::vector<int> ids;
        for (const Message& m : messages) {
            if (m.kind == MessageKind::timer) {
                ids.push_back(m.timerId);
            }
        }
        return ids;
    }
};

// The 8 by 4 client area makes (7, 3) the last pixel, which the paint test reads to see that a
// fill reached the far corner.
WindowDescription smallWindow()
{
    WindowDescription description;
    description.title = "Test";
    description.clientWidth = 8;
    description.clientHeight = 4;
    return description;
}

// A tick stands for one firing of each running timer, whatever its period: 1 and 100 both fire on
// both ticks, giving 1, 2, 1, 2. Had the second setTimer(1, ...) added a timer, id 1 would show up
// twice per tick.
TEST(HeadlessDisplay, EachTickFiresEveryRunningTimerOnce)
{
    Recorder recorder;
    recorder.react = [](Window& window, const Message& message) {
        if (message.kind == MessageKind::create) {
            window.setTimer(1, 1);
            window.setTimer(2, 100);
            window.setTimer(1, 5);  // a restart, not a second timer
        }
    };
    // The script given to the constructor runs from runMessageLoop, after createWindow has
    // delivered the create message, so the timers are already set when it ticks.
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.tick();
        d.tick();
    });
    Window* window = display.createWindow(smallWindow(), recorder.procedure());
    ASSERT_NE(window, nullptr);
    display.runMessageLoop();
    EXPECT_EQ(recorder.timerIds(), (std::vector<int>{1, 2, 1, 2}));

    Recorder killer;
    killer.react = [](Window& window, const Message& message) {
        if (message.kind == MessageKind::create) {
            window.setTimer(1, 1);
        } else if (message.kind == MessageKind::timer) {
            // The timer is killed from inside its own message, so the display must cope with its
            // timers changing while it delivers them. The second tick then finds nothing to fire.
            window.killTimer(1);
        }
    };
    HeadlessDisplay killed([](HeadlessDisplay& d) {
        d.tick();
        d.tick();
    });
    killed.createWindow(smallWindow(), killer.procedure());
    killed.runMessageLoop();
    EXPECT_EQ(killer.timerIds(), std::vector<int>{1});
}

TEST(HeadlessDisplay, InvalidationsBeforeAPaintAreOnePaintOnAFreshFill)
{
    Recorder recorder;
    int paintsSeen = 0;
    recorder.react = [&](Window& window, const Message& message) {
        if (message.kind == MessageKind::keyDown) {
            window.invalidate();
            window.invalidate();
        } else if (message.kind == MessageKind::paint) {
            // The first frame covers the canvas; the second paints nothing, and must not show
            // the first through.
            if (paintsSeen++ == 0) {
                message.canvas->fillRect(0, 0, 8, 4, ink);
            }
        }
    };
    // Kept outside the script, since the next paint replaces the display's frame and the first one
    // is still compared after the loop.
    Canvas first(0, 0);
    HeadlessDisplay display([&](HeadlessDisplay& d) {
        d.keyDown('A');
        first = d.frame();
        d.mouseMove(1, 1);  // asks for nothing
        d.keyDown('B');
    });
    display.createWindow(smallWindow(), recorder.procedure());
    display.runMessageLoop();
    // Two key presses with two invalidations each make four requests but only two paints. The
    // mouse move between them adds none.
    EXPECT_EQ(display.paintCount(), 2);
    EXPECT_EQ(first.pixel(7, 3), ink);
    EXPECT_EQ(display.frame().pixel(7, 3), HeadlessDisplay::unpaintedColor);
}

TEST(HeadlessDisplay, AfterCloseNothingMoreArrives)
{
    Recorder recorder;
    recorder.react = [](Window& window, const Message& message) {
        if (message.kind == MessageKind::create) {
            window.setTimer(1, 1);
        }
    };
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.close();
        d.tick();
        d.keyDown('A');
        d.deactivate();
        d.close();
    });
    display.createWindow(smallWindow(), recorder.procedure());
    EXPECT_EQ(display.runMessageLoop(), 0);
    // Only create and destroy may be logged: the tick, key, deactivation and second close after
    // the first close must all vanish, even though timer 1 was running.
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].kind, MessageKind::create);
    EXPECT_EQ(recorder.messages[1].kind, MessageKind::destroy);
    EXPECT_FALSE(display.windowOpen());
}

TEST(HeadlessDisplay, TheFirstQuitPostedIsTheExitCode)
{
    Recorder recorder;
    // The reaction is written before the display exists, so it goes through this pointer, which
    // must be set before the loop delivers a key.
    HeadlessDisplay* displayPointer = nullptr;
    recorder.react = [&](Window&, const Message& message) {
        if (message.kind == MessageKind::keyDown) {
            displayPointer->postQuit(message.key);
        }
    };
    // The key codes double as exit codes. Key 4 posts quit with 4; key 5 is then not delivered, so
    // it cannot replace that code.
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.keyDown(4);
        d.keyDown(5);
    });
    displayPointer = &display;
    display.createWindow(smallWindow(), recorder.procedure());
    EXPECT_EQ(display.runMessageLoop(), 4);
    EXPECT_EQ(recorder.count(MessageKind::keyDown), 1);
    // Posting quit ends the loop without destroying the window, unlike close.
    EXPECT_EQ(recorder.count(MessageKind::destroy), 0);
}

TEST(HeadlessDisplay, RefusesWindowsWhenToldAndASecondWindowAlways)
{
    Recorder recorder;
    HeadlessDisplay refusing;
    refusing.refuseWindows();
    EXPECT_EQ(refusing.createWindow(smallWindow(), recorder.procedure()), nullptr);
    // A refused window must not even see a create message, or its procedure would start work for a
    // window that does not exist.
    EXPECT_TRUE(recorder.messages.empty());

    HeadlessDisplay single;
    EXPECT_NE(single.createWindow(smallWindow(), recorder.procedure()), nullptr);
    EXPECT_EQ(single.createWindow(smallWindow(), recorder.procedure()), nullptr);
    // Both attempts share one recorder, so a single create shows that the second was turned down
    // before its procedure was called.
    EXPECT_EQ(recorder.count(MessageKind::create), 1);
}

TEST(HeadlessDisplay, KeepsItsOwnCopyOfTheIcons)
{
    // The display is declared outside the inner block, so the canvases, the icon vector and the
    // description are all gone when the icons are read back. A display that merely referred to
    // them would be reading destroyed objects.
    HeadlessDisplay display;
    Recorder recorder;
    {
        Canvas large(4, 4);
        large.fillRect(0, 0, 4, 4, ink);
        Canvas coverage(4, 4);
        coverage.fillRect(0, 0, 4, 4, platform::rgb(255, 255, 255));
        std::vector<IconImage> icons{IconImage::fromSamples(Canvas(2, 2), Canvas(2, 2), 1),
                                     IconImage::fromSamples(large, coverage, 1)};
        WindowDescription description = smallWindow();
        description.icons = icons;
        display.createWindow(description, recorder.procedure());
    }
    ASSERT_EQ(display.description().icons.size(), 2u);
    EXPECT_EQ(display.description().icons[1].color(3, 3), ink);
    EXPECT_EQ(display.icons().size(), 2u);
}


// The key messages a recorder saw, as (kind, key, gamepad) in order, activations as key 0.
std::vector<std::tuple<MessageKind, int, int>> keyLog(const Recorder& recorder)
{
    std::vector<std::tuple<MessageKind, int, int>> log;
    for (const Message& m : recorder.messages) {
        if (m.kind == MessageKind::keyDown || m.kind == MessageKind::keyUp) {
            log.emplace_back(m.kind, m.key, m.source.gamepad);
        } else if (m.kind == MessageKind::activate) {
            log.emplace_back(m.kind, 0, 0);
        }
    }
    return log;
}

TEST(HeadlessDisplay, KeyUpsFollowOnlyKeysThatWentDownAndDeactivationReleasesTheRest)
{
    using platform::KeySource;
    constexpr auto down = MessageKind::keyDown;
    constexpr auto up = MessageKind::keyUp;
    constexpr auto activate = MessageKind::activate;
    Recorder recorder;
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.keyUp('A');                            // never went down: nothing
        d.keyDown('A');
        d.keyDown('A', true);                    // a repeat: still one key down
        // A held key is the pair of code and source, with gamepad 0 for the keyboard. That is why
        // the keyboard's release of B leaves pad 2's B down until the deactivation.
        d.keyDown('B', false, KeySource::pad(2));
        d.keyUp('B');                            // the keyboard's B is not the pad's
        d.keyUp('A');
        d.keyUp('A');                            // released already: nothing
        d.keyDown(37);
        d.keyDown(38, false, KeySource::pad(1));
        d.deactivate();                          // releases 'B' of pad 2, 37, 38 of pad 1
        d.keyUp(37);                             // released elsewhere: nothing later
        d.activate();
    });
    ASSERT_NE(display.createWindow(smallWindow(), recorder.procedure()), nullptr);
    display.runMessageLoop();
    // The repeat of A is delivered as a second down, yet one up ends it. On deactivation the three
    // held keys are released in the order they went down, before the activate message itself, so a
    // program sees its keys up by the time it learns it is inactive.
    const std::vector<std::tuple<MessageKind, int, int>> expected{
        {down, 'A', 0}, {down, 'A', 0}, {down, 'B', 2}, {up, 'A', 0},
        {down, 37, 0},  {down, 38, 1},  {up, 'B', 2},   {up, 37, 0},
        {up, 38, 1},    {activate, 0, 0}, {activate, 0, 0},
    };
    EXPECT_EQ(keyLog(recorder), expected);
}

}  // namespace

namespace {

// A frame of a background and one box that a key moves: the display counts what it sends.
TEST(HeadlessDisplay, AnUnchangedFrameSendsNothingAndAMovedBoxOnlyWhereItWasAndIs)
{
    // Both the reaction and the paint use this: A and B leave the box at 4, and M moves it to 34.
    int boxLeft = 4;
    Recorder recorder;
    recorder.react = [&](Window& window, const Message& message) {
        if (message.kind == MessageKind::keyDown) {
            if (message.key == 'M') boxLeft += 30;
            window.invalidate();
        } else if (message.kind == MessageKind::paint) {
            // The background is painted over the full 64 by 48 each time, since a paint starts on
            // a fresh fill and any gap would show as a change.
            message.canvas->fillRect(0, 0, 64, 48, platform::rgb(0, 0, 40));
            message.canvas->fillRect(boxLeft, 8, boxLeft + 10, 18, ink);
        }
    };
    std::vector<std::vector<platform::Rect>> sent;
    std::vector<int> presents;
    HeadlessDisplay display([&](HeadlessDisplay& d) {
        // Damage and present count are read right after each key, as the paint it asked for is
        // done by the time keyDown returns.
        for (int key : {'A', 'B', 'M'}) {
            d.keyDown(key);
            sent.push_back(d.lastDamage());
            presents.push_back(d.presentCount());
        }
    });
    WindowDescription description = smallWindow();
    description.clientWidth = 64;
    description.clientHeight = 48;
    display.createWindow(description, recorder.procedure());
    display.runMessageLoop();

    EXPECT_EQ(display.paintCount(), 3);
    // B is painted like the others but its frame equals the last one, so the count stays at 1
    // while the paint count goes on to 3.
    EXPECT_EQ(presents, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(sent[0], (std::vector<platform::Rect>{{0, 0, 64, 48}})) << "the first frame goes whole";
    EXPECT_TRUE(sent[1].empty());
    // Two boxes this close cost less as one rectangle.
    EXPECT_EQ(sent[2], (std::vector<platform::Rect>{{4, 8, 44, 18}}));
    // The corner of the new place holds the box and that of the old place is background again, so
    // the partial update left no trace behind.
    EXPECT_EQ(display.frame().pixel(34, 8), ink);
    EXPECT_EQ(display.frame().pixel(4, 8), platform::rgb(0, 0, 40));
}

}  // namespace
