// The Windows gamepads on a scripted XInput: pads plugged into slots, their buttons and stick
// changed between polls, pulled out, and the window's focus, against the key messages they
// give; how rarely empty slots are read; and the system's XInput loaded at run time, from the
// system's folder only.
#include "platform/windows/windows_gamepads.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tests/planted_xinput.h"
#include "platform/tests/pad_key_log.h"
#include "platform/windows/windows_xinput.h"

namespace {

using padtest::describe;

using platform::Message;
using platform::MessageKind;
using platform::WindowsGamepads;
using std::chrono::milliseconds;
using Clock = WindowsGamepads::Clock;
namespace keys = platform::keys;

Clock::time_point at(int ms) { return Clock::time_point{} + milliseconds(ms); }

// Slots as a test sets them, each read counted.
class ScriptedXInput final : public platform::XInputSource {
public:
    std::optional<XINPUT_STATE> state(DWORD slot) override
    {
        ++reads[slot];
        return slots[slot];
    }

    // The pad in slot now holds buttons and the stick at (x, y), as XInput gives them; each
    // change is a new packet.
    void set(int slot, WORD buttons, SHORT x, SHORT y)
    {
        XINPUT_STATE state = slots[slot].value_or(XINPUT_STATE{});
        ++state.dwPacketNumber;
        state.Gamepad.wButtons = buttons;
        state.Gamepad.sThumbLX = x;
        state.Gamepad.sThumbLY = y;
        slots[slot] = state;
    }

