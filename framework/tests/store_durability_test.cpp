// That a saved score outlasts a power cut: the store must sync the new file before it takes the
// score's name, the folder after the rename, and each folder it creates into its parent. A cut
// cannot be staged in a test, so this program puts its own fsync, rename and mkdir in front of
// the C library's (a program's own definitions win over a shared library's) and writes down
// the calls a save makes, in order.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/score_store.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// The calls seen while a save runs: "fsync <path>", "rename <new name>", "mkdir <path>".
std::vector<std::string>* journal = nullptr;

std::string pathOfDescriptor(int fd)
{
    std::error_code error;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
}

void note(const std::string& call)
{
    if (journal) journal->push_back(call);
}

}  // namespace

extern "C" int fsync(int fd)
{
    note("fsync " + pathOfDescriptor(fd));
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    note(std::string("rename ") + fs::absolute(to).lexically_normal().string());
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int mkdir(const char* path, mode_t mode) noexcept
{
    note(std::string("mkdir ") + fs::absolute(path).lexically_normal().string());
    return mkdirat(AT_FDCWD, path, mode);
}

namespace {

struct DurabilityCase {
    const char* name;
    const char* existing;  // the part of the data folder there before the save, if any
};

void PrintTo(const DurabilityCase& c, std::ostream* out) { *out << c.name; }

class StoreDurability : public ::testing::TestWithParam<DurabilityCase> {};

TEST_P(StoreDurability, SyncsTheFileBeforeItsRenameAndEveryFolderWhoseEntriesChanged)
{
    testsupport::TemporaryFolder temp;
    const fs::path root = fs::canonical(temp.path());
    if (*GetParam().existing) fs::create_directories(root / GetParam().existing);
    testsupport::EnvironmentOverride environment;
    environment.set("XDG_DATA_HOME", (root / "data/share").string());
    environment.set("HOME", std::nullopt);

    std::vector<std::string> calls;
    journal = &calls;
    gamecore::storeBest("Game", 42);
    journal = nullptr;

    const fs::path folder = root / "data/share/Quorbel";
    ASSERT_TRUE(fs::exists(folder / "Game.score"));
    const auto position = [&](const std::string& call, std::size_t from = 0) {
        const auto found = std::find(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(), call);
        return static_cast<std::size_t>(found - calls.begin());
    };
    const std::size_t renamed = position("rename " + (folder / "Game.score").string());
    ASSERT_LT(renamed, calls.size()) << "no rename onto the score file";
    const std::string temporary = "fsync " + (folder / ".Game.score.").string();
    const bool fileSynced =
        std::any_of(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(renamed),
                    [&](const std::string& call) { return call.starts_with(temporary) && call.ends_with(".tmp"); });
    EXPECT_TRUE(fileSynced) << "the new file is synced before it takes the score's name";
    EXPECT_LT(position("fsync " + folder.string(), renamed), calls.size()) << "the folder is synced after the rename";
    for (std::size_t at = 0; at < calls.size(); ++at) {
        if (!calls[at].starts_with("mkdir ")) continue;
        const fs::path made = calls[at].substr(6);
        EXPECT_LT(position("fsync " + made.parent_path().string(), at), renamed)
            << made << " is synced into its parent before the score is written there";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, StoreDurability,
                         ::testing::Values(DurabilityCase{"DataFolderThere", "data/share"},
                                           DurabilityCase{"DataFolderMissing", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
