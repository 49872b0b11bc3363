// The best-score store with several writers: two copies of a game saving at once, and a writer
// killed at random moments, while a reader checks every score it meets.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/score_store.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::fileContent;

constexpr const char* gameId = "Game";

// The score in text that is exactly a score file's: an optional '-', digits, CR LF.
std::optional<int> wholeScore(std::string_view text)
{
    if (!text.ends_with("\r\n")) return std::nullopt;
    text.remove_suffix(2);
    int score = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return score;
}

// A reader of the score file that notes every fault it meets: a file that holds anything but a
// whole score (a torn write), or one that holds less than it must (a lost or lowered score).
class CheckingReader {
public:
    explicit CheckingReader(std::string path) : path_(std::move(path)) {}

    // Reads the file once; floor is the least score it must hold by now, if any. Returns the
    // score read, if there was one. It allocates nothing: the kill storm forks this process
    // thousands of times, and under AddressSanitizer every freed block it held back would make
    // each fork dearer.
    std::optional<int> read(std::optional<int> floor)
    {
        ++reads_;
        std::optional<int> score;
        // One open tells a missing file from an empty one; asking twice would race the writer.
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            std::array<char, 32> buffer{};
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            close(fd);
            const std::string_view text(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
            score = wholeScore(text);
            if (!score) {
                ++torn_;
                example_ = "\"" + std::string(text) + "\"";
                return std::nullopt;
            }
        }
        if (floor && (!score || *score < *floor)) {
            ++fallen_;
            example_ = std::to_string(*floor) + " then " + (score ? std::to_string(*score) : "nothing");
        }
        return score;
    }

    void expectNoFault() const
    {
        EXPECT_EQ(torn_, 0) << "torn reads, e.g. " << example_ << ", in " << reads_ << " reads";
        EXPECT_EQ(fallen_, 0) << "lost or lowered scores, e.g. " << example_ << ", in " << reads_ << " reads";
    }

private:
    std::string path_;
    int reads_ = 0;
    int torn_ = 0;
    int fallen_ = 0;
    std::string example_;
};

std::size_t temporaryFilesIn(const std::string& folder)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".tmp") ++count;
    return count;
}

class StoreWriters : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.set("XDG_DATA_HOME", temp.path());
        environment.set("HOME", std::nullopt);
    }

    testsupport::TemporaryFolder temp;
    testsupport::EnvironmentOverride environment;
    const std::string folder = temp.file("Quorbel");
    const std::string scoreFile = folder + "/" + gameId + ".score";
};

// Each copy compares its runs with the best it loaded at start, so each saves scores in any
// order: the store must never let a lower one replace a higher one.
TEST_F(StoreWriters, TwoCopiesSavingAtOnceOnlyEverRaiseTheScore)
{
    constexpr int savesPerCopy = 400;
    std::mt19937 random(9);
    std::uniform_int_distribution<int> score(1, 1'000'000);
    std::vector<std::string> firstScores{"save", gameId}, secondScores{"save", gameId};
    int highest = INT_MIN;
    for (auto* scores : {&firstScores, &secondScores}) {
        for (int i = 0; i < savesPerCopy; ++i) {
            const int value = score(random);
            highest = std::max(highest, value);
            scores->push_back(std::to_string(value));
        }
    }
    const std::vector<std::string> childEnvironment = desktoptest::environmentWith({});
    desktoptest::ChildProcess first(STORE_PROBE, childEnvironment, firstScores);
    desktoptest::ChildProcess second(STORE_PROBE, childEnvironment, secondScores);
    ASSERT_TRUE(first.started() && second.started());

    CheckingReader reader(scoreFile);
    std::optional<int> previous;
    while (first.running() || second.running()) {
        if (const auto score = reader.read(previous)) previous = score;
    }
    EXPECT_EQ(first.waitForExit(0ms), 0);
    EXPECT_EQ(second.waitForExit(0ms), 0);
    reader.expectNoFault();
    EXPECT_EQ(fileContent(scoreFile), std::to_string(highest) + "\r\n");
}

// The writer: like a game that keeps beating its best, it saves one more than it loads, and
// after each save tells the test which score is now safely stored.
[[noreturn]] void saveRisingScores(int reportFd)
{
    for (;;) {
        const int score = gamecore::loadBest(gameId) + 1;
        gamecore::storeBest(gameId, score);
        if (write(reportFd, &score, sizeof score) != static_cast<ssize_t>(sizeof score)) _exit(1);
    }
}

// Scores the writer reported as stored before it was killed; a report cut short by the kill is
// no report.
std::vector<int> reportedScores(int reportFd)
{
    std::vector<int> scores;
    int score = 0;
    while (read(reportFd, &score, sizeof score) == static_cast<ssize_t>(sizeof score)) scores.push_back(score);
    return scores;
}

// A few thousand kills, each at a random moment of a writer's work: the file must always hold a
// whole score no lower than the last save that finished, and killed writes must not pile up.
TEST_F(StoreWriters, AWriterKilledAtRandomMomentsNeverTearsOrLowersTheScore)
{
    constexpr int kills = 2000;
    std::mt19937 random(3);
    // A save takes from tens of microseconds (a memory file system) to milliseconds (syncing a
    // disk); the kills fall anywhere from before the first save to well into the run.
    std::uniform_int_distribution<int> microsecondsBeforeKill(0, 3000);
    std::optional<int> lastStored;
    CheckingReader reader(scoreFile);
    for (int kill = 0; kill < kills; ++kill) {
        int report[2];
        ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            close(report[0]);
            saveRisingScores(report[1]);
        }
        close(report[1]);
        ASSERT_GT(writer, 0);
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(microsecondsBeforeKill(random));
        while (std::chrono::steady_clock::now() < killAt) reader.read(lastStored);
        ::kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        for (int score : reportedScores(report[0])) lastStored = std::max(lastStored.value_or(INT_MIN), score);
        close(report[0]);
        reader.read(lastStored);
    }
    reader.expectNoFault();
    ASSERT_TRUE(lastStored) << "no writer lived long enough to store a score";
    // Each writer clears away the temporaries of the ones killed before it, so only the last
    // one's can be left.
    EXPECT_LE(temporaryFilesIn(folder), 1u);
    gamecore::storeBest(gameId, *lastStored + kills + 1);
    EXPECT_EQ(temporaryFilesIn(folder), 0u);
    RecordProperty("highest_score_stored", std::to_string(*lastStored));
}

}  // namespace
