// Tests of starting a program: what the started process receives, that it is detached and
// reaped, and that a failed start is reported to the caller alone.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/processes.h"
#include "testing/stub_record.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using stubrecord::StubRun;
using testsupport::EnvironmentOverride;
using testsupport::TemporaryFolder;

// True while a child of this process, running or finished, has not been reaped.
bool hasUnreapedChild()
{
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

// The state letter of /proc/<pid>/stat, or 0 once the process is gone.
char processState(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

bool hasEnded(long pid)
{
    const char state = processState(pid);
    return state == 0 || state == 'Z' || state == 'X';
}

void waitUntilEnded(long pid)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!hasEnded(pid) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

unsigned long long mask(const std::string& hex) { return std::stoull(hex, nullptr, 16); }

// The signals whose action a program can set, as a /proc mask (signal n is bit n - 1). glibc
// keeps a few real-time signals for its own use and refuses to change them; GNU make starts its
// children with those ignored (as `make test` does), and nothing can reset them.
unsigned long long settableSignals()
{
    unsigned long long settable = 0;
    for (int signalNumber = 1; signalNumber < NSIG && signalNumber <= 64; ++signalNumber) {
        struct sigaction current{};
        if (sigaction(signalNumber, nullptr, &current) == 0) settable |= 1ULL << (signalNumber - 1);
    }
    return settable;
}

// Each test starts its own copy of the stub from a folder whose name has a space, as a game
// lies beside the launcher; a shell would split such a path.
class StartProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(programs);
        fs::create_directory(records);
        fs::create_directory(workingFolder);
        fs::copy_file(STUB_PROGRAM, program);
        environment.set("QUORBEL_STUB_RECORDS", records.string());
        environment.set("QUORBEL_STUB_HOLD", std::nullopt);
    }

    TemporaryFolder temp;
    const fs::path programs = temp.file("game folder");
    const fs::path records = temp.file("records");
    const fs::path workingFolder = temp.file("work here");
    const std::string program = (programs / "Stub Game").string();
    EnvironmentOverride environment;
};

TEST_F(StartProgram, GivesOnlyItsPathTheFolderAndTheStandardDescriptors)
{
    // A descriptor a careless start would pass on: not close-on-exec.
    const int leak = open("/dev/null", O_RDONLY);
    ASSERT_GE(leak, 3);
    sigset_t usr1, previousMask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, &previousMask);
    const auto previousUsr2 = std::signal(SIGUSR2, SIG_IGN);

    const bool started = platform::startProgram(program, workingFolder.string());

    std::signal(SIGUSR2, previousUsr2);
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    close(leak);
    ASSERT_TRUE(started);
    const auto runs = stubrecord::waitForRuns(records, 1);
    ASSERT_EQ(runs.size(), 1u);
    const StubRun& run = runs.front();

    EXPECT_EQ(run.args, std::vector<std::string>{program});
    EXPECT_EQ(fs::path(run.cwd), fs::canonical(workingFolder));
    for (int fd : run.fds) EXPECT_LE(fd, 2) << "descriptor " << fd << " was inherited";
    EXPECT_NE(run.sid, getsid(0)) << "the program must have a session of its own";
    EXPECT_NE(run.pgid, getpgrp());
    EXPECT_EQ(mask(run.blocked), 0u) << run.blocked;
    EXPECT_EQ(mask(run.ignored) & settableSignals(), 0u) << run.ignored;
}

TEST_F(StartProgram, StartsANewProcessEachTime)
{
    ASSERT_TRUE(platform::startProgram(program, workingFolder.string()));
    ASSERT_TRUE(platform::startProgram(program, workingFolder.string()));
    const auto runs = stubrecord::waitForRuns(records, 2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].pid, runs[1].pid);
}

TEST_F(StartProgram, ReturnsWhileTheProgramRunsAndLeavesNoZombie)
{
    const std::string release = temp.file("release");
    environment.set("QUORBEL_STUB_HOLD", release);

    ASSERT_TRUE(platform::startProgram(program, workingFolder.string()));
    const auto runs = stubrecord::waitForRuns(records, 1);
    ASSERT_EQ(runs.size(), 1u);
    const long pid = runs.front().pid;
    EXPECT_FALSE(hasEnded(pid)) << "the start waited for the program to end";

    std::ofstream{release};
    waitUntilEnded(pid);
    ASSERT_TRUE(hasEnded(pid));
    EXPECT_FALSE(hasUnreapedChild());
}

// Runs call with standard output and error sent to a file, and returns what arrived there.
template <class Call>
std::string printedDuring(Call call)
{
    std::fflush(stdout);
    std::fflush(stderr);
    TemporaryFolder temp;
    const int capture = open(temp.file("printed").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int savedOut = dup(1), savedErr = dup(2);
    dup2(capture, 1);
    dup2(capture, 2);
    call();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    close(capture);
    std::ifstream in(temp.file("printed"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(StartProgram, ReportsAFailedStartSilently)
{
    const std::string text = (programs / "text").string();
    std::ofstream(text) << "not a program\n";
    const std::string garbage = (programs / "garbage").string();
    std::ofstream(garbage) << "\x7f" "ELF but not really";
    fs::permissions(garbage, fs::perms::owner_all);

    struct Case {
        const char* name;
        std::string programPath;
        std::string folder;
    };
    const Case cases[] = {
        {"missing program", (programs / "Missing").string(), workingFolder.string()},
        {"not executable", text, workingFolder.string()},
        {"a folder", programs.string(), workingFolder.string()},
        {"not a valid program", garbage, workingFolder.string()},
        {"missing working folder", program, temp.file("gone")},
    };
    for (const auto& c : cases) {
        bool started = true;
        const std::string printed = printedDuring([&] { started = platform::startProgram(c.programPath, c.folder); });
        EXPECT_FALSE(started) << c.name;
        EXPECT_EQ(printed, "") << c.name;
        EXPECT_FALSE(hasUnreapedChild()) << c.name;
    }
    EXPECT_TRUE(stubrecord::readRuns(records).empty()) << "the program ran in a missing folder";
}

}  // namespace
