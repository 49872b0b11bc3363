// Staging an installation of this build, and running the commands that check it.
#include "desktop/tests/staged_install.h"

#include <chrono>
#include <sstream>

#include "testing/xvfb_server.h"

namespace installtest {

// Installs the build into a temporary folder and runs the commands that check it. The constructor
// makes the existing folders, remembers both manifests and only then installs; the destructor
// restores the manifests. All trees share the one build folder, so when two overlap, the later
// must be destroyed first.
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
    // The result still has no exit code here, so succeeded() is false.
    if (!child.started()) return result;
    result.exitCode = child.waitForExit(std::chrono::minutes(2));
    result.output = child.stdoutText() + child.stderrText();
    return result;
}

namespace {

// What an install writes into the build folder for the uninstall: the files it installed, and
// the folders it had to create.
const std::string manifests[] = {std::string(QUORBEL_BUILD_FOLDER) + "/install_manifest.txt",
                                 std::string(QUORBEL_BUILD_FOLDER) + "/install_folders.txt"};

}  // namespace

StagedInstall::StagedInstall(const std::string& prefix, const std::vector<ExistingFolder>& existing) : prefix_(prefix)
{
    for (const auto& [folder, file] : existing) {
        // Made before the install, so that it finds these folders already there and does not count
        // them as its own.
        std::filesystem::create_directories(underPrefix(folder));
        if (!file.empty()) testsupport::writeFile((underPrefix(folder) / file).string(), "");
    }
    for (const std::string& manifest : manifests) {
        std::optional<std::string> content;
        if (std::filesystem::exists(manifest)) content = testsupport::fileContent(manifest);
        // An empty optional records that there was no manifest, which the destructor answers by
        // removing the new one.
        ownManifests_.push_back(content);
    }
    install_ = run(CMAKE_PROGRAM, {"--install", QUORBEL_BUILD_FOLDER, "--prefix", prefix}, environment());
}

StagedInstall::~StagedInstall()
{
    for (std::size_t i = 0; i < ownManifests_.size(); ++i) {
        if (ownManifests_[i]) {
            testsupport::writeFile(manifests[i], *ownManifests_[i]);
        } else {
            std::error_code ignored;
            // The error_code form does not throw on a failed removal, which would end the program
            // from a destructor.
            std::filesystem::remove(manifests[i], ignored);
        }
    }
}

std::filesystem::path StagedInstall::staged(const std::filesystem::path& installed) const
{
    // Appending an absolute path would replace the staging folder, so the root is dropped first:
    // /usr/bin becomes folder_/usr/bin.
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
