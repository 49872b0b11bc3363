// The probe program on its own X server: its window, its frames, input, closing, idle cost.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/color.h"
#include "framework/tests/probe_fixture.h"
#include "testing/screen_watch.h"
#include "testing/xvfb_server.h"

namespace {

using desktoptest::Milliseconds;
using probetest::exitTimeout;
using probetest::linesOf;
using probetest::ProbeTest;

constexpr const char* probeTitle = probetest::probeTitle;
constexpr int probeWidth = probe::width;
constexpr int probeHeight = probe::height;

TEST_F(ProbeTest, WindowHasTheClientSizeTitleAndClass)
{
    std::optional<desktoptest::WindowGeometry> geometry = desktoptest::windowGeometry(server_, window_);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, probeWidth);
    EXPECT_EQ(geometry->height, probeHeight);
    EXPECT_EQ(desktoptest::windowTitle(server_, window_), probeTitle);
    std::optional<std::vector<std::string>> windowClass = desktoptest::windowClass(server_, window_);
    ASSERT_TRUE(windowClass);
    EXPECT_EQ(*windowClass, (std::vector<std::string>{probeTitle, probeTitle}));
}

TEST_F(ProbeTest, WindowCarriesTheIconInEverySize)
{
    // xprop lists each image of _NET_WM_ICON as "Icon (w x h):" before drawing it in text.
    const std::optional<std::string> property = desktoptest::runCommand(
        {"xprop", "-len", "1000000", "-id", std::to_string(window_), "-notype", "_NET_WM_ICON"},
        server_.environment());
    ASSERT_TRUE(property);
    std::vector<std::string> sizes;
    for (std::size_t at = property->find("Icon ("); at != std::string::npos; at = property->find("Icon (", at + 1)) {
        sizes.push_back(property->substr(at + 6, property->find(')', at) - at - 6));
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"16 x 16", "24 x 24", "32 x 32", "48 x 48", "64 x 64", "128 x 128",
                                               "256 x 256"}));
}

struct Sample {
    int x, y;
    platform::Color color;
};

// The corners and the pixels on either side of the quadrant borders, as the probe first draws them.
const std::vector<Sample> firstFrame = {
    {0, 0, platform::rgb(255, 0, 0)},         {159, 99, platform::rgb(255, 0, 0)},
    {160, 0, platform::rgb(0, 255, 0)},       {319, 99, platform::rgb(0, 255, 0)},
    {0, 100, platform::rgb(0, 0, 255)},       {159, 199, platform::rgb(0, 0, 255)},
    {160, 100, platform::rgb(255, 255, 255)}, {319, 199, platform::rgb(255, 255, 255)},
};

// The same after C: only the top-left quadrant differs.
std::vector<Sample> changedFrame()
{
    std::vector<Sample> samples = firstFrame;
    samples[0].color = samples[1].color = platform::rgb(255, 255, 0);
    return samples;
}

// Whether the window shows samples, waiting a few seconds for it: a frame reaches the screen a
// moment after what asked for it.
::testing::AssertionResult showsPicture(const desktoptest::XvfbServer& server, desktoptest::WindowId window,
                                        const std::vector<Sample>& samples)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::optional<platform::Canvas> shot;
    for (;;) {
        shot = desktoptest::screenshot(server, window);
        bool matches = shot && shot->width() == probeWidth && shot->height() == probeHeight;
        for (const Sample& s : samples) matches = matches && shot->pixel(s.x, s.y) == s.color;
        if (matches) return ::testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() > deadline) break;
    }
    if (!shot) return ::testing::AssertionFailure() << "no screenshot";
    if (shot->width() != probeWidth || shot->height() != probeHeight)
        return ::testing::AssertionFailure() << "window of " << shot->width() << " x " << shot->height();
    auto failure = ::testing::AssertionFailure();
    for (const Sample& s : samples)
        if (shot->pixel(s.x, s.y) != s.color)
            failure << "at (" << s.x << ", " << s.y << ") colour " << shot->pixel(s.x, s.y) << " not " << s.color
                    << "; ";
    return failure;
}

TEST_F(ProbeTest, FirstFrameIsOnScreen) { EXPECT_TRUE(showsPicture(server_, window_, firstFrame)); }

