// The best-score store when a score file's lock cannot be had at once: another copy of the game
// holds it (the score is kept and stored later), or the file system keeps no locks at all. For
// the second, this program puts its own flock in front of the C library's (a program's own
// definitions win over a shared library's) and makes it fail the way such a file system does.
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/score_store.h"
#include "testing/environment_override.h"
#include "testing/lock_holder.h"
#include "testing/temporary_folder.h"

namespace {

// The error every flock fails with while set; unset, flock is the kernel's.
std::optional<int> flockError;

}  // namespace

extern "C" int flock(int fd, int operation) noexcept
{
    if (flockError) {
        errno = *flockError;
        return -1;
    }
    return static_cast<int>(syscall(SYS_flock, fd, operation));
}

namespace {

namespace fs = std::filesystem;
using testsupport::LockHolder;
using testsupport::fileContent;
using testsupport::writeFile;

using Clock = std::chrono::steady_clock;

// The running test's name, with the '/' of a parameterized one, which no file name may hold.
std::string gameIdOfThisTest()
{
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

class StoreLocking : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.set("XDG_DATA_HOME", temp.path());
        environment.set("HOME", std::nullopt);
        fs::create_directory(folder);
    }
    void TearDown() override { flockError.reset(); }

    testsupport::TemporaryFolder temp;
    testsupport::EnvironmentOverride environment;
    const std::string folder = temp.file("Quorbel");
    // Every test has a game of its own, since kept scores outlive a test in this process.
    const std::string id = gameIdOfThisTest();
    const std::string scoreFile = folder + "/" + id + ".score";
    const std::string lockFile = folder + "/." + id + ".score.lock";
};

struct HeldCase {
    const char* name;
    std::optional<std::string> stored;  // in the file before; nothing: no file
    std::vector<int> savesWhileHeld;
    bool heldUntilTheEnd;  // let go only just before the program's last try, not between frames
    std::string expected;
};

// A save while another copy holds the lock returns at once (the holder never lets go while the
// save runs, so a save that waited for it would never return) and lands once the lock is free.
TEST_F(StoreLocking, AScoreKeptFromABusyFileLandsOnceTheLockIsFree)
{
    const HeldCase cases[] = {
        {"one save, on a later frame", std::nullopt, {500}, false, "500\r\n"},
        {"over a lower stored score", "100\r\n", {500}, false, "500\r\n"},
        {"a lower save joins the kept one", std::nullopt, {500, 300}, false, "500\r\n"},
        {"a higher save joins the kept one", std::nullopt, {500, 700}, false, "700\r\n"},
        {"not above what another copy stored", "900\r\n", {500}, false, "900\r\n"},
        {"kept until the program ends", "100\r\n", {500}, true, "500\r\n"},
    };
    for (const auto& c : cases) {
        fs::remove(scoreFile);
        if (c.stored) writeFile(scoreFile, *c.stored);
        const std::string before = fileContent(scoreFile);
        LockHolder holder(lockFile);
        ASSERT_TRUE(holder.holding()) << c.name;
        for (int score : c.savesWhileHeld) gamecore::storeBest(id, score);
        EXPECT_EQ(fileContent(scoreFile), before) << c.name << ": written under another's lock";

        // Frames come, each trying when a retry is due; the test tells the time.
        const auto start = Clock::now();
        const auto frame = [&](int retries) { gamecore::storeKeptBests(start + retries * gamecore::keptRetryInterval); };
        frame(1);
        EXPECT_EQ(fileContent(scoreFile), before) << c.name << ": the lock is still held";
        if (c.heldUntilTheEnd) {
            holder.letGo();
            gamecore::storeKeptBestsBeforeExit();
        } else {
            holder.letGo();
            frame(1);
            EXPECT_EQ(fileContent(scoreFile), before) << c.name << ": tried again before its time";
            frame(2);
        }
        EXPECT_EQ(fileContent(scoreFile), c.expected) << c.name;
        // Nothing is kept any more: a later lower save on a frame changes nothing.
        gamecore::storeBest(id, 1);
        frame(3);
        EXPECT_EQ(fileContent(scoreFile), c.expected) << c.name;
    }
}

struct UnsupportedCase {
    const char* name;
    int error;
};

void PrintTo(const UnsupportedCase& c, std::ostream* out) { *out << c.name; }

class StoreWithoutLocks : public StoreLocking, public ::testing::WithParamInterface<UnsupportedCase> {};

// Without locks a save still lands, still only over a lower score; the temporaries beside the
// file may be another writer's live ones then, and stay.
TEST_P(StoreWithoutLocks, SavesWithoutTheLockAsIfThereWereNone)
{
    const std::string otherWriters = folder + "/." + id + ".score.0123456789abcdef.tmp";
    writeFile(otherWriters, "");
    flockError = GetParam().error;
    gamecore::storeBest(id, 77);
    EXPECT_EQ(fileContent(scoreFile), "77\r\n");
    gamecore::storeBest(id, 50);
    EXPECT_EQ(fileContent(scoreFile), "77\r\n");
    gamecore::storeKeptBestsBeforeExit();
    EXPECT_EQ(fileContent(scoreFile), "77\r\n") << "a refused lock is no busy one to keep a score for";
    EXPECT_TRUE(fs::exists(otherWriters));
}

INSTANTIATE_TEST_SUITE_P(Refusals, StoreWithoutLocks,
                         ::testing::Values(UnsupportedCase{"NfsWithoutItsLockManager", ENOLCK},
                                           UnsupportedCase{"NoLockCall", ENOSYS},
                                           UnsupportedCase{"NotSupported", EOPNOTSUPP},
                                           UnsupportedCase{"NotForThisFile", EINVAL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
