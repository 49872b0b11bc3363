// A place laid out like an installation for the launcher's tests: a program folder, a per-user
// data folder that the score store reads, and stub games that record how they were started.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/processes.h"
#include "testing/environment_override.h"
#include "testing/stub_record.h"
#include "testing/temporary_folder.h"

// Every test gets an empty program folder and an empty data folder; XDG_DATA_HOME points at the
// latter while the test runs and is restored afterwards.
class LauncherFixture : public ::testing::Test {
protected:
    LauncherFixture()
    {
        std::filesystem::create_directory(recordsFolder());
        environment_.set(testsupport::dataHomeVariable, dataHome_.path());
        environment_.set("QUORBEL_STUB_RECORDS", recordsFolder());
    }

    // The program folder in the launcher's form, with its trailing '/'.
    std::string folder() const { return programs_.path() + "/"; }
    std::string scoreFolder() const { return dataHome_.path() + "/Quorbel/"; }
    std::string recordsFolder() const { return dataHome_.path() + "/starts"; }

    // Copies the stub game into the program folder as the program of game id.
    void install(std::string_view id) const
    {
        const std::filesystem::path target = folder() + std::string(id) + platform::programFileSuffix;
        std::filesystem::copy_file(QUORBEL_STUB_GAME, target);
    }

    // A score file the way a game leaves it.
    void writeScore(std::string_view id, const std::string& content) const
    {
        std::filesystem::create_directories(scoreFolder());
        std::ofstream(scoreFolder() + std::string(id) + ".score", std::ios::binary) << content;
    }

    // The starts recorded so far, and waiting until at least count are (or a generous time
    // has passed).
    std::vector<stubrecord::StubRun> starts() const { return stubrecord::readRuns(recordsFolder()); }
    std::vector<stubrecord::StubRun> waitForStarts(std::size_t count) const
    {
        return stubrecord::waitForRuns(recordsFolder(), count);
    }

private:
    testsupport::TemporaryFolder programs_;
    testsupport::TemporaryFolder dataHome_;
    testsupport::EnvironmentOverride environment_;  // restored before the folders go
};
