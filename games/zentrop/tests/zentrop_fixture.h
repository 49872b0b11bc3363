// What every Zentrop test stands on: an empty per-user data folder and a game with a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "games/zentrop/zentrop_game.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

// In an unnamed namespace like the game itself, which the fixture holds.
namespace {

// Points XDG_DATA_HOME at a fresh empty folder for as long as it lives, so that no test reads or
// writes the user's real score file, and puts the old value back afterwards.
class ScopedDataHome {
public:
    ScopedDataHome() { environment_.set("XDG_DATA_HOME", folder_.path()); }

    std::string scoreFile() const { return folder_.path() + "/Quorbel/Zentrop.score"; }

    // The score file's bytes, or nothing when there is no file.
    std::optional<std::string> scoreFileContent() const
    {
        std::ifstream in(scoreFile(), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    void writeScoreFile(const std::string& content) const
    {
        std::filesystem::create_directories(folder_.path() + "/Quorbel");
        std::ofstream(scoreFile(), std::ios::binary) << content;
    }

private:
    testsupport::TemporaryFolder folder_;
    testsupport::EnvironmentOverride environment_;  // restored before the folder goes
};

constexpr std::uint32_t testSeed = 20240611;

// With the speed at its cap and this step, every frame scrolls exactly 650 / 128 px, so tests
// can put a spike or a coin at an exact distance from the square after the frame's scrolling.
constexpr double exactDt = 1.0 / 128;
constexpr double exactScroll = maxSpeed * exactDt;

class ZentropTest : public ::testing::Test {
protected:
    // A run in progress with no spike due, so the course holds only what the test places.
    void startQuietRun()
    {
        game.startRun();
        game.spawnCountdown = 1e12;
    }

    // The same at the capped speed, for frames of exactDt.
    void startExactRun()
    {
        startQuietRun();
        game.speed = maxSpeed;
    }

    ScopedDataHome dataHome;
    Zentrop game{testSeed};
};

}  // namespace
