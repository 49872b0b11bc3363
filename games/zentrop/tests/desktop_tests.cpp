// The real Zentrop program on a private X server: a run played with Space ends by itself and
// leaves its score in the per-user data folder; a close signal, however early, ends it normally.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

std::optional<std::string> fileContent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Waits for path to hold a whole score, digits and CR LF, which the store writes in one step.
std::optional<std::string> waitForScore(const std::string& path, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto content = fileContent(path)) return content;
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

std::vector<std::string> environmentWithDataHome(const desktoptest::XvfbServer& server, const std::string& dataHome)
{
    std::vector<std::string> environment = server.environment();
    std::erase_if(environment, [](const std::string& entry) { return entry.starts_with("XDG_DATA_HOME="); });
    environment.push_back("XDG_DATA_HOME=" + dataHome);
    return environment;
}

TEST(ZentropDesktop, ARunLeftAloneCrashesAndStoresItsScore)
{
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    const std::vector<std::string> environment = environmentWithDataHome(server, dataHome.path());

    desktoptest::ChildProcess program(ZENTROP_PROGRAM, environment);
    ASSERT_TRUE(program.started());
    const auto window = desktoptest::findWindow(server, "Zentrop");
    ASSERT_TRUE(window) << program.stderrText();
    ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    const auto geometry = desktoptest::windowGeometry(server, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 780);
    EXPECT_EQ(geometry->height, 440);

    // The square never flips, so the first spike on the floor ends the run within seconds.
    ASSERT_TRUE(desktoptest::pressKeys(server, {"space"}));
    const std::string scoreFile = dataHome.file("Quorbel/Zentrop.score");
    const auto score = waitForScore(scoreFile, 60s);
    ASSERT_TRUE(score) << "no score file after a minute";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[0-9]+\r\n"))) << *score;
    EXPECT_NE(*score, "0\r\n");

    // What the window shows is the game's frame: the crash screen's three-line panel, rows 135..304.
    std::this_thread::sleep_for(200ms);
    if (const auto shot = desktoptest::screenshot(server, *window)) {
        EXPECT_EQ(shot->pixel(5, 137), platform::rgb(24, 14, 46));
    } else {
        ADD_FAILURE() << "no screenshot";
    }

    ASSERT_TRUE(desktoptest::closeWindow(server, *window));
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
}

struct CloseSignal {
    const char* name;
    int number;
};

void PrintTo(const CloseSignal& signal, std::ostream* out) { *out << signal.name; }

class ZentropEarlySignal : public ::testing::TestWithParam<CloseSignal> {};

// The earliest a signal can come is before the program has run a line of its own. Sent while
// the test blocks it, the signal waits in the new process (which inherits the mask) and arrives
// the moment the program lets it in, at the first line of main.
TEST_P(ZentropEarlySignal, ClosesTheProgramNormally)
{
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    sigset_t closeSignal, previous;
    sigemptyset(&closeSignal);
    sigaddset(&closeSignal, GetParam().number);
    pthread_sigmask(SIG_BLOCK, &closeSignal, &previous);
    desktoptest::ChildProcess program(ZENTROP_PROGRAM, environmentWithDataHome(server, dataHome.path()));
    const bool sent = program.signal(GetParam().number);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ASSERT_TRUE(program.started() && sent);
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, ZentropEarlySignal,
                         ::testing::Values(CloseSignal{"SigTerm", SIGTERM}, CloseSignal{"SigInt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
