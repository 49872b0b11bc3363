// The best-score store against whatever it may find where a score file should be: a stand-in
// game (store_probe) loads and saves in a sandbox of its own, and the test checks what it read,
// that it never waited, whether the save landed, and that nothing changed anywhere else.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::fileContent;
using testsupport::writeFile;

constexpr const char* gameId = "Game";
constexpr int savedScore = 100;
// Long enough for any loaded machine; a read that waits on a FIFO never ends at all.
constexpr auto probeTimeout = 20s;

// sandbox/bin holds the probe, so it is the program folder; the data folders and the targets of
// links lie beside it.
struct Sandbox {
    testsupport::TemporaryFolder root;
    std::string path(const std::string& relative) const { return root.file(relative); }
};

// One thing put where a score file belongs, with what loadBest must make of it there.
struct BadThing {
    const char* name;
    std::function<void(const Sandbox&, const std::string& path)> make;
    std::optional<int> score;  // the score it holds; nothing: the next place, or 0, counts
    bool replacedBySave;       // a save of a higher score lands in its place
};

void makeFifo(const Sandbox&, const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }

const BadThing badThings[] = {
    {"RegularFile", [](const Sandbox&, const std::string& path) { writeFile(path, "42\r\n"); }, 42, true},
    {"Folder", [](const Sandbox&, const std::string& path) { fs::create_directory(path); }, std::nullopt, false},
    {"Fifo", makeFifo, std::nullopt, true},
    {"DanglingLink",
     [](const Sandbox& box, const std::string& path) { fs::create_symlink(box.path("outside/gone"), path); },
     std::nullopt, true},
    {"LinkToADevice", [](const Sandbox&, const std::string& path) { fs::create_symlink("/dev/zero", path); },
     std::nullopt, true},
    {"HugeSparseFile",
     [](const Sandbox&, const std::string& path) {
         writeFile(path, "77\r\n");
         fs::resize_file(path, std::uintmax_t{8} << 30);  // 8 GiB, all but the score a hole
     },
     77, true},
    {"BinaryBytes",
     [](const Sandbox&, const std::string& path) { writeFile(path, std::string("\x89PNG\r\n\x1a\n\0\xff 9", 13)); },
     std::nullopt, true},
    {"UnreadableFile",
     [](const Sandbox&, const std::string& path) {
         writeFile(path, "42\r\n");
         fs::permissions(path, fs::perms::none);
     },
     std::nullopt, true},
    {"ReadOnlyFolder",
     [](const Sandbox&, const std::string& path) {
         writeFile(path, "42\r\n");
         fs::permissions(fs::path(path).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     42, false},
};

// Where a score is looked for and stored, and what loadBest must return before the save.
struct Situation {
    std::string name;
    std::optional<std::string> xdgDataHome;  // relative to the sandbox; nothing: unset
    std::optional<std::string> home;
    std::function<void(const Sandbox&)> prepare;
    std::string scoreFile;  // where the save belongs, relative to the sandbox
    int loaded;
    bool saveLands;
};

void PrintTo(const Situation& situation, std::ostream* out) { *out << situation.name; }

// A program-folder file that counts when the per-user one holds no score.
constexpr int fallbackScore = 5;

std::vector<Situation> situations()
{
    std::vector<Situation> all;
    for (const BadThing& thing : badThings) {
        // At the per-user file, with a score in the program folder to fall back on.
        all.push_back({std::string(thing.name) + "AtTheUserFile", "data", std::nullopt,
                       [&thing](const Sandbox& box) {
                           fs::create_directories(box.path("data/Quorbel"));
                           writeFile(box.path("bin/Game.score"), "5\r\n");
                           thing.make(box, box.path("data/Quorbel/Game.score"));
                       },
                       "data/Quorbel/Game.score", thing.score.value_or(fallbackScore), thing.replacedBySave});
        // At the program-folder file, which is the only place when no data folder can be used.
        all.push_back({std::string(thing.name) + "AtTheProgramFile", std::nullopt, std::nullopt,
                       [&thing](const Sandbox& box) { thing.make(box, box.path("bin/Game.score")); },
                       "bin/Game.score", thing.score.value_or(0), thing.replacedBySave});
    }
    const auto fallbackOnly = [](const Sandbox& box) { writeFile(box.path("bin/Game.score"), "5\r\n"); };
    all.push_back({"MissingLevelsOfTheDataFolder", "data/deep/er", std::nullopt, fallbackOnly,
                   "data/deep/er/Quorbel/Game.score", fallbackScore, true});
    all.push_back({"FreshHomeWithoutLocalShare", std::nullopt, "home",
                   [](const Sandbox& box) { fs::create_directory(box.path("home")); },
                   "home/.local/share/Quorbel/Game.score", 0, true});
    all.push_back({"NoHome", std::nullopt, std::nullopt, fallbackOnly, "bin/Game.score", fallbackScore, true});
    all.push_back({"ALockFileThatIsNotTheUsersOwn", "data", std::nullopt,
                   [](const Sandbox& box) {
                       fs::create_directories(box.path("data/Quorbel"));
                       writeFile(box.path("data/Quorbel/Game.score"), "42\r\n");
                       writeFile(box.path("data/Quorbel/.Game.score.lock"), "");
                       fs::permissions(box.path("data/Quorbel/.Game.score.lock"), fs::perms::owner_read);
                   },
                   "data/Quorbel/Game.score", 42, true});
    all.push_back({"AFileInTheWayOfTheDataFolder", "data/file/share", std::nullopt,
                   [](const Sandbox& box) {
                       fs::create_directory(box.path("data"));
                       writeFile(box.path("data/file"), "x");
                   },
                   "data/file/share/Quorbel/Game.score", 0, false});
    all.push_back({"ADanglingLinkInTheWayOfTheDataFolder", "data/link/share", std::nullopt,
                   [](const Sandbox& box) {
                       fs::create_directory(box.path("data"));
                       fs::create_symlink(box.path("outside/gone"), box.path("data/link"));
                   },
                   "data/link/share/Quorbel/Game.score", 0, false});
    return all;
}

// What a path is, as far as a change to it shows: kind, permissions, and for a file its size
// and time of change, for a link its target.
std::map<std::string, std::string> snapshot(const Sandbox& box)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(box.root.path())) {
        struct stat status{};
        if (lstat(entry.path().c_str(), &status) != 0) continue;
        std::string state = std::to_string(status.st_mode);
        if (S_ISREG(status.st_mode))
            state += " " + std::to_string(status.st_size) + " " + std::to_string(status.st_ctim.tv_sec) + "." +
                     std::to_string(status.st_ctim.tv_nsec);
        if (S_ISLNK(status.st_mode)) state += " -> " + fs::read_symlink(entry.path()).string();
        entries[entry.path().lexically_relative(box.root.path()).string()] = state;
    }
    return entries;
}

