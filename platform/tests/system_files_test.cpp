// Tests of the file-system services: the folders the programs derive, and small files read in
// part and replaced whole.
#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <string>
#include <thread>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/umask_override.h"

namespace {

namespace fs = std::filesystem;
using testsupport::EnvironmentOverride;
using testsupport::TemporaryFolder;
using testsupport::UmaskOverride;
using testsupport::fileContent;
using testsupport::writeFile;


// Counts the opens of one file-system object, by anyone, from the watch's start on. Locating a
// file with O_PATH is no open (and reports none on the kernels we run on).
class OpenWatch {
public:
    // Non-blocking, because count() reads until the queue is empty and would otherwise hang there.
    // IN_DONT_FOLLOW watches a link itself instead of its target. The check is an EXPECT because
    // an ASSERT returns from its function, which a constructor does not allow.
    explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_DONT_FOLLOW), 0) << path;
    }
    ~OpenWatch() { close(fd_); }
    // A copy would close the same descriptor a second time.
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Drains the queued events into opens_, so a later call returns the running total and not just
    // the news. The kernel merges identical events that are still unread, so the total tells none
    // from some rather than an exact number; the tests compare it with zero.
    int count() const
    {
        // The bytes are read in place as inotify_event, so the buffer needs the alignment of that
        // type.
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // The kernel also sends events nobody asked for, such as a queue overflow, so the
                // mask is checked.
                if (event->mask & IN_OPEN) ++opens_;
                // Events vary in size: a fixed header, then len bytes of name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens_;
    }

private:
    int fd_;
    mutable int opens_ = 0;
};

// Directory order is unspecified, so the names are sorted to compare with a fixed list. Hidden
// names are included, which is how the tests see lock files and forgotten temporaries; their
// leading dot sorts before letters.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct DataFolderCase {
    const char* name;
    // nullopt leaves the variable unset, which is a different case from setting it to an empty
    // string.
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    // Empty when neither variable gives an absolute path.
    std::string expected;
};