TEST_F(ProbeTest, AnUnchangedFrameSendsNothingAndAChangeOnlyWhatChanged)
{
    ASSERT_TRUE(showsPicture(server_, window_, firstFrame));
    desktoptest::DamageRecorder damage(server_, window_);
    ASSERT_TRUE(damage.watching());
    // The probe paints every frame, always the same picture.
    EXPECT_EQ(damage.drawnDuring(Milliseconds(500)).size(), 0u);
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"c"}));
    EXPECT_TRUE(showsPicture(server_, window_, changedFrame()));
    const std::vector<platform::Rect> drawn = damage.drawnDuring(Milliseconds(200));
    EXPECT_FALSE(drawn.empty());
    // The top-left quadrant, in whole tiles of the comparison.
    const platform::Rect quadrantTiles{0, 0, 192, 112};
    for (const platform::Rect& r : drawn)
        EXPECT_TRUE(r.left >= quadrantTiles.left && r.top >= quadrantTiles.top && r.right <= quadrantTiles.right &&
                    r.bottom <= quadrantTiles.bottom)
            << "sent (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

TEST_F(ProbeTest, APartCoveredForAMomentIsShownAgain)
{
    ASSERT_TRUE(showsPicture(server_, window_, firstFrame));
    ASSERT_TRUE(desktoptest::coverForAMoment(server_, window_, probeWidth * 3 / 4, probeHeight * 3 / 4));
    EXPECT_TRUE(showsPicture(server_, window_, firstFrame));
}

// Upper bounds only: a busy machine may show fewer frames, never more than the display does
// (Xvfb reports no refresh rate, so 60 Hz is the pace).
TEST_F(ProbeTest, NeverUpdatesOrPaintsFasterThanTheDisplayRefreshes)
{
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(probe_->signal(SIGTERM));
    ASSERT_EQ(probe_->waitForExit(exitTimeout), 0);
    const double lifetime = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const double mostFrames = lifetime * 60 + 2;
    std::vector<std::string> lines = linesOf(logPath());
    ASSERT_GE(lines.size(), 2u);
    long paints = -1;
    long updates = -1;
    std::sscanf(lines[lines.size() - 2].c_str(), "paints %ld", &paints);
    std::sscanf(lines.back().c_str(), "updates %ld", &updates);
    EXPECT_GT(paints, 0);
    EXPECT_LE(paints, mostFrames) << "over " << lifetime << " s";
    EXPECT_LE(updates, mostFrames) << "over " << lifetime << " s";
}

TEST_F(ProbeTest, KeysReachTheGameWithTheirCodesAndRepeatFlag)
{
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    // Alt combinations and F10 belong to the desktop and must not arrive; "b" marks the end.
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"Return", "KP_Enter", "Escape", "space", "Left", "Up", "Right",
                                                 "Down", "a", "z", "P", "5", "0", "alt+a", "F10", "Shift_L"}));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"b"}));
    EXPECT_EQ(logWithPrefix("key 66 0", "key "),
              (std::vector<std::string>{"key 13 0", "key 13 0", "key 27 0", "key 32 0", "key 37 0", "key 38 0",
                                        "key 39 0", "key 40 0", "key 65 0", "key 90 0", "key 80 0", "key 53 0",
                                        "key 48 0", "key 66 0"}));
}

TEST_F(ProbeTest, AHeldKeyArrivesOnceFreshThenAsRepeats)
{
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::holdKey(server_, "r", desktoptest::autoRepeatDelay + 3 * desktoptest::autoRepeatInterval));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"b"}));
    std::vector<std::string> keys = keyMessages("up 66");
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(keys.front(), "key 82 0");
    // The server repeats a key as a release and a press: none of those is a key-up.
    for (std::size_t i = 1; i + 3 < keys.size(); ++i) EXPECT_EQ(keys[i], "key 82 1");
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"up 82", "key 66 0", "up 66"}));
}

// The key-downs and key-ups of a run of xdotool's keydown and keyup commands in one call, with
// auto-repeats left out.
std::vector<std::string> freshKeyMessages(std::vector<std::string> keys)
{
    std::erase_if(keys, [](const std::string& line) { return line.starts_with("key ") && line.ends_with(" 1"); });
    return keys;
}

