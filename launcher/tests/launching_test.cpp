// The launcher's catalogue of present games, its starting of them, its status timer and its
// re-reading of best scores.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "launcher/launcher.h"
#include "launcher/tests/launcher_fixture.h"

namespace {

using LaunchingTest = LauncherFixture;

TEST_F(LaunchingTest, OnlyTheProgramsBesideTheLauncherAreAvailable)
{
    install("Serpolin");
    install("Talvoro");
    install("Zentrop");
    // Any file-system object of the name counts, as a program file would.
    std::filesystem::create_directory(folder() + "Trundik" + platform::programFileSuffix);

    const Launcher launcher(folder());

    const std::array<bool, 10> expected{false, true, true, true, false,
                                        false, false, false, false, true};
    EXPECT_EQ(launcher.available, expected);
}

TEST_F(LaunchingTest, AvailabilityIsDecidedOnceAtStartUp)
{
    install("Zentrop");
    Launcher launcher(folder());
    install("Brimbo");
    std::filesystem::remove(folder() + "Zentrop" + platform::programFileSuffix);
    launcher.update(5.0);

    EXPECT_FALSE(launcher.available[0]);
    EXPECT_TRUE(launcher.available[3]);

    // The game installed since start-up is not started; the one removed fails silently.
    launcher.launch(0);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 3.0);
    launcher.statusTimer = 0.0;
    launcher.launch(3);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(starts().empty());
}

TEST_F(LaunchingTest, StartsTheGameWithoutArgumentsInTheLaunchersFolder)
{
    install("Zentrop");
    Launcher launcher(folder());

    launcher.launch(3);

    const auto seen = waitForStarts(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].args, std::vector<std::string>{folder() + "Zentrop" + platform::programFileSuffix});
    EXPECT_EQ(std::filesystem::path(seen[0].cwd),
              std::filesystem::canonical(folder()));
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 0.0);
    EXPECT_EQ(launcher.selected, 0) << "a launch leaves the selection alone";
}

TEST_F(LaunchingTest, EachLaunchIsANewProcess)
{
    install("Talvoro");
    Launcher launcher(folder());

    launcher.launch(2);
    launcher.launch(2);

    EXPECT_EQ(waitForStarts(2).size(), 2u);
}

TEST_F(LaunchingTest, AMissingGameShowsTheStatusForThreeSecondsFromTheLastTry)
{
    Launcher launcher(folder());

    launcher.launch(5);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 3.0);
    launcher.update(2.0);
    launcher.launch(5);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 3.0) << "a second try restarts the three seconds";
    launcher.update(2.9);
    EXPECT_GT(launcher.statusTimer, 0.0);
    launcher.update(0.2);
    EXPECT_LE(launcher.statusTimer, 0.0);
    // Once it has run out the timer stays put instead of counting on into the negatives.
    const double ended = launcher.statusTimer;
    launcher.update(10.0);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, ended);
}

TEST_F(LaunchingTest, ScoresAreLoadedAtStartUpExceptForTheEntryWithout)
{
    writeScore("Zentrop", "1250\r\n");
    writeScore("Brimbo", "-7\r\n");
    writeScore("Trundik", "500\r\n");
    writeScore("Serpolin", "garbage\r\n");

    const Launcher launcher(folder());

    const std::array<int, 10> expected{-7, 0, 0, 1250, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(launcher.best, expected);
}

TEST_F(LaunchingTest, ScoresAreReadAgainOncePerSecondOfFrames)
{
    Launcher launcher(folder());
    writeScore("Talvoro", "42\r\n");
    writeScore("Trundik", "500\r\n");

    // A timer that is set rather than added: a long frame does not bring the next read closer.
    struct Step {
        double dt;
        int expectedTalvoro;
    };
    const Step steps[] = {{0.5, 0}, {0.49, 0}, {0.02, 42}};
    for (const Step& step : steps) {
        launcher.update(step.dt);
        EXPECT_EQ(launcher.best[2], step.expectedTalvoro) << "at clock " << launcher.clock;
    }
    writeScore("Talvoro", "43\r\n");
    launcher.update(0.99);
    EXPECT_EQ(launcher.best[2], 42) << "the period restarts at a full second";
    launcher.update(0.02);
    EXPECT_EQ(launcher.best[2], 43);
    EXPECT_EQ(launcher.best[9], 0) << "the entry without a score never reads one";
    EXPECT_DOUBLE_EQ(launcher.clock, 2.02);
}

}  // namespace