TEST(UserDataFolder, FollowsTheXdgRules)
{
    const DataFolderCase cases[] = {
        {"xdg absolute", "/data/u", "/home/u", "/data/u"},
        {"xdg trailing slashes dropped", "/data/u//", "/home/u", "/data/u"},
        {"xdg relative falls to home", "data/u", "/home/u", "/home/u/.local/share"},
        {"xdg empty falls to home", "", "/home/u", "/home/u/.local/share"},
        {"xdg unset", std::nullopt, "/home/u/", "/home/u/.local/share"},
        {"home relative is unusable", std::nullopt, "home/u", ""},
        {"home empty is unusable", "rel", "", ""},
        {"both unset is unusable", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EnvironmentOverride environment;
        environment.set("XDG_DATA_HOME", c.xdgDataHome);
        environment.set("HOME", c.home);
        EXPECT_EQ(platform::userDataFolder(), c.expected) << c.name;
    }
}

TEST(EnvironmentVariable, TellsUnsetFromEmpty)
{
    EnvironmentOverride environment;
    environment.set("QUORBEL_TEST_VARIABLE", std::nullopt);
    EXPECT_EQ(platform::environmentVariable("QUORBEL_TEST_VARIABLE"), std::nullopt);
    environment.set("QUORBEL_TEST_VARIABLE", "");
    EXPECT_EQ(platform::environmentVariable("QUORBEL_TEST_VARIABLE"), "");
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram)
{
    // This folder is expected with a trailing slash, whereas userDataFolder() is expected without
    // one.
    EXPECT_EQ(platform::programFolder(), std::string(TEST_PROGRAM_FOLDER) + "/");
}

mode_t modeOf(const std::string& path)
{
    struct stat status{};
    // The mask drops the file type and keeps the permission and special bits. A failed stat gives
    // 0, which equals none of the modes expected here, so a missing file fails the comparison.
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(CreateFolders, CreatesEveryMissingLevelPrivateToTheUser)
{
    TemporaryFolder temp;
    // Under 022 an ordinary mkdir with mode 0777 would give 0755, so finding 0700 shows that the
    // privacy does not come from the umask. The old umask is put back before the ASSERT, which may
    // leave the test early.
    const mode_t previous = umask(022);
    const bool created = platform::createFolders(temp.file("a/b/c"));
    umask(previous);
    ASSERT_TRUE(created);
    for (const char* level : {"a", "a/b", "a/b/c"}) {
        EXPECT_TRUE(fs::is_directory(temp.file(level))) << level;
        EXPECT_EQ(modeOf(temp.file(level)), 0700u) << level;
    }
    EXPECT_TRUE(platform::createFolders(temp.file("a/b/c"))) << "an existing folder is success";
    EXPECT_TRUE(platform::createFolders(temp.file("a/b/d/")));
    EXPECT_TRUE(fs::is_directory(temp.file("a/b/d")));
}

struct UmaskCase {
    const char* name;
    mode_t mask;
    // The usual 0666 less the umask, with the owner's read and write always kept: 022 gives 0644,
    // while 0277 would leave 0400 and 0777 nothing, so both end at 0600.
    mode_t fileMode;  // what a replaced file and a new lock file get
};

// A umask that takes the owner's own bits away must not leave a folder or file the store can
// never use again.
const UmaskCase umasks[] = {
    {"usual", 022, 0644},
    {"owner read only", 0277, 0600},
    {"nothing at all", 0777, 0600},
};

TEST(CreateFolders, MakesEveryNewLevelPrivateAndUsableWhateverTheUmask)
{
    for (const auto& c : umasks) {
        TemporaryFolder temp;
        bool created = false;
        {
            const UmaskOverride mask(c.mask);
            // Passing a private mode to mkdir is not enough here: 0700 under 0277 becomes 0500,
            // and an ordinary user could not then create b inside a.
            created = platform::createFolders(temp.file("a/b/c"));
        }
        EXPECT_TRUE(created) << c.name;
        for (const char* level : {"a", "a/b", "a/b/c"}) EXPECT_EQ(modeOf(temp.file(level)), 0700u) << c.name << ": " << level;
    }
}

TEST(CreateFolders, LeavesAFolderThatIsThereAsItIs)
{
    TemporaryFolder temp;
    fs::create_directory(temp.file("mine"));
    // 0500 differs from the 0700 of a new folder, so a call that reset the mode of an existing one
    // would show.
    fs::permissions(temp.file("mine"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(platform::createFolders(temp.file("mine")));
    EXPECT_EQ(modeOf(temp.file("mine")), 0500u);
    fs::permissions(temp.file("mine"), fs::perms::owner_all);
}

TEST(CreateFolders, MakesNothingWhereAFileOrABrokenLinkIsInTheWay)
{
    TemporaryFolder temp;
    writeFile(temp.file("file"), "x");
    fs::create_symlink(temp.file("elsewhere"), temp.file("dangling"));
    EXPECT_FALSE(platform::createFolders(temp.file("file")));
    EXPECT_FALSE(platform::createFolders(temp.file("file/below")));
    EXPECT_FALSE(platform::createFolders(temp.file("dangling/below")));
    // Had the dangling link been followed and its target created, "elsewhere" would be in this
    // list.
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"dangling", "file"}));
}

TEST(PathExists, CountsAnyObjectUnderTheName)
{
    TemporaryFolder temp;
    writeFile(temp.file("file"), "x");
    fs::create_directory(temp.file("folder"));
    fs::create_symlink(temp.file("gone"), temp.file("dangling"));
    EXPECT_TRUE(platform::pathExists(temp.file("file")));
    EXPECT_TRUE(platform::pathExists(temp.file("folder")));
    // The link itself counts, though its target is missing, so a check that follows links would
    // give the wrong answer here.
    EXPECT_TRUE(platform::pathExists(temp.file("dangling")));
    EXPECT_FALSE(platform::pathExists(temp.file("gone")));
    EXPECT_FALSE(platform::pathExists(temp.file("file/below")));
}

TEST(ReadFilePrefix, ReadsAtMostTheLimit)
{
    TemporaryFolder temp;
    writeFile(temp.file("small"), "42\r\n");
    writeFile(temp.file("large"), std::string(100000, '7'));
    writeFile(temp.file("empty"), "");
    fs::create_directory(temp.file("folder"));

    // The line ending comes back too: the bytes are returned as they are, without trimming.
    EXPECT_EQ(platform::readFilePrefix(temp.file("small"), 64), "42\r\n");
    EXPECT_EQ(platform::readFilePrefix(temp.file("large"), 64), std::string(64, '7'));
    // An empty file gives an empty string, while nullopt stands for a file that cannot be read;
    // callers can tell the two apart.
    EXPECT_EQ(platform::readFilePrefix(temp.file("empty"), 64), "");
    EXPECT_EQ(platform::readFilePrefix(temp.file("missing"), 64), std::nullopt);
    EXPECT_EQ(platform::readFilePrefix(temp.file("folder"), 64), std::nullopt);
}

TEST(ReadFilePrefix, ReadsThroughALinkOnlyToARegularFile)
{
    TemporaryFolder temp;
    writeFile(temp.file("small"), "42\r\n");
    fs::create_symlink(temp.file("small"), temp.file("to file"));
    // /dev/zero can be opened and read without end, so only a check of the file's type can turn it
    // down.
    fs::create_symlink("/dev/zero", temp.file("to device"));
    fs::create_symlink(temp.file("gone"), temp.file("dangling"));
    EXPECT_EQ(platform::readFilePrefix(temp.file("to file"), 64), "42\r\n");
    EXPECT_EQ(platform::readFilePrefix(temp.file("to device"), 64), std::nullopt);
    EXPECT_EQ(platform::readFilePrefix(temp.file("dangling"), 64), std::nullopt);
}

// Something that is no regular file takes the name being read, again and again, while the file
// is read: the name itself, a folder on the way to it, or the link it is.
struct NameSwap {
    const char* name;
    std::string read;                                  // the path read, below the test's folder
    std::string swapped;                               // what is swapped with the other
    std::string other;
    std::function<void(const TemporaryFolder&)> make;  // the score, the FIFO and whatever leads there
};

// GoogleTest finds this by overload when it prints a parameter; without it a failure would show
// the struct as raw bytes.
void PrintTo(const NameSwap& swap, std::ostream* out) { *out << swap.name; }

const NameSwap nameSwaps[] = {
    {"TheFileItself", "Game.score", "Game.score", "fifo",
     [](const TemporaryFolder& temp) {
         writeFile(temp.file("Game.score"), "42\r\n");
         // An ASSERT needs a function returning void, and a failure ends just this lambda, not the
         // test that called it.
         ASSERT_EQ(mkfifo(temp.file("fifo").c_str(), 0600), 0);
     }},
    {"AFolderOnTheWay", "Quorbel/Game.score", "Quorbel", "elsewhere",
     [](const TemporaryFolder& temp) {
         fs::create_directory(temp.file("Quorbel"));
         fs::create_directory(temp.file("elsewhere"));
         writeFile(temp.file("Quorbel/Game.score"), "42\r\n");
         ASSERT_EQ(mkfifo(temp.file("elsewhere/Game.score").c_str(), 0600), 0);
         // The FIFO moves to the name "fifo", where the test sets its watch in all three cases,
         // and a link takes its old place. Swapping the folders thus makes the same path lead to
         // the score or, through that link, to the FIFO.
         fs::rename(temp.file("elsewhere/Game.score"), temp.file("fifo"));
         fs::create_symlink(temp.file("fifo"), temp.file("elsewhere/Game.score"));
     }},
    {"ALinkAtTheName", "Game.score", "Game.score", "link",
     [](const TemporaryFolder& temp) {
         writeFile(temp.file("score"), "42\r\n");
         ASSERT_EQ(mkfifo(temp.file("fifo").c_str(), 0600), 0);
         // Both swapped names are links, so the exchange changes where the name leads while the
         // score and the FIFO stay put.
         fs::create_symlink(temp.file("score"), temp.file("Game.score"));
         fs::create_symlink(temp.file("fifo"), temp.file("link"));
     }},
};

class ReadFilePrefixRace : public ::testing::TestWithParam<NameSwap> {};

// Between a look at the name and the open of it, the name may come to lead to something else; a
// FIFO stands for a device here (a test cannot make one), since both must never be opened.
TEST_P(ReadFilePrefixRace, NeverOpensWhatTakesTheNameOfTheFile)
{
    // Reading goes on until both outcomes have been seen this often, which shows that the swaps
    // really fell among the reads; mostReads ends the loop if one of them stays rare.
    constexpr int leastReadsOfEach = 20000;
    constexpr int mostReads = 2'000'000;
    TemporaryFolder temp;
    GetParam().make(temp);
    // Set up after make() and before the swapper starts. The watch belongs to the FIFO itself and
    // not to its name, so it keeps counting while the FIFO is renamed.
    const OpenWatch fifoOpens(temp.file("fifo"));
    std::atomic<bool> swapping{true};
    std::thread swapper([&] {
        // RENAME_EXCHANGE swaps both names in one step, so the path read never goes missing in
        // between; two plain renames would leave a gap, and a nullopt could then mean just an
        // absent file. The result is not checked: if the exchange fails, one of the two outcomes
        // stays below its minimum and the test fails.
        const std::string a = temp.file(GetParam().swapped), b = temp.file(GetParam().other);
        while (swapping) renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
    });
    int scores = 0, nothing = 0, wrong = 0;
    for (int reads = 0; reads < mostReads && (scores < leastReadsOfEach || nothing < leastReadsOfEach); ++reads) {
        const auto text = platform::readFilePrefix(temp.file(GetParam().read), 64);
        // A read may give nothing or the whole score. Other text, an empty string included, counts
        // as wrong, since it would have come from something other than the intact file.
        if (!text) ++nothing;
        else if (*text == "42\r\n") ++scores;
        else ++wrong;
    }
    swapping = false;
    // Joined before the checks, so the names stand still; destroying a thread that is still
    // joinable would end the program.
    swapper.join();
    EXPECT_EQ(fifoOpens.count(), 0) << "the FIFO was opened, in " << scores + nothing + wrong << " reads";
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(scores, leastReadsOfEach) << "the file was hardly ever there to read";
    EXPECT_GE(nothing, leastReadsOfEach) << "the FIFO was hardly ever in the file's place";
}

// GoogleTest builds test names from these, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Swaps, ReadFilePrefixRace, ::testing::ValuesIn(nameSwaps),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock of path, tried once only.
platform::WriteLockAttempt takeNow(const std::string& path)
{
    return platform::FileWriteLock::take(path, std::chrono::steady_clock::now());
}

// A replacement under the file's lock, as every writer makes it; false when the lock cannot be had.
bool replace(const std::string& path, std::string_view content)
{
    const auto attempt = takeNow(path);
    // The lock pointer is tested first, so a failed attempt is never dereferenced. The attempt
    // lives until the return, which keeps the lock held during the whole replacement and gives it
    // up afterwards.
    return attempt.lock && platform::replaceFileAtomically(*attempt.lock, content);
}

class ReplaceFile : public ::testing::Test {
protected:
    // Must stay declared before target, whose initializer uses it; members are initialized in the
    // order of declaration.
    TemporaryFolder temp;
    const std::string target = temp.file("Game.score");
    // A bare name, as namesIn() lists it: a dot, the target's name and ".lock". Tests that need
    // the path pass it through temp.file().
    const std::string lockFile = ".Game.score.lock";
};

TEST_F(ReplaceFile, WritesExactlyTheContentAndLeavesOnlyTheFile)
{
    ASSERT_TRUE(replace(target, "1234\r\n"));
    EXPECT_EQ(fileContent(target), "1234\r\n");
    ASSERT_TRUE(replace(target, "7\r\n"));
    EXPECT_EQ(fileContent(target), "7\r\n") << "a shorter content leaves no tail of the old one";
    // The lock file stays behind after the lock is released; a leftover temporary would appear
    // here as a third name.
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{lockFile, "Game.score"}));
}

