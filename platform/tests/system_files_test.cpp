// Tests of the file-system services: the folders the programs derive, and small files read in
// part and replaced whole.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::EnvironmentOverride;
using testsupport::TemporaryFolder;
using testsupport::fileContent;
using testsupport::writeFile;


std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct DataFolderCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST(UserDataFolder, FollowsTheXdgRules)
{
    const DataFolderCase cases[] = {
        {"xdg absolute", "/data/u", "/home/u", "/data/u"},
        {"xdg trailing slashes dropped", "/data/u//", "/home/u", "/data/u"},
        {"xdg relative falls to home", "data/u", "/home/u", "/home/u/.local/share"},
        {"xdg empty falls to home", "", "/home/u", "/home/u/.local/share"},
        {"xdg unset", std::nullopt, "/home/u/", "/home/u/.local/share"},
        {"home relative is unusable", std::nullopt, "home/u", ""},
        {"home empty is unusable", "rel", "", ""},
        {"both unset is unusable", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EnvironmentOverride environment;
        environment.set("XDG_DATA_HOME", c.xdgDataHome);
        environment.set("HOME", c.home);
        EXPECT_EQ(platform::userDataFolder(), c.expected) << c.name;
    }
}

TEST(EnvironmentVariable, TellsUnsetFromEmpty)
{
    EnvironmentOverride environment;
    environment.set("QUORBEL_TEST_VARIABLE", std::nullopt);
    EXPECT_EQ(platform::environmentVariable("QUORBEL_TEST_VARIABLE"), std::nullopt);
    environment.set("QUORBEL_TEST_VARIABLE", "");
    EXPECT_EQ(platform::environmentVariable("QUORBEL_TEST_VARIABLE"), "");
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram)
{
    EXPECT_EQ(platform::programFolder(), std::string(TEST_PROGRAM_FOLDER) + "/");
}

TEST(CreateFolder, CreatesOneLevelOnly)
{
    TemporaryFolder temp;
    EXPECT_TRUE(platform::createFolder(temp.file("new")));
    EXPECT_TRUE(fs::is_directory(temp.file("new")));
    EXPECT_TRUE(platform::createFolder(temp.file("new"))) << "an existing folder is success";

    EXPECT_FALSE(platform::createFolder(temp.file("missing/new")));
    EXPECT_FALSE(fs::exists(temp.file("missing")));

    writeFile(temp.file("file"), "x");
    EXPECT_FALSE(platform::createFolder(temp.file("file"))) << "a file in the way is no folder";
}

TEST(PathExists, CountsAnyObjectUnderTheName)
{
    TemporaryFolder temp;
    writeFile(temp.file("file"), "x");
    fs::create_directory(temp.file("folder"));
    fs::create_symlink(temp.file("gone"), temp.file("dangling"));
    EXPECT_TRUE(platform::pathExists(temp.file("file")));
    EXPECT_TRUE(platform::pathExists(temp.file("folder")));
    EXPECT_TRUE(platform::pathExists(temp.file("dangling")));
    EXPECT_FALSE(platform::pathExists(temp.file("gone")));
    EXPECT_FALSE(platform::pathExists(temp.file("file/below")));
}

TEST(ReadFilePrefix, ReadsAtMostTheLimit)
{
    TemporaryFolder temp;
    writeFile(temp.file("small"), "42\r\n");
    writeFile(temp.file("large"), std::string(100000, '7'));
    writeFile(temp.file("empty"), "");
    fs::create_directory(temp.file("folder"));

    EXPECT_EQ(platform::readFilePrefix(temp.file("small"), 64), "42\r\n");
    EXPECT_EQ(platform::readFilePrefix(temp.file("large"), 64), std::string(64, '7'));
    EXPECT_EQ(platform::readFilePrefix(temp.file("empty"), 64), "");
    EXPECT_EQ(platform::readFilePrefix(temp.file("missing"), 64), std::nullopt);
    EXPECT_EQ(platform::readFilePrefix(temp.file("folder"), 64), std::nullopt);
}

class ReplaceFile : public ::testing::Test {
protected:
    TemporaryFolder temp;
    const std::string target = temp.file("Game.score");
};

TEST_F(ReplaceFile, WritesExactlyTheContentAndLeavesOnlyTheFile)
{
    ASSERT_TRUE(platform::replaceFileAtomically(target, "1234\r\n"));
    EXPECT_EQ(fileContent(target), "1234\r\n");
    ASSERT_TRUE(platform::replaceFileAtomically(target, "7\r\n"));
    EXPECT_EQ(fileContent(target), "7\r\n") << "a shorter content leaves no tail of the old one";
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"Game.score"});
}

TEST_F(ReplaceFile, GivesTheNewFileTheUsualPermissions)
{
    const mode_t previous = umask(027);
    const bool replaced = platform::replaceFileAtomically(target, "1\r\n");
    umask(previous);
    ASSERT_TRUE(replaced);
    struct stat status{};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(ReplaceFile, ReplacesALinkInsteadOfWritingThroughIt)
{
    const std::string elsewhere = temp.file("elsewhere");
    writeFile(elsewhere, "keep");
    fs::create_symlink(elsewhere, target);
    ASSERT_TRUE(platform::replaceFileAtomically(target, "5\r\n"));
    EXPECT_EQ(fileContent(elsewhere), "keep");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(fileContent(target), "5\r\n");
}

TEST_F(ReplaceFile, WorksWithABareNameInTheCurrentFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(temp.path());
    const bool replaced = platform::replaceFileAtomically("Bare.score", "3\r\n");
    fs::current_path(previous);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(fileContent(temp.file("Bare.score")), "3\r\n");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"Bare.score"});
}

TEST_F(ReplaceFile, FailsCleanlyWhereNoFileCanBeMade)
{
    writeFile(temp.file("plain"), "x");
    for (const std::string& path : {temp.file("missing/Game.score"), temp.file("plain/Game.score")}) {
        EXPECT_FALSE(platform::replaceFileAtomically(path, "1\r\n")) << path;
    }
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"plain"});
}

TEST_F(ReplaceFile, RemovesItsTemporaryFileWhenTheRenameFails)
{
    // A folder holding a file cannot be renamed over, so only the last step fails.
    fs::create_directory(target);
    writeFile(target + "/inside", "x");
    EXPECT_FALSE(platform::replaceFileAtomically(target, "1\r\n"));
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"Game.score"});
    EXPECT_EQ(fileContent(target + "/inside"), "x");
}

TEST_F(ReplaceFile, KeepsTheOldFileWhenTheWriteFails)
{
    writeFile(target, "99\r\n");
    // A file-size limit makes the write fail part way even for root; ignoring SIGXFSZ turns the
    // signal into an error return.
    rlimit previousLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    struct sigaction ignore{}, previousAction{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit small = previousLimit;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const bool replaced = platform::replaceFileAtomically(target, "123456789\r\n");

    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(fileContent(target), "99\r\n");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"Game.score"});
}

}  // namespace