// The score file, its lock file beside it, and the folders on its way are all a save may touch.
bool mayChange(const std::string& path, const std::string& scoreFile)
{
    const fs::path score(scoreFile);
    if (path == scoreFile || path == (score.parent_path() / ("." + score.filename().string() + ".lock")).string())
        return true;
    for (fs::path folder = score.parent_path(); !folder.empty(); folder = folder.parent_path())
        if (path == folder.string()) return true;
    return false;
}

// Runs program (the probe, or something that starts it) to its end; its standard output, or
// nothing when it had not ended after the timeout (it is then killed) or failed.
std::optional<std::string> runToEnd(const std::string& program, const std::vector<std::string>& environment,
                                    const std::vector<std::string>& arguments)
{
    desktoptest::ChildProcess child(program, environment, arguments);
    if (!child.started()) return std::nullopt;
    const std::optional<int> exitCode = child.waitForExit(probeTimeout);
    EXPECT_TRUE(exitCode) << program << " " << arguments.front() << " waited and never returned";
    if (exitCode != 0) return std::nullopt;
    return child.stdoutText();
}

class StoreFiles : public ::testing::TestWithParam<Situation> {
protected:
    void SetUp() override
    {
        fs::create_directories(box.path("bin"));
        fs::create_directories(box.path("outside"));
        fs::copy_file(STORE_PROBE, box.path("bin/store_probe"));
        GetParam().prepare(box);
    }

