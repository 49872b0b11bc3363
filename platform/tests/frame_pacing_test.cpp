// The pacing rules on the headless display's hand-moved clock: frame ticks and paints once per
// refresh, other timers on their own periods, late ticks never piled up, no turn without work.
#include "platform/core/frame_pacing.h"
#include "platform/headless/headless_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::HeadlessDisplay;
using platform::Message;
using platform::MessageKind;
using platform::Window;

constexpr int frameTimerId = 1;
constexpr int stepTimerId = 2;

// A window procedure that logs the time of every tick and paint, on the display's clock.
struct Log {
    std::vector<std::uint64_t> frameTicks;  // microseconds
    std::vector<std::uint64_t> stepTicks;
    std::vector<std::uint64_t> paints;
};

struct Program {
    bool frameTimer = false;
    int stepPeriodMs = 0;             // 0: no step timer
    bool stepInvalidates = true;      // the snake game repaints on every one of its ticks
};

Log run(const Program& program, int refreshRate, std::uint64_t milliseconds)
{
    Log log;
    HeadlessDisplay display([&](HeadlessDisplay& d) {
        d.setRefreshRate(refreshRate);
        d.advance(milliseconds);
    });
    auto now = [&] { return static_cast<std::uint64_t>(display.clock().performanceCounter()); };
    auto procedure = [&](Window& window, const Message& message) {
        switch (message.kind) {
        case MessageKind::create:
            if (program.frameTimer) window.setFrameTimer(frameTimerId);
            if (program.stepPeriodMs > 0) window.setTimer(stepTimerId, program.stepPeriodMs);
            break;
        case MessageKind::timer:
            (message.timerId == frameTimerId ? log.frameTicks : log.stepTicks).push_back(now());
            if (message.timerId == frameTimerId || program.stepInvalidates) window.invalidate();
            break;
        case MessageKind::paint: log.paints.push_back(now()); break;
        default: break;
        }
    };
    display.createWindow(platform::WindowDescription{"Pacing", 4, 4, {}}, procedure);
    display.runMessageLoop();
    return log;
}

// The shortest time between two successive entries.
std::uint64_t shortestGap(const std::vector<std::uint64_t>& times)
{
    std::uint64_t shortest = UINT64_MAX;
    for (std::size_t i = 1; i < times.size(); ++i) shortest = std::min(shortest, times[i] - times[i - 1]);
    return shortest;
}

// Whether no two paints fall into one refresh of a display at rate, its refreshes starting at 0.
bool atMostOnePaintPerRefresh(const std::vector<std::uint64_t>& paints, int rate)
{
    const std::uint64_t refreshNs = 1'000'000'000 / rate;
    for (std::size_t i = 1; i < paints.size(); ++i)
        if (paints[i] * 1000 / refreshNs == paints[i - 1] * 1000 / refreshNs) return false;
    return true;
}

struct RateCase {
    std::string name;
    int refreshRate;
    int expectedFramesPerSecond;
};

class FrameTimerRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameTimerRate, TicksAndPaintsOncePerRefresh)
{
    const Log log = run(Program{.frameTimer = true}, GetParam().refreshRate, 1000);
    const int expected = GetParam().expectedFramesPerSecond;
    // The first slot is at once, so one second holds one slot more than the rate.
    EXPECT_NEAR(static_cast<int>(log.frameTicks.size()), expected, 1);
    EXPECT_EQ(log.paints.size(), log.frameTicks.size());
    EXPECT_GE(shortestGap(log.paints), 1'000'000u / expected);
    EXPECT_TRUE(atMostOnePaintPerRefresh(log.paints, GetParam().refreshRate > 0 ? GetParam().refreshRate : 60));
    // Each paint follows its tick at once: the frame shown is always the fresh one.
    for (std::size_t i = 0; i < log.paints.size() && i < log.frameTicks.size(); ++i)
        EXPECT_EQ(log.paints[i], log.frameTicks[i]);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameTimerRate,
                         ::testing::Values(RateCase{"Unknown", 0, 60}, RateCase{"Hz60", 60, 60},
                                           RateCase{"Hz75", 75, 75}, RateCase{"Hz144", 144, 144}),
                         [](const auto& info) { return info.param.name; });

