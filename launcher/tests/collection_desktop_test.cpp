// What holds for every program of the collection on a real X server: a close signal (SIGINT,
// SIGTERM, or the SIGHUP of a closed terminal or a logout), however early it comes and while the
// window is open, ends the program normally; one started with SIGHUP ignored keeps ignoring it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// The launcher and every game, as the build lists them.
std::vector<std::string> collection()
{
    std::vector<std::string> programs;
    std::istringstream list(QUORBEL_COLLECTION);
    for (std::string name; std::getline(list, name, ',');) programs.push_back(name);
    return programs;
}

struct EarlySignal {
    std::string program;  // its name in the folder the programs are built into
    const char* signalName;
    int number;
};

void PrintTo(const EarlySignal& c, std::ostream* out) { *out << c.program << " " << c.signalName; }

class CollectionEarlySignal : public ::testing::TestWithParam<EarlySignal> {};

std::string programPath(const std::string& program) { return std::string(QUORBEL_PROGRAM_FOLDER) + "/" + program; }

// A signal's disposition set for one scope, which programs started meanwhile inherit when it is
// SIG_DFL or SIG_IGN.
class Disposition {
public:
    Disposition(int signal, void (*handler)(int)) : signal_(signal)
    {
        struct sigaction action{};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(signal_, &action, &previous_);
    }
    ~Disposition() { sigaction(signal_, &previous_, nullptr); }
    Disposition(const Disposition&) = delete;
    Disposition& operator=(const Disposition&) = delete;

private:
    int signal_;
    struct sigaction previous_{};
};

// The earliest a signal can come is before the program has run a line of its own. Sent while
// the test blocks it, the signal waits in the new process (which inherits the mask) and arrives
// the moment the program lets it in, at the first line of main.
TEST_P(CollectionEarlySignal, ClosesTheProgramNormally)
{
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    sigset_t closeSignal, previous;
    sigemptyset(&closeSignal);
    sigaddset(&closeSignal, GetParam().number);
    pthread_sigmask(SIG_BLOCK, &closeSignal, &previous);
    std::optional<desktoptest::ChildProcess> started;
    {
        // A test run under nohup must not hand its ignored SIGHUP on.
        const Disposition usual(GetParam().number, SIG_DFL);
        started.emplace(programPath(GetParam().program), server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
    }
    desktoptest::ChildProcess& program = *started;
    const bool sent = program.signal(GetParam().number);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ASSERT_TRUE(program.started() && sent);
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
}

// The earliest close signals for every program, and SIGINT (Ctrl+C in a terminal) for one.
std::vector<EarlySignal> earlySignals()
{
    std::vector<EarlySignal> cases;
    for (const std::string& program : collection()) {
        cases.push_back({program, "SigTerm", SIGTERM});
        cases.push_back({program, "SigHup", SIGHUP});
    }
    cases.push_back({"Zentrop", "SigInt", SIGINT});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, CollectionEarlySignal, ::testing::ValuesIn(earlySignals()),
                         [](const auto& info) { return info.param.program + info.param.signalName; });

class CollectionHangUp : public ::testing::TestWithParam<std::string> {
protected:
    // Starts the program with SIGHUP's disposition as given and waits for its window.
    void start(void (*hangUp)(int))
    {
        ASSERT_TRUE(server.running()) << server.error();
        {
            const Disposition startedWith(SIGHUP, hangUp);
            program.emplace(programPath(GetParam()), server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
        }
        ASSERT_TRUE(program->started());
        // The window's title is the program's name.
        ASSERT_TRUE(desktoptest::findWindow(server, GetParam(), 30s)) << "no window";
    }

    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    std::optional<desktoptest::ChildProcess> program;
};

TEST_P(CollectionHangUp, ClosesTheOpenWindowNormally)
{
    start(SIG_DFL);
    ASSERT_TRUE(program->signal(SIGHUP));
    EXPECT_EQ(program->waitForExit(10s), 0);
    EXPECT_EQ(program->stderrText(), "");
}

// nohup starts a program with SIGHUP ignored so that it outlives its terminal.
TEST_P(CollectionHangUp, IsIgnoredByAProgramStartedIgnoringIt)
{
    start(SIG_IGN);
    ASSERT_TRUE(program->signal(SIGHUP));
    EXPECT_EQ(program->waitForExit(1s), std::nullopt) << "SIGHUP ended it";
    ASSERT_TRUE(program->signal(SIGTERM));
    EXPECT_EQ(program->waitForExit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, CollectionHangUp, ::testing::ValuesIn(collection()),
                         [](const auto& info) { return info.param; });

}  // namespace
