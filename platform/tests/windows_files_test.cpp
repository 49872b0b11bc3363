// Tests of the file-system services on the Windows functions: the per-user folder from
// LOCALAPPDATA, reading only disk files, the writers' lock and the atomic replace, and paths
// that are long or not ASCII.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/windows/wide_text.h"
#include "testing/environment_override.h"
#include "testing/lock_holder.h"
#include "testing/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileWriteLock;
using testsupport::TemporaryFolder;

// The test's paths in UTF-8, as the programs hold them, and as the system's wide paths.
fs::path wide(const std::string& path) { return fs::path(platform::wideFromUtf8(path)); }

// Reads through the code under test, at most 1024 bytes, which is plenty for the few bytes written
// here. A file that can't be read gives "<nothing>", so a failed comparison shows that text
// instead of an exception being thrown.
std::string contentOf(const std::string& path)
{
    return platform::readFilePrefix(path, 1024).value_or("<nothing>");
}

// An empty optional in localAppData stands for a variable that is not set, and an empty expected
// string for no usable folder.
struct DataFolderCase {
    const char* name;
    std::optional<std::string> localAppData;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const DataFolderCase& c, std::ostream* out) { *out << c.name; }

class UserDataFolder : public testing::TestWithParam<DataFolderCase> {};

TEST_P(UserDataFolder, ComesFromAnAbsoluteLocalAppData)
{
    testsupport::EnvironmentOverride environment;
    environment.set("LOCALAPPDATA", GetParam().localAppData);
    EXPECT_EQ(platform::userDataFolder(), GetParam().expected);
}

// Absolute here means a drive with a separator after it, or a network share. "C:AppData" has a
// drive but no separator, so Windows would resolve it against the current folder of that drive.
// The second case ends in two backslashes once the escapes are read, and both must go; forward
// slashes stay as they were given.
INSTANTIATE_TEST_SUITE_P(Cases, UserDataFolder, testing::Values(
    DataFolderCase{"drive_path", "C:\\Users\\Ann\\AppData\\Local", "C:\\Users\\Ann\\AppData\\Local"},
    DataFolderCase{"trailing_separators_dropped", "C:\\Users\\Ann\\AppData\\Local\\\\", "C:\\Users\\Ann\\AppData\\Local"},
    DataFolderCase{"forward_slashes", "D:/profiles/ann", "D:/profiles/ann"},
    DataFolderCase{"network_share", "\\\\server\\home\\ann", "\\\\server\\home\\ann"},
    DataFolderCase{"relative_is_unusable", "AppData\\Local", ""},
    DataFolderCase{"drive_relative_is_unusable", "C:AppData", ""},
    DataFolderCase{"unset_is_unusable", std::nullopt, ""}),
    [](const testing::TestParamInfo<DataFolderCase>& info) { return std::string(info.param.name); });

TEST(WindowsFiles, TheProgramFolderIsTheExecutablesWithATrailingSeparator)
{
    const std::string folder = platform::programFolder();
    // Stops the test here, since back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    // Appending "" gives the expected path a trailing separator. Path comparison goes by elements,
    // and a trailing separator counts as an empty last one, so without it the two would differ.
    EXPECT_EQ(wide(folder), fs::path(module).parent_path() / "");
}

TEST(WindowsFiles, OnlyADiskFileIsRead)
{
    TemporaryFolder temp;
    testsupport::writeFile(temp.file("score"), "12\r\nmore");
    // Four of the file's eight bytes: 1, 2, CR and LF. The line end has to come back untranslated.
    EXPECT_EQ(platform::readFilePrefix(temp.file("score"), 4), "12\r\n") << "the prefix asked for";
    EXPECT_EQ(platform::readFilePrefix(temp.file("missing"), 4), std::nullopt);
    EXPECT_EQ(platform::readFilePrefix(temp.path(), 4), std::nullopt) << "a folder";
    EXPECT_EQ(platform::readFilePrefix(temp.file("NUL"), 4), std::nullopt) << "the null device by its reserved name";
}

TEST(WindowsFiles, FoldersNestedAndNotAsciiAreMadeAndUsed)
{
    TemporaryFolder temp;
    // Two levels are missing, the folder with the non-ASCII name and the one inside it, so a
    // single call has to create both.
    const std::string folder = temp.path() + "/Spiele \xC3\xA4\xE6\x97\xA5\xE6\x9C\xAC/Quorbel";  // "Spiele ä日本"
    ASSERT_TRUE(platform::createFolders(folder));
    EXPECT_TRUE(fs::is_directory(wide(folder)));
    EXPECT_TRUE(platform::createFolders(folder + "\\")) << "a folder that is there already";
    // A deadline of now leaves no time for waiting, but a free lock is still taken.
    auto attempt = FileWriteLock::take(folder + "/Zentrop.score", std::chrono::steady_clock::now());
    ASSERT_TRUE(attempt.lock);
    // The call is given no path: the lock carries the file it was taken for.
    ASSERT_TRUE(platform::replaceFileAtomically(*attempt.lock, "7\r\n"));
    EXPECT_EQ(contentOf(folder + "/Zentrop.score"), "7\r\n");
    EXPECT_TRUE(platform::pathExists(folder + "/Zentrop.score"));
}

