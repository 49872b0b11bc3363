// An installation of this build staged the way a packager makes one: `cmake --install` with a
// prefix and DESTDIR, into a temporary folder of the test's own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/temporary_folder.h"

namespace installtest {

// The programs the build installs (the launcher first), from the build's own list.
std::vector<std::string> installedPrograms();

// Where the configuration installs, relative to the prefix: the command that starts the menu
// (bin/quorbel, or games/quorbel as Debian has it) and the folder of the programs.
inline const std::filesystem::path commandPath = std::filesystem::path(QUORBEL_INSTALL_BINDIR) / "quorbel";
inline const std::filesystem::path programFolder = QUORBEL_INSTALL_PROGRAMDIR;

struct CommandResult {
    std::optional<int> exitCode;  // nothing when it did not end in time or could not start
    std::string output;           // standard output, then standard error
    bool succeeded() const { return exitCode == 0; }
};

// Runs program (a path, or a name looked up in PATH) with the arguments and the environment,
// to its end, for at most two minutes.
CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment);

class StagedInstall {
public:
    // Installs the build with `cmake --install --prefix prefix` and DESTDIR set to a fresh folder,
    // after making there what another package would have installed before: each folder (relative
    // to the prefix) with, when a name is given, an empty file of that name in it.
    using ExistingFolder = std::pair<std::string, std::string>;
    explicit StagedInstall(const std::string& prefix, const std::vector<ExistingFolder>& existing = {});
    // The install rewrote the build's install manifests, which the uninstall target reads: the
    // manifests of the developer's own last install are put back, lest it remove the staged
    // paths.
    ~StagedInstall();
    StagedInstall(const StagedInstall&) = delete;
    StagedInstall& operator=(const StagedInstall&) = delete;

    const CommandResult& result() const { return install_; }

    // Where an installed path lies in the staging folder: DESTDIR + path.
    std::filesystem::path staged(const std::filesystem::path& installed) const;
    // staged(prefix / relative).
    std::filesystem::path underPrefix(const std::filesystem::path& relative) const;

    const std::string& prefix() const { return prefix_; }
    const std::string& destdir() const { return folder_.path(); }
    // The test's environment with DESTDIR set to the staging folder.
    std::vector<std::string> environment() const;

private:
    testsupport::TemporaryFolder folder_;
    std::vector<std::optional<std::string>> ownManifests_;
    std::string prefix_;
    CommandResult install_;
};

}  // namespace installtest