TEST(FramePacing, AStepTimerKeepsItsRhythmWhilePaintsFollowTheDisplay)
{
    // The snake game: a 10 ms timer that repaints on every tick, on a 60 Hz display.
    const Log log = run(Program{.stepPeriodMs = 10}, 60, 1000);
    ASSERT_EQ(log.stepTicks.size(), 100u);
    for (std::size_t i = 0; i < log.stepTicks.size(); ++i) EXPECT_EQ(log.stepTicks[i], (i + 1) * 10'000);
    EXPECT_NEAR(static_cast<int>(log.paints.size()), 60, 1);
    EXPECT_TRUE(atMostOnePaintPerRefresh(log.paints, 60));
    // Every tick's picture is shown within one refresh.
    for (std::uint64_t tick : log.stepTicks) {
        auto paint = std::lower_bound(log.paints.begin(), log.paints.end(), tick);
        if (paint != log.paints.end()) {
            EXPECT_LE(*paint - tick, 1'000'000u / 60 + 1);
        }
    }
}

TEST(FramePacing, AShortPeriodIsRaisedToTheMinimum)
{
    const Log log = run(Program{.stepPeriodMs = 1, .stepInvalidates = false}, 60, 100);
    ASSERT_EQ(log.stepTicks.size(), 10u);
    EXPECT_EQ(shortestGap(log.stepTicks), 10'000u);
    EXPECT_TRUE(log.paints.empty());
}

TEST(FramePacing, ALateTickIsOneTick)
{
    using namespace std::chrono_literals;
    platform::FramePacing pacing;
    const platform::TimePoint start{};
    pacing.startTimer(stepTimerId, 10, start);
    std::vector<int> ticks;
    platform::FramePacing::Turn turn{[&](int id) { ticks.push_back(id); }, [] { return false; }, [] {},
                                     [] { return false; }};
    // The loop was away for five periods and a half: one tick, and the next on the old beat.
    pacing.run(start + 55ms, turn);
    EXPECT_EQ(ticks, std::vector<int>{stepTimerId});
    EXPECT_EQ(pacing.nextWake(false), start + 60ms);
    pacing.run(start + 200ms, turn);
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_EQ(pacing.nextWake(false), start + 210ms);
}

TEST(FramePacing, AnInvalidationIsPaintedAtOnceButNeverTwiceInOneRefresh)
{
    using namespace std::chrono_literals;
    platform::FramePacing pacing(platform::refreshInterval(50));  // 20 ms
    const platform::TimePoint start = platform::TimePoint{} + 1s;
    bool pending = true;
    int paints = 0;
    platform::FramePacing::Turn turn{[](int) {}, [&] { return pending; }, [&] {
                                         ++paints;
                                         pending = false;
                                     },
                                     [] { return false; }};
    pacing.run(start, turn);
    EXPECT_EQ(paints, 1);
    pending = true;
    pacing.run(start + 5ms, turn);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(pacing.nextWake(true), start + 20ms);
    pacing.run(start + 20ms, turn);
    EXPECT_EQ(paints, 2);
    // A slot used late still ends on the beat.
    pending = true;
    pacing.run(start + 53ms, turn);
    EXPECT_EQ(paints, 3);
    pending = true;
    EXPECT_EQ(pacing.nextWake(true), start + 60ms);
}

TEST(FramePacing, WherePresentsWaitForTheDisplayTheNextSlotFollowsTheLastOne)
{
    using namespace std::chrono_literals;
    platform::FramePacing pacing(platform::refreshInterval(50));  // 20 ms
    pacing.setPresentsPaced(true);
    pacing.startFrameTimer(frameTimerId);
    const platform::TimePoint start = platform::TimePoint{} + 1s;
    int ticks = 0;
    platform::FramePacing::Turn turn{[&](int) { ++ticks; }, [] { return false; }, [] {}, [] { return false; }};
    pacing.run(start, turn);
    // The present returned at the refresh 7 ms on; the next frame is made three quarters of a
    // refresh later, ready before the refresh after.
    pacing.presented(start + 7ms);
    EXPECT_EQ(pacing.nextWake(false), start + 22ms);
    EXPECT_EQ(ticks, 1);
}

TEST(FramePacing, NothingToWaitForWhenNoTimerRunsAndNoPaintWaits)
{
    platform::FramePacing pacing;
    EXPECT_FALSE(pacing.nextWake(false));
    pacing.startFrameTimer(frameTimerId);
    EXPECT_TRUE(pacing.nextWake(false));
    pacing.killTimer(frameTimerId);
    EXPECT_FALSE(pacing.nextWake(false));
    EXPECT_TRUE(pacing.nextWake(true));
}

TEST(FramePacing, ATimerRestartedAsAFrameTimerIsOneTimer)
{
    const platform::TimePoint start{};
    platform::FramePacing pacing;
    pacing.startTimer(frameTimerId, 10, start);
    pacing.startFrameTimer(frameTimerId);
    pacing.startFrameTimer(frameTimerId);
    int ticks = 0;
    platform::FramePacing::Turn turn{[&](int) { ++ticks; }, [] { return false; }, [] {}, [] { return false; }};
    pacing.run(start + std::chrono::milliseconds(10), turn);
    EXPECT_EQ(ticks, 1);
}

TEST(FramePacing, ATimerKilledByAnEarlierTickDoesNotTick)
{
    const platform::TimePoint start{};
    platform::FramePacing pacing;
    pacing.startFrameTimer(1);
    pacing.startFrameTimer(2);
    std::vector<int> ticks;
    platform::FramePacing::Turn turn{[&](int id) {
                                         ticks.push_back(id);
                                         pacing.killTimer(2);
                                     },
                                     [] { return false; }, [] {}, [] { return false; }};
    pacing.run(start, turn);
    EXPECT_EQ(ticks, std::vector<int>{1});
}

// A loop on FramePacing alone that wakes when it asks to: a program with a frame timer, an
// optional 10 ms step timer that repaints, and paints that change the screen whenever changes()
// says so, reported to the pacing as the desktop does. Times are microseconds from the start.
class RestingLoop {
public:
    RestingLoop(bool stepTimer, std::function<bool(std::uint64_t)> changes) : changes_(std::move(changes))
    {
        pacing_.startFrameTimer(frameTimerId);
        if (stepTimer) pacing_.startTimer(stepTimerId, 10, start);
    }

    // Runs until the clock reaches the given time.
    void runUntil(std::uint64_t micros)
    {
        for (;;) {
            const platform::TimePoint wake = *pacing_.nextWake(pending_);
            if (wake > at(micros)) return;
            now_ = std::max(now_, wake);
            wakes.push_back(microsAt(now_));
            platform::FramePacing::Turn turn{[&](int id) {
                                                 if (id == stepTimerId) stepTicks.push_back(microsAt(now_));
                                                 pending_ = true;
                                             },
                                             [&] { return pending_; },
                                             [&] {
                                                 pending_ = false;
                                                 paints.push_back(microsAt(now_));
                                                 pacing_.painted(changes_(microsAt(now_)));
                                             },
                                             [] { return false; }};
            pacing_.run(now_, turn);
        }
    }

    void stirAt(std::uint64_t micros)
    {
        runUntil(micros);
        now_ = at(micros);
        pacing_.stir(now_);
    }

    bool resting() const { return pacing_.resting(); }

    std::vector<std::uint64_t> wakes;
    std::vector<std::uint64_t> paints;
    std::vector<std::uint64_t> stepTicks;

private:
    static constexpr platform::TimePoint start{};
    static platform::TimePoint at(std::uint64_t micros) { return start + std::chrono::microseconds(micros); }
    static std::uint64_t microsAt(platform::TimePoint t)
    {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(t - start).count());
    }

    platform::FramePacing pacing_;  // 60 Hz
    std::function<bool(std::uint64_t)> changes_;
    platform::TimePoint now_ = start;
    bool pending_ = false;
};

// The paints from the given time on, as gaps between them in whole refreshes (at 60 Hz).
std::vector<int> refreshesBetween(const std::vector<std::uint64_t>& paints, std::uint64_t from)
{
    std::vector<int> gaps;
    for (std::size_t i = 1; i < paints.size(); ++i)
        if (paints[i - 1] >= from) gaps.push_back(static_cast<int>((paints[i] - paints[i - 1] + 8'000) / 16'667));
    return gaps;
}

// The paints from the given time on, as gaps between them in microseconds.
std::vector<std::uint64_t> microsBetween(const std::vector<std::uint64_t>& paints, std::uint64_t from)
{
    std::vector<std::uint64_t> gaps;
    for (std::size_t i = 1; i < paints.size(); ++i)
        if (paints[i - 1] >= from) gaps.push_back(paints[i] - paints[i - 1]);
    return gaps;
}

const auto restingMicros = static_cast<std::uint64_t>(
    std::chrono::duration_cast<std::chrono::microseconds>(platform::restingSlotInterval).count());

TEST(FramePacingAtRest, AStillScreenPaintsOnTheRestsBeatUntilAFrameChanges)
{
    // Still for two seconds, then changing on every frame.
    RestingLoop loop(false, [](std::uint64_t at) { return at >= 2'000'000; });
    loop.runUntil(1'000'000);
    EXPECT_TRUE(loop.resting());
    const std::vector<std::uint64_t> stillGaps = microsBetween(loop.paints, 700'000);
    EXPECT_EQ(stillGaps, std::vector<std::uint64_t>(stillGaps.size(), restingMicros));
    // The first frame that changes ends the rest: the next slot is one refresh on.
    loop.runUntil(2'500'000);
    EXPECT_FALSE(loop.resting());
    const std::vector<int> movingGaps = refreshesBetween(loop.paints, 2'040'000);
    EXPECT_EQ(movingGaps, std::vector<int>(movingGaps.size(), 1));
}

TEST(FramePacingAtRest, ScreensThatChangeNowAndThenNeverRest)
{
    // A frame in every twenty changes something: fewer unchanged ones in a row than a rest takes.
    RestingLoop loop(false, [](std::uint64_t at) { return at / 16'667 % 20 == 0; });
    loop.runUntil(2'000'000);
    EXPECT_FALSE(loop.resting());
    const std::vector<int> gaps = refreshesBetween(loop.paints, 0);
    EXPECT_EQ(gaps, std::vector<int>(gaps.size(), 1));
}

TEST(FramePacingAtRest, AStepTimerWaitsForTheRestsSlotsAndTicksOnceInEach)
{
    RestingLoop loop(true, [](std::uint64_t) { return false; });
    loop.runUntil(1'000'000);
    ASSERT_TRUE(loop.resting());
    const std::size_t wakesBefore = loop.wakes.size();
    const std::size_t ticksBefore = loop.stepTicks.size();
    loop.runUntil(2'000'000);
    // Twenty-two wake-ups a second, each a slot with one step tick, instead of a hundred and sixty.
    EXPECT_NEAR(static_cast<int>(loop.wakes.size() - wakesBefore), 1'000'000 / restingMicros, 1);
    EXPECT_EQ(loop.stepTicks.size() - ticksBefore, loop.wakes.size() - wakesBefore);
    EXPECT_EQ(std::vector<std::uint64_t>(loop.paints.end() - 25, loop.paints.end()),
              std::vector<std::uint64_t>(loop.wakes.end() - 25, loop.wakes.end()));
}

TEST(FramePacingAtRest, InputEndsTheRestAtTheNextRefresh)
{
    // A key a little after a slot of the rest's, and one more than a refresh after it: the next
    // paint comes at the next refresh counted from that slot, not at the rest's next slot.
    for (const std::uint64_t after : {1'000, 20'000}) {
        SCOPED_TRACE(after);
        RestingLoop loop(false, [](std::uint64_t) { return false; });
        loop.runUntil(1'000'000);
        ASSERT_TRUE(loop.resting());
        const std::uint64_t last = loop.paints.back();
        loop.stirAt(last + after);
        EXPECT_FALSE(loop.resting());
        loop.runUntil(last + after + 16'667);
        ASSERT_EQ(loop.paints.size() >= 2 ? loop.paints[loop.paints.size() - 2] : 0, last);
        const std::uint64_t refreshes = after / 16'667 + 1;
        EXPECT_NEAR(static_cast<double>(loop.paints.back()), static_cast<double>(last + refreshes * 16'667), 2.0);
    }
}

}  // namespace