TEST_F(ProbeTest, EveryKeyThatWentDownComesUpOnceWithTheSameCode)
{
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    // Alt combinations, F10 and Shift never went down for the game, so never come up either.
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"Return", "KP_Enter", "space", "a", "Left", "KP_Left", "alt+a",
                                                 "F10", "Shift_L", "b"}));
    EXPECT_EQ(freshKeyMessages(keyMessages("up 66")),
              (std::vector<std::string>{"key 13 0", "up 13", "key 13 0", "up 13", "key 32 0", "up 32", "key 65 0",
                                        "up 65", "key 37 0", "up 37", "key 37 0", "up 37", "key 66 0", "up 66"}));
}

// Two players on one keyboard: W A S D and Space for one, the arrows and Enter for the other, all
// held at once and let go in another order. A PC keyboard's own wiring may drop some such
// chords (its rollover); the X server and SDL drop none.
TEST_F(ProbeTest, ManyKeysHeldAtOnceAllGoDownAndComeUp)
{
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::runCommand({"xdotool", "keydown", "--delay", "5", "w", "a", "s", "d", "space", "Left",
                                         "Up", "Right", "Down", "Return", "keyup", "--delay", "5", "Up", "w", "Return",
                                         "a", "Left", "s", "Right", "d", "Down", "space"},
                                        server_.environment()));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"b"}));
    EXPECT_EQ(freshKeyMessages(keyMessages("up 66")),
              (std::vector<std::string>{"key 87 0", "key 65 0", "key 83 0", "key 68 0", "key 32 0", "key 37 0",
                                        "key 38 0", "key 39 0", "key 40 0", "key 13 0", "up 38",    "up 87",
                                        "up 13",    "up 65",    "up 37",    "up 83",    "up 39",    "up 68",
                                        "up 40",    "up 32",    "key 66 0", "up 66"}));
}

// What a key means is settled at its press: a letter let go after the layout group changed, or
// a keypad arrow let go after Num Lock was switched on, comes up with the code it went down with.
TEST_F(ProbeTest, AKeyComesUpWithTheCodeOfItsPress)
{
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::setLayouts(server_, "us,dvorak"));
    constexpr int us = 0, dvorak = 1;
    constexpr int keyRightOfA = 39;  // S on US, O on Dvorak
    ASSERT_TRUE(desktoptest::lockLayoutGroup(server_, us));
    ASSERT_TRUE(desktoptest::setKeycode(server_, keyRightOfA, true));
    ASSERT_TRUE(desktoptest::lockLayoutGroup(server_, dvorak));
    ASSERT_TRUE(desktoptest::setKeycode(server_, keyRightOfA, false));
    ASSERT_TRUE(desktoptest::pressKeycode(server_, keyRightOfA));
    ASSERT_TRUE(desktoptest::lockLayoutGroup(server_, us));
    ASSERT_TRUE(desktoptest::keyDown(server_, "KP_Left"));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"Num_Lock"}));
    ASSERT_TRUE(desktoptest::keyUp(server_, "KP_Left"));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"Num_Lock", "b"}));
    EXPECT_EQ(freshKeyMessages(keyMessages("up 66")),
              (std::vector<std::string>{"key 83 0", "up 83", "key 79 0", "up 79", "key 37 0", "up 37", "key 66 0",
                                        "up 66"}));
}

TEST_F(ProbeTest, KeypadArrowsAreArrowsWhileNumLockIsOff)
{
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    // With Num Lock on, the same key is the keypad's 4, which no program is given.
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"KP_Left", "KP_Up", "KP_Right", "KP_Down", "Num_Lock", "KP_Left",
                                                 "Num_Lock", "KP_Left", "b"}));
    EXPECT_EQ(logWithPrefix("key 66 0", "key "), (std::vector<std::string>{"key 37 0", "key 38 0", "key 39 0",
                                                                           "key 40 0", "key 37 0", "key 66 0"}));
}

// The probe, and another program whose window can have the keyboard before it.
class HeldKeyTest : public ProbeTest {
protected:
    void startOtherProgram()
    {
        otherProgram_.emplace("xev", server_.environment());
        ASSERT_TRUE(otherProgram_->started());
        std::optional<desktoptest::WindowId> other = desktoptest::findWindow(server_, "Event Tester");
        ASSERT_TRUE(other);
        otherWindow_ = *other;
    }

