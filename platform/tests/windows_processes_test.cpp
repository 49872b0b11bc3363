// Tests of starting programs with CreateProcessW: the quoted full path as the command line, the
// folder it runs in, and a failure reported as one.
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/processes.h"
#include "testing/environment_override.h"
#include "testing/stub_record.h"
#include "testing/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowsProcesses, AProgramInAFolderWithSpacesStartsWithItsQuotedPathInTheFolderGiven)
{
    testsupport::TemporaryFolder temp;
    const std::string programs = temp.path() + "/Program Files/Quorbel";
    const std::string records = temp.file("records");
    fs::create_directories(programs);
    fs::create_directories(records);
    const std::string program = programs + "/Zentrop.exe";
    // The stub is copied under a path with a space, where an unquoted command line would be split.
    fs::copy_file(STUB_PROGRAM, program);
    testsupport::EnvironmentOverride environment;
    // Set before the start, because a child process gets its environment when it is created.
    environment.set("QUORBEL_STUB_RECORDS", records);

    ASSERT_TRUE(platform::startProgram(program, programs));
    // The stub runs as a process of its own, so its record is waited for, up to 20 seconds.
    const auto runs = stubrecord::waitForRuns(records, 1, std::chrono::seconds(20));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].commandLine, "\"" + program + "\"") << "the whole path, quoted, and nothing more";
    // The one argument is the program's own name.
    EXPECT_EQ(runs[0].args.size(), 1u);
    // programs was joined with forward slashes; make_preferred turns them into the backslashes
    // Windows uses.
    EXPECT_EQ(fs::path(runs[0].cwd), fs::path(programs).make_preferred());
}

TEST(WindowsProcesses, AProgramThatIsNotThereIsReportedAsNotStarted)
{
    testsupport::TemporaryFolder temp;
    EXPECT_FALSE(platform::startProgram(temp.file("Missing.exe"), temp.path()));
    // The quote would close the quoted path early, leaving the rest as an argument.
    EXPECT_FALSE(platform::startProgram(temp.file("Quo\"rbel.exe"), temp.path())) << "a quote would split the line";
}

}  // namespace
