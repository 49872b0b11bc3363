// Talvoro's sound on a private X server, with SDL's disk audio driver standing in for a sound
// card: a drop reaches the device sample for sample, M and QUORBEL_SOUND=0 keep it silent, and
// with no device at all the game plays on and prints nothing.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "games/talvoro/talvoro_game.h"
#include "testing/sound_check.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// Talvoro in its window, with what it plays written to a file of the test's own.
class TalvoroSoundDesktop : public ::testing::Test {
protected:
    void start(std::initializer_list<std::string> environment)
    {
        ASSERT_TRUE(server.running()) << server.error();
        std::vector<std::string> variables = server.environment(
            {"XDG_DATA_HOME=" + dataHome.path(), "SDL_DISKAUDIOFILE=" + device()});
        variables.insert(variables.end(), environment);
        program.emplace(TALVORO_PROGRAM, variables);
        ASSERT_TRUE(program->started());
        const auto window = desktoptest::findWindow(server, "Talvoro");
        ASSERT_TRUE(window) << program->stderrText();
        ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    }

    std::string device() const { return dataHome.file("device.raw"); }

    // Waits until the device file holds effect from sample from on, for a few seconds at most.
    std::optional<std::size_t> waitForEffect(const platform::SoundSamples& effect, std::size_t from = 0) const
    {
        for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
            if (const auto samples = testsupport::readRawSamples(device())) {
                if (const auto at = testsupport::findEffect(*samples, effect, from)) return at;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    void endWithSigterm()
    {
        ASSERT_TRUE(program->signal(SIGTERM));
        EXPECT_EQ(program->waitForExit(10s), 0);
        EXPECT_EQ(program->stderrText(), "");
    }

    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    std::optional<desktoptest::ChildProcess> program;
    // A game of the test's own, for the samples its effects must have.
    const Talvoro reference{1};
};

TEST_F(TalvoroSoundDesktop, ADropReachesTheDeviceAndAfterMNothingMoreDoes)
{
    start({"SDL_AUDIODRIVER=disk"});
    // The first slider comes in from the right over the base and is trimmed.
    ASSERT_TRUE(desktoptest::pressKeys(server, {"space", "space"}));
    const auto drop = waitForEffect(reference.sounds.trimmedDrop.samples());
    ASSERT_TRUE(drop) << "the trimmed drop never reached the device";

    ASSERT_TRUE(desktoptest::pressKeys(server, {"m"}));
    EXPECT_EQ(testsupport::waitForFile(dataHome.file("Quorbel/Sound.setting"), 10s), "off\r\n");
    const std::size_t afterM = testsupport::readRawSamples(device())->size();
    ASSERT_TRUE(desktoptest::pressKeys(server, {"space"}));  // the miss, silent now
    std::this_thread::sleep_for(800ms);
    const platform::SoundSamples written = *testsupport::readRawSamples(device());
    EXPECT_TRUE(std::all_of(written.begin() + static_cast<std::ptrdiff_t>(afterM), written.end(), [](float s) { return s == 0; }))
        << "something was heard after M";
    endWithSigterm();
}

TEST_F(TalvoroSoundDesktop, QuorbelSoundZeroNeverOpensTheDevice)
{
    start({"SDL_AUDIODRIVER=disk", "QUORBEL_SOUND=0"});
    ASSERT_TRUE(desktoptest::pressKeys(server, {"space", "space", "space"}));
    ASSERT_TRUE(testsupport::waitForFile(dataHome.file("Quorbel/Talvoro.score"), 30s));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(testsupport::readRawSamples(device())) << "the device was opened";
    endWithSigterm();
}

TEST_F(TalvoroSoundDesktop, WithoutASoundDeviceTheGamePlaysOnAndSaysNothing)
{
    start({"SDL_AUDIODRIVER=no-such-driver"});
    ASSERT_TRUE(desktoptest::pressKeys(server, {"space", "space", "space"}));
    EXPECT_EQ(testsupport::waitForFile(dataHome.file("Quorbel/Talvoro.score"), 30s), "1\r\n");
    endWithSigterm();
}

}  // namespace
