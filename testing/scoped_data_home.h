// A fresh, empty per-user data folder for one test, and the score file of a game in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

namespace testsupport {

// Points XDG_DATA_HOME at a fresh empty folder for as long as it lives, so that no test reads or
// writes the user's real score files, and puts the old value back afterwards. gameId names the
// game whose score file the accessors reach.
class ScopedDataHome {
public:
    explicit ScopedDataHome(std::string gameId) : gameId_(std::move(gameId))
    {
        environment_.set("XDG_DATA_HOME", folder_.path());
    }

    std::string scoreFile() const { return folder_.path() + "/Quorbel/" + gameId_ + ".score"; }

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
    std::string gameId_;
    TemporaryFolder folder_;
    EnvironmentOverride environment_;  // restored before the folder goes
};

}  // namespace testsupport
