// What holds for every program of the collection on a real X server: a close signal, however
// early it comes, ends the program normally.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>

#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

struct EarlySignal {
    const char* program;  // its name in the folder the programs are built into
    const char* signalName;
    int number;
};

void PrintTo(const EarlySignal& c, std::ostream* out) { *out << c.program << " " << c.signalName; }

class CollectionEarlySignal : public ::testing::TestWithParam<EarlySignal> {};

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
    desktoptest::ChildProcess program(std::string(QUORBEL_PROGRAM_FOLDER) + "/" + GetParam().program,
                                      server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
    const bool sent = program.signal(GetParam().number);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ASSERT_TRUE(program.started() && sent);
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, CollectionEarlySignal,
                         ::testing::Values(EarlySignal{"Quorbel", "SigTerm", SIGTERM},
                                           EarlySignal{"Zentrop", "SigTerm", SIGTERM},
                                           EarlySignal{"Zentrop", "SigInt", SIGINT},
                                           EarlySignal{"Talvoro", "SigTerm", SIGTERM},
                                           EarlySignal{"Serpolin", "SigTerm", SIGTERM},
                                           EarlySignal{"Trundik", "SigTerm", SIGTERM}),
                         [](const auto& info) {
                             return std::string(info.param.program) + info.param.signalName;
                         });

}  // namespace