TEST_F(ReplaceFile, GivesTheNewFileTheUsualPermissions)
{
    // 0666 less 027 is 0640, so the result must follow the umask and not keep a private mode such
    // as 0600 from a temporary file.
    const mode_t previous = umask(027);
    const bool replaced = replace(target, "1\r\n");
    umask(previous);
    ASSERT_TRUE(replaced);
    struct stat status{};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(ReplaceFile, KeepsTheNewFileAndTheLockFileUsableByTheirOwnerWhateverTheUmask)
{
    for (const auto& c : umasks) {
        // Both files go before each case, because a lock file left from the previous one would
        // keep the mode it was created with.
        fs::remove(target);
        fs::remove(temp.file(lockFile));
        bool replaced = false;
        {
            const UmaskOverride mask(c.mask);
            replaced = replace(target, "1\r\n");
        }
        ASSERT_TRUE(replaced) << c.name;
        EXPECT_EQ(modeOf(target), c.fileMode) << c.name;
        EXPECT_EQ(modeOf(temp.file(lockFile)), c.fileMode) << c.name;
    }
}

TEST_F(ReplaceFile, ReplacesALinkInsteadOfWritingThroughIt)
{
    const std::string elsewhere = temp.file("elsewhere");
    writeFile(elsewhere, "keep");
    fs::create_symlink(elsewhere, target);
    ASSERT_TRUE(replace(target, "5\r\n"));
    EXPECT_EQ(fileContent(elsewhere), "keep");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(fileContent(target), "5\r\n");
}

TEST_F(ReplaceFile, WorksWithABareNameInTheCurrentFolder)
{
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process, so it is set back before an ASSERT can
    // leave the test; later tests would otherwise run in a folder that is gone.
    fs::current_path(temp.path());
    const bool replaced = replace("Bare.score", "3\r\n");
    fs::current_path(previous);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(fileContent(temp.file("Bare.score")), "3\r\n");
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{".Bare.score.lock", "Bare.score"}));
}

