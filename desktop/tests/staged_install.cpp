// Staging an installation of this build, and running the commands that check it.
#include "desktop/tests/staged_install.h"

#include <chrono>
#include <sstream>

#include "testing/xvfb_server.h"

namespace installtest {

std::vector<std::string> installedPrograms()
{
    std::vector<std::string> programs;
    std::istringstream list(QUORBEL_INSTALLED_PROGRAMS);
    for (std::string name; std::getline(list, name, ',');) programs.push_back(name);
    return programs;
}

CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment)
{
    desktoptest::ChildProcess child(program, environment, arguments);
    CommandResult result;
    if (!child.started()) return result;
    result.exitCode = child.waitForExit(std::chrono::minutes(2));
    result.output = child.stdoutText() + child.stderrText();
    return result;
}

namespace {

const std::string manifest = std::string(QUORBEL_BUILD_FOLDER) + "/install_manifest.txt";

}  // namespace

StagedInstall::StagedInstall(const std::string& prefix) : prefix_(prefix)
{
    if (std::filesystem::exists(manifest)) ownManifest_ = testsupport::fileContent(manifest);
    install_ = run(CMAKE_PROGRAM, {"--install", QUORBEL_BUILD_FOLDER, "--prefix", prefix}, environment());
}

StagedInstall::~StagedInstall()
{
    if (ownManifest_) {
        testsupport::writeFile(manifest, *ownManifest_);
    } else {
        std::error_code ignored;
        std::filesystem::remove(manifest, ignored);
    }
}

std::filesystem::path StagedInstall::staged(const std::filesystem::path& installed) const
{
    return std::filesystem::path(folder_.path()) / installed.relative_path();
}

std::filesystem::path StagedInstall::underPrefix(const std::filesystem::path& relative) const
{
    return staged(std::filesystem::path(prefix_) / relative);
}

std::vector<std::string> StagedInstall::environment() const
{
    return desktoptest::environmentWith({"DESTDIR=" + folder_.path()});
}

}  // namespace installtest