    // Read-only folders and unreadable files must not keep the sandbox from being removed.
    void TearDown() override
    {
        for (const auto& entry : fs::recursive_directory_iterator(box.root.path()))
            if (!entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }

    std::vector<std::string> environment() const
    {
        std::vector<std::string> set;
        if (GetParam().xdgDataHome) set.push_back("XDG_DATA_HOME=" + box.path(*GetParam().xdgDataHome));
        if (GetParam().home) set.push_back("HOME=" + box.path(*GetParam().home));
        std::vector<std::string> environment = desktoptest::environmentWith({}, {"XDG_DATA_HOME", "HOME"});
        environment.insert(environment.end(), set.begin(), set.end());
        return environment;
    }

    std::optional<std::string> probe(const std::vector<std::string>& arguments) const
    {
        return runToEnd(box.path("bin/store_probe"), environment(), arguments);
    }

    Sandbox box;
};

TEST_P(StoreFiles, LoadsAtOnceAndSavesOnlyWhereTheScoreBelongs)
{
    const Situation& situation = GetParam();
    const auto before = snapshot(box);
    EXPECT_EQ(probe({"load", gameId}), std::to_string(situation.loaded) + "\n");
    EXPECT_EQ(snapshot(box), before) << "reading changes nothing";

    ASSERT_TRUE(probe({"save", gameId, std::to_string(savedScore)}));
    const int expected = situation.saveLands ? savedScore : situation.loaded;
    EXPECT_EQ(probe({"load", gameId}), std::to_string(expected) + "\n");
    const std::string scoreFile = box.path(situation.scoreFile);
    if (situation.saveLands) {
        EXPECT_EQ(fileContent(scoreFile), std::to_string(savedScore) + "\r\n");
        EXPECT_FALSE(fs::is_symlink(scoreFile));
    }

    const auto after = snapshot(box);
    for (const auto& [path, state] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != state) {
            EXPECT_TRUE(mayChange(path, situation.scoreFile)) << path << " was written";
        }
        if (old == before.end() && fs::is_directory(box.path(path))) {
            EXPECT_EQ(fs::status(box.path(path)).permissions(), fs::perms::owner_all) << path;
        }
    }
    for (const auto& [path, state] : before) {
        if (!after.count(path)) {
            EXPECT_TRUE(mayChange(path, situation.scoreFile)) << path << " was removed";
        }
    }
    if (!situation.saveLands) {
        const auto stateIn = [&](const auto& entries) {
            const auto found = entries.find(situation.scoreFile);
            return found == entries.end() ? std::string("absent") : found->second;
        };
        EXPECT_EQ(stateIn(after), stateIn(before)) << "what is in the score file's place stays";
    }
    EXPECT_TRUE(fs::is_empty(box.path("outside"))) << "nothing is made where a link points";
}

INSTANTIATE_TEST_SUITE_P(Situations, StoreFiles, ::testing::ValuesIn(situations()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

struct UmaskCase {
    const char* name;
    const char* mask;  // as the shell's umask takes it
};

void PrintTo(const UmaskCase& c, std::ostream* out) { *out << c.name; }

class StoreUnderAUmask : public ::testing::TestWithParam<UmaskCase> {
protected:
    void SetUp() override
    {
        fs::create_directories(box.path("bin"));
        fs::copy_file(STORE_PROBE, box.path("bin/store_probe"));
    }

    // The probe with the umask given, or the usual one; only the probe's process gets it.
    std::optional<std::string> probe(const std::vector<std::string>& arguments, const char* mask = "022") const
    {
        std::vector<std::string> command{"-c", "umask \"$1\" && shift && exec \"$@\"", "sh", mask,
                                         box.path("bin/store_probe")};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const std::vector<std::string> environment =
            desktoptest::environmentWith({"XDG_DATA_HOME=" + box.path("data/share")}, {"HOME"});
        return runToEnd("/bin/sh", environment, command);
    }

    Sandbox box;
};

// A umask that takes the owner's own bits away at the first save, which makes the folders and
// the file, must not cost the saves that come later, under the usual umask.
TEST_P(StoreUnderAUmask, LeavesAFolderAndAFileThatLaterSavesCanUse)
{
    ASSERT_TRUE(probe({"save", gameId, "50"}, GetParam().mask));
    EXPECT_EQ(probe({"load", gameId}), "50\n") << "the first save reads back";
    for (const char* level : {"data", "data/share", "data/share/Quorbel"})
        EXPECT_EQ(fs::status(box.path(level)).permissions(), fs::perms::owner_all) << level;

    ASSERT_TRUE(probe({"save", gameId, "40"}));
    EXPECT_EQ(probe({"load", gameId}), "50\n") << "a lower score replaced one that could not be read";
    ASSERT_TRUE(probe({"save", gameId, "60"}));
    EXPECT_EQ(fileContent(box.path("data/share/Quorbel/Game.score")), "60\r\n");
}

INSTANTIATE_TEST_SUITE_P(Umasks, StoreUnderAUmask,
                         ::testing::Values(UmaskCase{"OwnerMayOnlyRead", "0277"}, UmaskCase{"NothingForAnyone", "0777"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