TEST_F(ReplaceFile, FailsCleanlyWhereNoFileCanBeMade)
{
    writeFile(temp.file("plain"), "x");
    // One path has no parent folder, the other has a plain file as its parent. The listing below
    // also shows that the missing folder was not created on the way.
    for (const std::string& path : {temp.file("missing/Game.score"), temp.file("plain/Game.score")}) {
        EXPECT_FALSE(replace(path, "1\r\n")) << path;
    }
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"plain"});
}

TEST_F(ReplaceFile, RemovesItsTemporaryFileWhenTheRenameFails)
{
    // A folder holding a file cannot be renamed over, so only the last step fails.
    fs::create_directory(target);
    writeFile(target + "/inside", "x");
    EXPECT_FALSE(replace(target, "1\r\n"));
    // The lock file shows that the attempt got past taking the lock; no temporary may remain
    // beside it.
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{lockFile, "Game.score"}));
    EXPECT_EQ(fileContent(target + "/inside"), "x");
}

TEST_F(ReplaceFile, KeepsTheOldFileWhenTheWriteFails)
{
    writeFile(target, "99\r\n");
    // A file-size limit makes the write fail part way even for root; ignoring SIGXFSZ turns the
    // signal into an error return.
    rlimit previousLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    struct sigaction ignore{}, previousAction{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit small = previousLimit;
    // The new content is 11 bytes, so at most 4 of them can be written. Only the soft limit is
    // lowered, since an unprivileged process could not raise a lowered hard limit again.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const bool replaced = replace(target, "123456789\r\n");

    // Limit and signal action are restored before the checks, whose failure messages may
    // themselves go to a file and hit the limit.
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(fileContent(target), "99\r\n");
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{lockFile, "Game.score"}));
}