    // Return goes down while the other program's window has the focus, which then moves to the
    // probe with the key still held.
    void holdReturnAsTheFocusArrives()
    {
        ASSERT_NO_FATAL_FAILURE(startOtherProgram());
        ASSERT_TRUE(desktoptest::focusWindow(server_, otherWindow_));
        ASSERT_TRUE(desktoptest::keyDown(server_, "Return"));
        ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    }

    std::optional<desktoptest::ChildProcess> otherProgram_;
    desktoptest::WindowId otherWindow_ = 0;
};

// Holding Enter on a card of the launcher starts a game whose window then gets the same Enter's
// auto-repeats: they must not count as fresh presses there.
TEST_F(HeldKeyTest, AKeyHeldWhenTheWindowGainsTheKeyboardArrivesAsRepeatsOnly)
{
    ASSERT_NO_FATAL_FAILURE(holdReturnAsTheFocusArrives());
    std::this_thread::sleep_for(desktoptest::autoRepeatDelay + 4 * desktoptest::autoRepeatInterval);
    ASSERT_TRUE(desktoptest::keyUp(server_, "Return"));
    // Once let up, the same key is a fresh press again. The repeats went down for the probe, so
    // the release comes up there.
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"Return", "b"}));
    std::vector<std::string> keys = keyMessages("up 66");
    std::erase(keys, "deactivate");  // the other program's window took the focus first
    ASSERT_GE(keys.size(), 6u);
    for (std::size_t i = 0; i + 5 < keys.size(); ++i) EXPECT_EQ(keys[i], "key 13 1") << "key-down " << i;
    EXPECT_EQ(std::vector<std::string>(keys.end() - 5, keys.end()),
              (std::vector<std::string>{"up 13", "key 13 0", "up 13", "key 66 0", "up 66"}));
}

// A key held as the window gains the keyboard and let go before it repeats reaches the window
// as nothing at all; its next press is a fresh one.
TEST_F(HeldKeyTest, AKeyHeldWhenTheWindowGainsTheKeyboardIsFreshOnceLetGo)
{
    ASSERT_NO_FATAL_FAILURE(holdReturnAsTheFocusArrives());
    ASSERT_TRUE(desktoptest::keyUp(server_, "Return"));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"Return", "b"}));
    std::vector<std::string> keys = keyMessages("up 66");
    std::erase(keys, "deactivate");  // the other program's window took the focus first
    EXPECT_EQ(keys, (std::vector<std::string>{"key 13 0", "up 13", "key 66 0", "up 66"}));
}

// A key held while the focus moves to another window comes up before the deactivation, and its
// release there gives nothing more, neither then nor once the probe has the focus again.
TEST_F(HeldKeyTest, AKeyHeldAsTheFocusLeavesComesUpBeforeTheDeactivation)
{
    ASSERT_NO_FATAL_FAILURE(startOtherProgram());
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::keyDown(server_, "Return"));
    ASSERT_TRUE(desktoptest::keyDown(server_, "w"));
    ASSERT_TRUE(desktoptest::focusWindow(server_, otherWindow_));
    ASSERT_TRUE(desktoptest::keyUp(server_, "Return"));
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::keyUp(server_, "w"));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"b"}));
    std::vector<std::string> keys = freshKeyMessages(keyMessages("up 66"));
    // The two key-ups may come in either order, but both before the deactivation.
    if (keys.size() > 3) std::sort(keys.begin() + 2, keys.begin() + 4);
    EXPECT_EQ(keys, (std::vector<std::string>{"key 13 0", "key 87 0", "up 13", "up 87", "deactivate", "key 66 0",
                                              "up 66"}));
}

