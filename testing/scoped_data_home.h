// A game test's per-user data folder: fresh and empty for as long as the test runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

namespace testsupport {

// Points the per-user data folder's variable (XDG_DATA_HOME, on Windows LOCALAPPDATA) at a fresh empty folder for as long as it lives, so that no test reads or
// writes the user's real score file, and puts the old value back afterwards. gameId names the
// score file the test looks at.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const std::string& gameId) : gameId_(gameId)
    {
        environment_.set(dataHomeVariable, folder_.path());
    }

    std::string scoreFile() const { return folder_.path() + "/Quorbel/" + gameId_ + ".score"; }

    // The score file's bytes, or nothing when there is no file.
    std::optional<std::string> scoreFileContent() const
    {
        if (!std::filesystem::exists(scoreFile())) return std::nullopt;
        return fileContent(scoreFile());
    }

    void writeScoreFile(const std::string& content) const
    {
        std::filesystem::create_directories(folder_.path() + "/Quorbel");
        writeFile(scoreFile(), content);
    }

private:
    std::string gameId_;
    TemporaryFolder folder_;
    EnvironmentOverride environment_;  // restored before the folder goes
};

}  // namespace testsupport