TEST_F(ReplaceFile, ClearsAwayTheTemporariesOfKilledWritersOfThisFileOnly)
{
    // Near misses of a temporary's name, which is a dot, the target's name, 16 hex digits and
    // ".tmp". In order: a last digit "g" that is not hex, the lock file, too few characters,
    // another file's temporary, and one without the leading dot.
    const std::vector<std::string> kept{".Game.score.0123456789abcdeg.tmp", ".Game.score.lock",
                                        ".Game.score.short.tmp", ".Other.score.0123456789abcdef.tmp",
                                        "Game.score.0123456789abcdef.tmp"};
    for (const std::string& name : kept) writeFile(temp.file(name), "x");
    // One is partly written and one is empty; both must go, whatever they hold.
    writeFile(temp.file(".Game.score.0123456789abcdef.tmp"), "12");
    writeFile(temp.file(".Game.score.fedcba9876543210.tmp"), "");
    ASSERT_TRUE(replace(target, "5\r\n"));
    // The lock file is already among the kept names, so only the target is added.
    std::vector<std::string> expected = kept;
    expected.push_back("Game.score");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(temp.path()), expected);
}

TEST(FileWriteLock, IsHeldByOneWriterAtATimeAndGivenUpAtTheDeadline)
{
    TemporaryFolder temp;
    const std::string target = temp.file("Game.score");
    auto first = takeNow(target);
    ASSERT_TRUE(first.lock);
    EXPECT_FALSE(first.busy);
    // A deadline already past: one try, and the answer that the file is busy, not broken.
    const auto second = takeNow(target);
    EXPECT_FALSE(second.lock) << "a second writer gives up instead of hanging";
    EXPECT_TRUE(second.busy);
    // Destroying the lock object is what releases it; the next attempt must then succeed at once,
    // although the lock file is still there.
    first.lock.reset();
    EXPECT_TRUE(takeNow(target).lock);
}

TEST(FileWriteLock, IsNeverTakenThroughALinkOrOnSomethingElse)
{
    TemporaryFolder temp;
    // The link leads to a name that does not exist. Creating the lock file through it would make
    // "elsewhere", which is checked at the end.
    fs::create_symlink(temp.file("elsewhere"), temp.file(".Linked.score.lock"));
    ASSERT_EQ(mkfifo(temp.file(".Fifo.score.lock").c_str(), 0600), 0);
    fs::create_directory(temp.file(".Folder.score.lock"));
    const OpenWatch fifoOpens(temp.file(".Fifo.score.lock"));
    for (const char* name : {"Linked.score", "Fifo.score", "Folder.score"}) {
        const auto attempt = takeNow(temp.file(name));
        EXPECT_FALSE(attempt.lock) << name;
        // Busy means another writer holds the lock and waiting may help; here waiting would change
        // nothing, so both answers are false.
        EXPECT_FALSE(attempt.busy) << name;
    }
    EXPECT_FALSE(fs::exists(temp.file("elsewhere")));
    EXPECT_EQ(fifoOpens.count(), 0) << "the FIFO in the lock file's place was opened";
}

}  // namespace