// Three layout groups, US, Dvorak and Russian, switched while the probe runs: each press means
// what the group active at that moment puts on the key, and a Cyrillic letter is the Latin one
// at its place on a US keyboard.
TEST_F(ProbeTest, LettersFollowTheLayoutGroupActiveAtThePress)
{
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::setLayouts(server_, "us,dvorak,ru"));
    constexpr int us = 0, dvorak = 1, russian = 2;
    // X key codes of a PC keyboard.
    constexpr int keyRightOfA = 39;  // S, O, Cyrillic yeru
    constexpr int keyRightOfL = 47;  // ';', S, Cyrillic zhe
    constexpr int keyOfQ = 24;       // Q, apostrophe, Cyrillic short i
    struct Press {
        int group;
        int keycode;
        const char* expected;  // the probe's log line, or nothing
    };
    const Press presses[] = {
        {us, keyRightOfA, "key 83 0"},      {dvorak, keyRightOfA, "key 79 0"}, {dvorak, keyRightOfL, "key 83 0"},
        {dvorak, keyOfQ, nullptr},          {us, keyRightOfL, nullptr},        {us, keyOfQ, "key 81 0"},
        {russian, keyRightOfA, "key 83 0"}, {russian, keyRightOfL, nullptr},   {russian, keyOfQ, "key 81 0"},
        {us, keyRightOfA, "key 83 0"},
    };
    std::vector<std::string> expected;
    for (const Press& press : presses) {
        ASSERT_TRUE(desktoptest::lockLayoutGroup(server_, press.group));
        ASSERT_TRUE(desktoptest::pressKeycode(server_, press.keycode));
        if (press.expected) expected.push_back(press.expected);
    }
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"b"}));
    expected.push_back("key 66 0");
    EXPECT_EQ(logWithPrefix("key 66 0", "key "), expected);
}

TEST_F(ProbeTest, LeftClicksAndPointerMovesReachTheGame)
{
    ASSERT_TRUE(desktoptest::click(server_, window_, 10, 20));
    // Middle and right buttons and the wheel reach no game.
    for (int button : {2, 3, 4, 5}) ASSERT_TRUE(desktoptest::click(server_, window_, 30, 40, button));
    ASSERT_TRUE(desktoptest::click(server_, window_, 50, 60));
    EXPECT_EQ(logWithPrefix("click 50 60", "click "), (std::vector<std::string>{"click 10 20", "click 50 60"}));
    std::vector<std::string> moves = logWithPrefix("click 50 60", "move ");
    EXPECT_NE(std::find(moves.begin(), moves.end(), "move 30 40"), moves.end());
}

TEST_F(ProbeTest, LosingTheFocusDeactivatesOnceAndRegainingItDoesNothing)
{
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    // The root window takes the focus from the probe, then the probe gets it back twice.
    std::optional<desktoptest::WindowId> rootId = desktoptest::rootWindow(server_);
    ASSERT_TRUE(rootId);
    ASSERT_TRUE(desktoptest::focusWindow(server_, *rootId));
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"b"}));
    EXPECT_EQ(logWithPrefix("key 66 0", "deactivate"), (std::vector<std::string>{"deactivate"}));
}

struct EndCase {
    const char* name;
    std::function<bool(desktoptest::XvfbServer&, desktoptest::ChildProcess&, desktoptest::WindowId)> end;
};

