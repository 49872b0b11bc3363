// What a game's frames cost while another process holds the lock of its score file, and when
// the score lands once the lock is free: the measurement every game's held-lock tool makes.
//
// The game runs on the headless display in real time, a paint slot every 1/60 s, its clock kept
// to the wall clock's; each turn's work (timers, update, paint) is timed. Another process takes
// the lock just before the game starts and holds it for holdSeconds, so the run's end, and the
// save it makes, falls inside the hold. The tool prints one line: the frames, the longest while
// the lock was held and the longest after (which holds the save itself, syncing the disk), how
// many went over the 60 Hz budget, and when after the release the score reached its file.
#pragma once


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "framework/score_store.h"
#include "platform/headless/headless_display.h"
#include "testing/lock_holder.h"

namespace benchsupport {

class HeldLockFrames {
public:
    using Clock = std::chrono::steady_clock;
    // Presses keys for the game as the run goes on: seconds since the start.
    using Player = std::function<void(platform::HeadlessDisplay&, double seconds)>;
    // Runs the game's window on display until the script ends (runGame, or a window procedure).
    using Runner = std::function<void(platform::HeadlessDisplay&)>;

    static constexpr double holdSeconds = 5;
    // After the release: long enough for a kept score's retries, short of boring.
    static constexpr double afterSeconds = 1.5;
    static constexpr auto frameBudget = std::chrono::microseconds(16'667);

    // Gives the process a scratch data folder of its own, holding storedBest when given, before
    // the game is made and loads its best.
    HeldLockFrames(std::string gameId, std::optional<int> storedBest) : gameId_(std::move(gameId))
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorbel-lock-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        gamecore::saveFolder(true);
        if (storedBest) gamecore::storeBest(gameId_, *storedBest);
        before_ = scoreText();
    }
    ~HeldLockFrames() { std::filesystem::remove_all(folder_); }

    // Measures and prints; the exit code for main.
    int run(const Player& play, const Runner& runWindow)
    {
        testsupport::LockHolder holder(folder_ + "/Quorbel/." + gameId_ + ".score.lock");
        if (!holder.holding()) {
            std::fprintf(stderr, "the lock could not be held\n");
            return 1;
        }
        platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) { playInRealTime(d, play, holder); });
        runWindow(display);
        report();
        return landedAfter_ ? 0 : 1;
    }

private:
    std::string scorePath() const { return folder_ + "/Quorbel/" + gameId_ + ".score"; }

    std::string scoreText() const
    {
        std::ifstream in(scorePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void playInRealTime(platform::HeadlessDisplay& display, const Player& play, testsupport::LockHolder& holder)
    {
        const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
        const Clock::time_point start = Clock::now();
        std::uint64_t clockMs = 0;
        for (int frame = 0;; ++frame) {
            std::this_thread::sleep_until(start + frame * slot);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (released_ && seconds - *released_ > afterSeconds) break;
            play(display, seconds);
            const auto target = static_cast<std::uint64_t>(seconds * 1000);
            const Clock::time_point before = Clock::now();
            display.advance(target - clockMs);
            const Clock::duration took = Clock::now() - before;
            clockMs = target;
            ++frames_;
            Longest& longest = released_ ? longestAfter_ : longestWhileHeld_;
            if (took > longest.took) longest = {took, seconds};
            if (took > frameBudget) ++overBudget_;
            if (!released_ && seconds >= holdSeconds) {
                holder.letGo();
                released_ = seconds;
            }
            if (released_ && !landedAfter_ && scoreText() != before_) landedAfter_ = seconds - *released_;
            if (!released_ && scoreText() != before_) landedWhileHeld_ = true;
        }
    }

    void report() const
    {
        const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        std::printf("%s: lock held %.1f s by another process; %d frames; longest while held %.2f ms (at %.2f s), "
                    "after %.2f ms (at %.2f s); %d over the %.1f ms budget; ",
                    gameId_.c_str(), holdSeconds, frames_, ms(longestWhileHeld_.took), longestWhileHeld_.at,
                    ms(longestAfter_.took), longestAfter_.at, overBudget_, ms(frameBudget));
        std::string stored = scoreText();
        while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
        if (landedWhileHeld_)
            std::printf("the file changed while the lock was held (a fault)\n");
        else if (landedAfter_)
            std::printf("score %s landed %.2f s after the release\n", stored.c_str(), *landedAfter_);
        else
            std::printf("no score landed (did the run end while the lock was held?)\n");
    }

    std::string gameId_;
    std::string folder_;
    std::string before_;
    struct Longest {
        Clock::duration took{};
        double at = 0;  // seconds since the start
    };

    int frames_ = 0;
    int overBudget_ = 0;
    Longest longestWhileHeld_;
    Longest longestAfter_;
    std::optional<double> released_;
    std::optional<double> landedAfter_;
    bool landedWhileHeld_ = false;
};

}  // namespace benchsupport