TEST(WindowsFiles, PathsLongerThanTwoHundredSixtyCharactersWork)
{
    TemporaryFolder temp;
    // Each round adds 33 characters: from a start of 60, eight rounds give 324. Every single name
    // stays short, so it is the length of the whole path that is tested.
    std::string folder = temp.path();
    while (folder.size() < 300) folder += "/a-long-folder-name-for-the-limit";
    ASSERT_TRUE(platform::createFolders(folder));
    const std::string file = folder + "/Talvoro.score";
    auto attempt = FileWriteLock::take(file, std::chrono::steady_clock::now());
    ASSERT_TRUE(attempt.lock);
    ASSERT_TRUE(platform::replaceFileAtomically(*attempt.lock, "31\r\n"));
    EXPECT_EQ(contentOf(file), "31\r\n");
}

// Windows replaces no file that is open, even for a reader that shares deleting: a save that
// meets a reader gets a couple of milliseconds for it to let go (a read takes microseconds),
// and otherwise fails whole, with the old score and nothing else left.
TEST(WindowsFiles, AReplaceThatMeetsAReaderLandsOnceItIsClosedOrFailsCleanly)
{
    TemporaryFolder temp;
    const std::string file = temp.file("Serpolin.score");
    testsupport::writeFile(file, "5\r\n");
    // Opened on this same thread and closed further down, so the reader can't let go while the
    // replace is trying.
    const HANDLE reader = CreateFileW(wide(file).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    {
        // The inner block ends this lock's life before the file is locked again below with no time
        // to wait.
        auto attempt = FileWriteLock::take(file, std::chrono::steady_clock::now());
        ASSERT_TRUE(attempt.lock);
        // Either result is accepted, but the content must agree with it.
        const bool replaced = platform::replaceFileAtomically(*attempt.lock, "9\r\n");
        // Some Windows versions rename over a file open for sharing deletes; then it must land.
        EXPECT_EQ(contentOf(file), replaced ? "9\r\n" : "5\r\n");
    }
    CloseHandle(reader);
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(wide(temp.path())))
        if (entry.path().extension() == ".tmp") ++temporaries;
    EXPECT_EQ(temporaries, 0);
    auto attempt = FileWriteLock::take(file, std::chrono::steady_clock::now());
    ASSERT_TRUE(attempt.lock);
    EXPECT_TRUE(platform::replaceFileAtomically(*attempt.lock, "11\r\n"));
    EXPECT_EQ(contentOf(file), "11\r\n");
}

TEST(WindowsFiles, ASecondWriterWaitsForTheLockUntilItsDeadline)
{
    TemporaryFolder temp;
    const std::string file = temp.file("Krollan.score");
    // Holds the lock file a writer of Krollan.score needs: beside the score, with a dot in front
    // and ".lock" behind.
    testsupport::LockHolder holder(temp.file(".Krollan.score.lock"));
    ASSERT_TRUE(holder.holding());
    // Taken before the call, so the time measured below can't come out shorter than the wait
    // itself.
    const auto asked = std::chrono::steady_clock::now();
    auto busy = FileWriteLock::take(file, asked + std::chrono::milliseconds(30));
    EXPECT_FALSE(busy.lock);
    // Tells a lock held elsewhere from one that could not be had for another reason.
    EXPECT_TRUE(busy.busy);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(30)) << "it tried until the deadline";
    holder.letGo();
    auto free = FileWriteLock::take(file, std::chrono::steady_clock::now());
    EXPECT_TRUE(free.lock);
    EXPECT_FALSE(free.busy);
}

TEST(WindowsFiles, TakingTheLockClearsAwayOnlyTheTemporariesOfKilledWriters)
{
    TemporaryFolder temp;
    const std::string file = temp.file("Zentrop.score");
    // A writer's temporary is a dot, the file's name, a dot, 16 hexadecimal digits and ".tmp". The
    // other two names each break one part of that: the file's name, or the digits.
    const std::string stale = temp.file(".Zentrop.score.0123456789abcdef.tmp");
    const std::string other = temp.file(".Talvoro.score.0123456789abcdef.tmp");
    const std::string notOurs = temp.file(".Zentrop.score.notatemporary.tmp");
    for (const std::string& path : {stale, other, notOurs}) testsupport::writeFile(path, "1");
    // Nothing is replaced in this test, so the clearing has to happen while the lock is taken.
    auto attempt = FileWriteLock::take(file, std::chrono::steady_clock::now());
    ASSERT_TRUE(attempt.lock);
    EXPECT_FALSE(fs::exists(wide(stale)));
    EXPECT_TRUE(fs::exists(wide(other))) << "another file's temporary";
    EXPECT_TRUE(fs::exists(wide(notOurs))) << "a name no writer makes";
}

TEST(WindowsFiles, AReplaceThatCannotLandLeavesNothingBehind)
{
    TemporaryFolder temp;
    const std::string file = temp.file("Zentrop.score");
    // A folder where the file should be: the move over it fails.
    fs::create_directory(wide(file));
    // The lock is a file of its own, so taking it works even with a folder in the score's place;
    // the failure comes at the replace.
    auto attempt = FileWriteLock::take(file, std::chrono::steady_clock::now());
    ASSERT_TRUE(attempt.lock);
    EXPECT_FALSE(platform::replaceFileAtomically(*attempt.lock, "3\r\n"));
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(wide(temp.path())))
        if (entry.path().extension() == ".tmp") ++temporaries;
    EXPECT_EQ(temporaries, 0);
}

}  // namespace