class ProbeEndTest : public ProbeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProbeEndTest, EndsWithExitCodeZeroAndPrintsNothing)
{
    // Let the loop run a few frames first, so the end arrives in the middle of normal work.
    std::this_thread::sleep_for(Milliseconds(200));
    ASSERT_TRUE(GetParam().end(server_, *probe_, window_));
    EXPECT_EQ(probe_->waitForExit(exitTimeout), 0);
    EXPECT_EQ(probe_->stdoutText(), "");
    EXPECT_EQ(probe_->stderrText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProbeEndTest,
    ::testing::Values(
        EndCase{"SigTerm", [](auto&, auto& probe, auto) { return probe.signal(SIGTERM); }},
        EndCase{"SigInt", [](auto&, auto& probe, auto) { return probe.signal(SIGINT); }},
        EndCase{"CloseButton",
                [](auto& server, auto&, auto window) { return desktoptest::closeWindow(server, window); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A display that cannot be opened: which variables name it, and the name the error must give.
struct UnopenableDisplay {
    const char* name;
    std::vector<std::string> set;
    std::vector<std::string> named;  // texts the one line must hold
};

void PrintTo(const UnopenableDisplay& display, std::ostream* out) { *out << display.name; }

// An X display number no server here listens on.
std::string unusedXDisplay()
{
    int number = 4711;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
           std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    return ":" + std::to_string(number);
}

const std::string noXServer = unusedXDisplay();
constexpr const char* noCompositor = "quorbel-no-compositor";

class ProbeWithoutDisplay : public ::testing::TestWithParam<UnopenableDisplay> {};

TEST_P(ProbeWithoutDisplay, ExitsWithOneAfterOneLineOnStandardErrorNamingTheDisplay)
{
    // The Wayland socket is looked for in the runtime folder; an empty one has none.
    desktoptest::TemporaryFolder runtime;
    std::vector<std::string> environment =
        desktoptest::environmentWith({"XDG_RUNTIME_DIR=" + runtime.path()}, {"DISPLAY", "WAYLAND_DISPLAY"});
    environment.insert(environment.end(), GetParam().set.begin(), GetParam().set.end());
    desktoptest::ChildProcess probe(DESKTOP_PROBE, environment);
    ASSERT_TRUE(probe.started());
    EXPECT_EQ(probe.waitForExit(exitTimeout), 1);
    std::string error = probe.stderrText();
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_EQ(error.rfind(std::string(probeTitle) + ": cannot open a window: ", 0), 0u) << error;
    for (const std::string& name : GetParam().named) EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_EQ(probe.stdoutText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ProbeWithoutDisplay,
    ::testing::Values(
        UnopenableDisplay{"NoneNamed", {}, {"neither DISPLAY nor WAYLAND_DISPLAY"}},
        UnopenableDisplay{"NoXServer", {"DISPLAY=" + noXServer}, {"X display \"" + noXServer + "\""}},
        UnopenableDisplay{"NoCompositor",
                          {std::string("WAYLAND_DISPLAY=") + noCompositor},
                          {std::string("Wayland display \"") + noCompositor + "\""}},
        UnopenableDisplay{"NeitherOfTwo",
                          {"DISPLAY=" + noXServer, std::string("WAYLAND_DISPLAY=") + noCompositor},
                          {"X display \"" + noXServer + "\"", std::string("Wayland display \"") + noCompositor + "\""}},
        UnopenableDisplay{"ANameWithALineBreak", {"DISPLAY=" + noXServer + "\nx"}, {noXServer + "?x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Measures, and does not judge, what an idle program costs: the loop must sleep between ticks.
TEST_F(ProbeTest, IdleProcessorUseIsMeasured)
{
    std::this_thread::sleep_for(Milliseconds(500));
    std::optional<double> before = probe_->cpuSeconds();
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    std::optional<double> after = probe_->cpuSeconds();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(before && after);
    double share = (*after - *before) / wall * 100;
    ASSERT_TRUE(probe_->signal(SIGTERM));
    ASSERT_EQ(probe_->waitForExit(exitTimeout), 0);
    std::vector<std::string> lines = linesOf(logPath());
    std::string updates = lines.empty() ? "?" : lines.back();
    std::ostringstream report;
    report << "idle processor use " << share << " % of one core over " << wall << " s; " << updates;
    std::cout << report.str() << '\n';
    RecordProperty("idle_cpu_percent", std::to_string(share));
}

TEST(ProbeWithoutJapaneseFonts, SaysOnceWhichPackageIsMissingAndRuns)
{
    desktoptest::TemporaryFolder folder;
    // A font configuration that knows a Latin face only (or none, where that is not installed).
    const std::string configuration = folder.file("fonts.conf");
    testsupport::writeFile(configuration, "<?xml version=\"1.0\"?>\n"
                                          "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                          "<fontconfig>\n"
                                          "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                                          "  <cachedir>" + folder.file("cache") + "</cachedir>\n"
                                          "</fontconfig>\n");
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    desktoptest::ChildProcess probe(
        DESKTOP_PROBE, desktoptest::environmentWith(
                           {"DISPLAY=" + server.displayName(), "FONTCONFIG_FILE=" + configuration}, {"WAYLAND_DISPLAY"}));
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(desktoptest::findWindow(server, probeTitle)) << probe.stderrText();
    ASSERT_TRUE(probe.signal(SIGTERM));
    EXPECT_EQ(probe.waitForExit(exitTimeout), 0);
    const std::string error = probe.stderrText();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(error.rfind("desktop_probe: ", 0), 0u) << error;
    EXPECT_NE(error.find("install the package fonts-noto-cjk\n"), std::string::npos) << error;
}

}  // namespace
