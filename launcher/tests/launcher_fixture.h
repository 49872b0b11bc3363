// A place laid out like an installation for the launcher's tests: a program folder, a per-user
// data folder that the score store reads, and stub games that log how they were started.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testing/temporary_folder.h"

// Every test gets an empty program folder and an empty data folder; XDG_DATA_HOME points at the
// latter while the test runs and is restored afterwards.
class LauncherFixture : public ::testing::Test {
protected:
    LauncherFixture()
    {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            savedDataHome_ = old;
        }
        setenv("XDG_DATA_HOME", dataHome_.path().c_str(), 1);
        setenv("QUORBEL_STUB_LOG", logPath().c_str(), 1);
    }

    ~LauncherFixture() override
    {
        if (savedDataHome_) {
            setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        unsetenv("QUORBEL_STUB_LOG");
    }

    // The program folder in the launcher's form, with its trailing '/'.
    std::string folder() const { return programs_.path() + "/"; }
    std::string scoreFolder() const { return dataHome_.path() + "/Quorbel/"; }
    std::string logPath() const { return dataHome_.path() + "/starts.log"; }

    // Copies the stub game into the program folder under the name id.
    void install(std::string_view id) const
    {
        const std::filesystem::path target = folder() + std::string(id);
        std::filesystem::copy_file(QUORBEL_STUB_GAME, target);
    }

    // A score file the way a game leaves it.
    void writeScore(std::string_view id, const std::string& content) const
    {
        std::filesystem::create_directories(scoreFolder());
        std::ofstream(scoreFolder() + std::string(id) + ".score", std::ios::binary) << content;
    }

    struct Start {
        std::vector<std::string> arguments;  // argv, argv[0] first
        std::string workingFolder;
    };

    // The starts logged so far.
    std::vector<Start> starts() const
    {
        std::vector<Start> result;
        std::ifstream log(logPath());
        for (std::string line; std::getline(log, line);) {
            std::vector<std::string> fields;
            std::stringstream split(line);
            for (std::string field; std::getline(split, field, '\t');) {
                fields.push_back(field);
            }
            Start start;
            start.workingFolder = fields.back();
            start.arguments.assign(fields.begin() + 1, fields.end() - 1);
            result.push_back(start);
        }
        return result;
    }

    // Waits until at least count starts are logged, or a generous time has passed.
    std::vector<Start> waitForStarts(std::size_t count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<Start> seen = starts();
        while (seen.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            seen = starts();
        }
        return seen;
    }

private:
    testsupport::TemporaryFolder programs_;
    testsupport::TemporaryFolder dataHome_;
    std::optional<std::string> savedDataHome_;
};