    std::array<std::optional<XINPUT_STATE>, WindowsGamepads::slotCount> slots;
    std::array<int, WindowsGamepads::slotCount> reads{};
};

struct Step {
    enum class Kind { set, pullOut, poll, repeat, focusLost, focusGained, devicesChanged } kind;
    int slot = 0;
    WORD buttons = 0;
    SHORT x = 0;
    SHORT y = 0;
    int at = 0;
};

Step set(int slot, WORD buttons, SHORT x = 0, SHORT y = 0)
{
    return {.kind = Step::Kind::set, .slot = slot, .buttons = buttons, .x = x, .y = y};
}
Step pullOut(int slot) { return {.kind = Step::Kind::pullOut, .slot = slot}; }
Step poll(int ms) { return {.kind = Step::Kind::poll, .at = ms}; }
Step repeatAt(int ms) { return {.kind = Step::Kind::repeat, .at = ms}; }
Step focusLost() { return {.kind = Step::Kind::focusLost}; }
Step focusGained() { return {.kind = Step::Kind::focusGained}; }
Step devicesChanged() { return {.kind = Step::Kind::devicesChanged}; }

struct Case {
    const char* name;
    std::vector<Step> script;
    std::vector<std::string> log;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> run(const std::vector<Step>& script)
{
    auto owned = std::make_unique<ScriptedXInput>();
    ScriptedXInput& xinput = *owned;
    WindowsGamepads pads(std::move(owned));
    std::vector<std::string> log;
    const auto add = [&log](const std::vector<Message>& messages) {
        for (const Message& message : messages) log.push_back(describe(message));
    };
    for (const Step& step : script) {
        switch (step.kind) {
        case Step::Kind::set: xinput.set(step.slot, step.buttons, step.x, step.y); break;
        case Step::Kind::pullOut: xinput.slots[step.slot].reset(); break;
        case Step::Kind::poll: add(pads.poll(at(step.at))); break;
        case Step::Kind::repeat:
            if (auto repeat = pads.dueRepeat(at(step.at))) add({platform::keyDownMessage(*repeat)});
            break;
        case Step::Kind::focusLost:
            for (const platform::HeldKey& key : pads.focusLost()) add({platform::keyUpMessage(key)});
            break;
        case Step::Kind::focusGained: pads.focusGained(); break;
        case Step::Kind::devicesChanged: pads.devicesChanged(); break;
        }
    }
    return log;
}

class XInputScript : public ::testing::TestWithParam<Case> {};

TEST_P(XInputScript, GivesTheKeys) { EXPECT_EQ(run(GetParam().script), GetParam().log); }

constexpr WORD a = XINPUT_GAMEPAD_A;
constexpr WORD b = XINPUT_GAMEPAD_B;
constexpr WORD x = XINPUT_GAMEPAD_X;
constexpr WORD y = XINPUT_GAMEPAD_Y;
constexpr WORD up = XINPUT_GAMEPAD_DPAD_UP;
constexpr SHORT rim = static_cast<SHORT>(platform::stickDeadZone);
constexpr SHORT past = rim + 1;

INSTANTIATE_TEST_SUITE_P(
    Buttons, XInputScript,
    ::testing::Values(
        Case{"APressAndItsRelease", {set(0, 0), poll(0), set(0, a), poll(10), set(0, 0), poll(20)},
             {"down Enter 1", "up Enter 1"}},
        Case{"EveryMappedButton",
             {set(0, 0), poll(0),
              set(0, a | b | x | y | XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_LEFT_SHOULDER |
                         XINPUT_GAMEPAD_RIGHT_SHOULDER | XINPUT_GAMEPAD_DPAD_LEFT | up | XINPUT_GAMEPAD_DPAD_RIGHT |
                         XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_LEFT_THUMB | XINPUT_GAMEPAD_RIGHT_THUMB),
              poll(10)},
             {"down Left 1", "down Up 1", "down Right 1", "down Down 1", "down Enter 1", "down Escape 1",
              "down P 1", "down R 1", "down Escape 1", "down X 1", "down Z 1", "down C 1"}},
        Case{"FromOneButtonToTheNextBetweenPolls",
             {set(0, 0), poll(0), set(0, a), poll(10), set(0, b), poll(20)},
             {"down Enter 1", "up Enter 1", "down Escape 1"}},
        Case{"HeldAsThePadIsFoundGivesNothing",
             {set(0, a, -past, past), poll(0), set(0, 0), poll(10), set(0, a), poll(20)}, {"down Enter 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// XInput's vertical axis grows upwards.
INSTANTIATE_TEST_SUITE_P(
    Stick, XInputScript,
    ::testing::Values(
        Case{"NothingUpToTheDeadZonesEdge",
             {set(0, 0), poll(0), set(0, 0, rim, rim), poll(10), set(0, 0, -rim, -rim), poll(20), set(0, 0, past, 0),
              poll(30), set(0, 0, rim, 0), poll(40)},
             {"down Right 1", "up Right 1"}},
        Case{"UpIsPositive",
             {set(0, 0), poll(0), set(0, 0, 0, 20000), poll(10), set(0, 0, 0, -32768), poll(20)},
             {"down Up 1", "up Up 1", "down Down 1"}},
        Case{"StraightAcross",
             {set(0, 0), poll(0), set(0, 0, -32768, 0), poll(10), set(0, 0, 32767, 0), poll(20)},
             {"down Left 1", "up Left 1", "down Right 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pads numbered as they come, whichever slot they are in; pulled out and the focus lost.
INSTANTIATE_TEST_SUITE_P(
    Pads, XInputScript,
    ::testing::Values(
        Case{"TheFirstPadIsOneInAnySlot", {set(2, 0), poll(0), set(2, x), poll(10)}, {"down X 1"}},
        Case{"NumbersByArrival",
             {set(3, 0), poll(0), set(1, 0), poll(1000), set(1, y), set(3, y), poll(1010), pullOut(3), poll(1020),
              set(0, 0), poll(2000), set(0, a), set(1, y | a), poll(2010)},
             {"down R 2", "down R 1", "up R 1", "down Enter 1", "down Enter 2"}},
        Case{"PulledOutWhileHeld",
             {set(0, 0), poll(0), set(0, b), poll(10), pullOut(0), poll(20), repeatAt(600)},
             {"down Escape 1", "up Escape 1"}},
        Case{"HeldRepeats",
             {set(0, 0), poll(0), set(0, up), poll(10), repeatAt(509), repeatAt(510), repeatAt(530), repeatAt(544),
              set(0, 0), poll(545), repeatAt(600)},
             {"down Up 1", "again Up 1", "again Up 1", "up Up 1"}},
        Case{"LosingTheFocusLetsGo",
             {set(0, 0), poll(0), set(0, a), poll(10), focusLost(), repeatAt(600), set(0, a | b), poll(610),
              focusGained(), set(0, 0), poll(620), set(0, b), poll(630)},
             {"down Enter 1", "up Enter 1", "down Escape 1"}},
        Case{"APadPluggedInIsFoundWithinASecond",
             {poll(0), set(0, 0), set(0, a), poll(990), set(0, 0), poll(1000), set(0, a), poll(1010)},
             {"down Enter 1"}},
        Case{"APadPluggedInIsFoundAtOnceWhenTheDevicesChange",
             {poll(0), set(0, 0), devicesChanged(), poll(10), set(0, a), poll(20)}, {"down Enter 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsGamepads, ReadEmptySlotsOnlyOnceASecondAndWakeOftenOnlyForPads)
{
    auto owned = std::make_unique<ScriptedXInput>();
    ScriptedXInput& xinput = *owned;
    WindowsGamepads pads(std::move(owned));
    for (int ms = 0; ms <= 2990; ms += 10) pads.poll(at(ms));
    EXPECT_EQ(xinput.reads, (std::array<int, 4>{3, 3, 3, 3}));  // at 0, 1000 and 2000 ms
    EXPECT_EQ(pads.nextWake(), at(3000));  // only for the next read of the empty slots

    xinput.set(1, 0, 0, 0);
    pads.devicesChanged();
    pads.poll(at(3000));
    EXPECT_EQ(pads.nextWake(), at(3000) + WindowsGamepads::pollInterval);
    for (int ms = 3010; ms <= 3990; ms += 10) pads.poll(at(ms));
    EXPECT_EQ(xinput.reads, (std::array<int, 4>{4, 103, 4, 4}));  // the pad at every poll
}

TEST(WindowsGamepads, WithoutXInputThereAreNoPads)
{
    WindowsGamepads pads(nullptr);
    EXPECT_TRUE(pads.poll(at(0)).empty());
    EXPECT_FALSE(pads.nextWake());
}

// The system's XInput, found by name at run time (wine has one), answers for every slot, and
// comes from the system's folder even with an xinput1_4.dll planted beside the program, which
// the usual search order would have taken first.
TEST(WindowsGamepads, TheSystemsXInputLoadsAndNeverOnePlantedBesideTheProgram)
{
    // The plant is what a plain LoadLibraryW loads (under wine only where its own DLL does not
    // come first: windows.sh tells it so for this program). Looked at first, since the system's
    // XInput stays loaded once it was asked for a state, and a module loaded already is what
    // every later load by the same name gets.
    HMODULE planted = LoadLibraryW(L"xinput1_4.dll");
    ASSERT_TRUE(planted);
    using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
    auto getState = reinterpret_cast<GetState>(reinterpret_cast<void*>(GetProcAddress(planted, "XInputGetState")));
    XINPUT_STATE plantedState{};
    EXPECT_TRUE(getState && getState(0, &plantedState) == ERROR_SUCCESS && plantedState.dwPacketNumber == plantedPacket);
    FreeLibrary(planted);

    std::unique_ptr<platform::XInputSource> xinput = platform::loadSystemXInput();
    ASSERT_TRUE(xinput);
    for (DWORD slot = 0; slot < WindowsGamepads::slotCount; ++slot) {
        const std::optional<XINPUT_STATE> state = xinput->state(slot);
        EXPECT_FALSE(state && state->dwPacketNumber == plantedPacket) << "slot " << slot;
    }
}

}  // namespace
