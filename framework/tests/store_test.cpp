// Tests of the best-score store: where scores are read from and written to, how file text reads,
// and that a reader never meets a half-written score.
#include "framework/score_store.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "framework/best_score.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::EnvironmentOverride;
using testsupport::TemporaryFolder;
using testsupport::fileContent;
using testsupport::writeFile;


// Every test gets a data folder of its own and an id of its own, so that the files it leaves in
// the shared program folder (the test program's) cannot meet another test's.
class Store : public ::testing::Test {
protected:
    // Only the data folder itself is made here; the Quorbel folder below it is left out, since
    // some tests check that it is missing until a save. HOME is unset so that the folder set above
    // it is the one data folder on offer.
    void SetUp() override
    {
        fs::create_directory(data);
        environment.set(testsupport::dataHomeVariable, data);
        environment.set("HOME", std::nullopt);
    }
    // The program folder outlives the test, unlike the temporary one, so its file is removed by
    // hand. A test that made none is fine: fs::remove merely returns false for a missing path.
    void TearDown() override { fs::remove(programFile()); }

    std::string userFile() const { return data + "/Quorbel/" + id + ".score"; }
    std::string programFile() const { return gamecore::programFolder() + id + ".score"; }

    TemporaryFolder temp;
    // Members are initialized in the order declared, so temp must stay above data, which takes its
    // path from it.
    const std::string data = temp.file("data");
    const std::string id = std::string("StoreTest") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    EnvironmentOverride environment;
};

TEST_F(Store, FirstSaveCreatesTheFolderAndWritesDigitsAndCrLf)
{
    ASSERT_FALSE(fs::exists(data + "/Quorbel"));
    gamecore::storeBest(id, 1234);
    EXPECT_EQ(fileContent(userFile()), "1234\r\n");
    EXPECT_EQ(gamecore::loadBest(id), 1234);
    EXPECT_FALSE(fs::exists(programFile())) << "a working per-user folder is the only place written";
}

// One save and the whole text the file must hold afterwards, so that a refused save shows as bytes
// left untouched.
struct SaveCase {
    const char* name;
    std::optional<std::string> stored;  // nullopt: no file yet
    int saved;
    std::string expected;
};

// Another copy of the game may have stored a higher score since this one loaded its best.
TEST_F(Store, ASaveReplacesOnlyALowerStoredScore)
{
    // A missing file is not a stored 0: -5 lands where there is none, though loadBest would report
    // 0 there. " 12 points" reads as 12, so a save of 11 leaves the text as it is, without
    // rewriting it as digits and CR LF.
    const SaveCase cases[] = {
        {"lower", "1234\r\n", 77, "1234\r\n"},
        {"equal", "1234\r\n", 1234, "1234\r\n"},
        {"higher", "1234\r\n", 1235, "1235\r\n"},
        {"higher negative", "-7\r\n", -5, "-5\r\n"},
        {"no file yet", std::nullopt, -5, "-5\r\n"},
        {"no score in the file", "junk", 3, "3\r\n"},
        {"a number out of range is no score", "99999999999\r\n", 4, "4\r\n"},
        {"written in the usual form", " 12 points", 11, " 12 points"},
    };
    fs::create_directory(data + "/Quorbel");
    for (const auto& c : cases) {
        // Without this the file of the case before would stay, and "no file yet" would meet its
        // score.
        fs::remove(userFile());
        if (c.stored) writeFile(userFile(), *c.stored);
        gamecore::storeBest(id, c.saved);
        EXPECT_EQ(fileContent(userFile()), c.expected) << c.name;
    }
}

// A writer killed part way leaves its temporary file beside the score file; every save clears
// such left-overs under the lock, whether its score lands or not.
TEST_F(Store, ASaveClearsAwayTheTemporaryOfAKilledWriterWhetherItLandsOrNot)
{
    const SaveCase cases[] = {
        {"lower", "1234\r\n", 77, "1234\r\n"},
        {"equal", "1234\r\n", 1234, "1234\r\n"},
        {"higher", "1234\r\n", 1235, "1235\r\n"},
        {"no file yet", std::nullopt, 5, "5\r\n"},
    };
    fs::create_directory(data + "/Quorbel");
    const std::string stale = data + "/Quorbel/." + id + ".score.0123456789abcdef.tmp";
    for (const auto& c : cases) {
        fs::remove(userFile());
        if (c.stored) writeFile(userFile(), *c.stored);
        // Written anew for each case, because the save of the case before has already cleared it.
        writeFile(stale, "99");
        gamecore::storeBest(id, c.saved);
        EXPECT_EQ(fileContent(userFile()), c.expected) << c.name;
        EXPECT_FALSE(fs::exists(stale)) << c.name;
    }
}

TEST_F(Store, ReadingNeverCreatesTheFolder)
{
    EXPECT_EQ(gamecore::loadBest(id), 0);
    EXPECT_EQ(gamecore::saveFolder(false), data + "/Quorbel/");
    EXPECT_FALSE(fs::exists(data + "/Quorbel"));
}

// The score that counts comes from the first file holding one, not from the higher of the two.
struct ReadCase {
    const char* name;
    std::optional<std::string> userText;     // nullopt: no per-user file
    std::optional<std::string> programText;  // nullopt: no program-folder file
    int expected;
};

TEST_F(Store, ReadsTheFirstFileThatHoldsAScore)
{
    // 60 blanks and 9 digits, so a read that stops inside the digits sees only some of them. Cut
    // after four, the number would pass for 1234; it must count as no score, which leaves the 5 of
    // the program folder.
    const std::string cutNumber = std::string(60, ' ') + "123456789";
    const ReadCase cases[] = {
        {"blanks, a number, words", "  \t 42 points\r\n", "5", 42},
        {"negative", "-7\r\n", "5", -7},
        {"plus sign", "+8", "5", 8},
        {"leading zeros", "00042", "5", 42},
        {"zero is a score", "0\r\n", "100", 0},
        {"per-user wins over a higher one", "3\r\n", "100\r\n", 3},
        {"empty falls back", "", "5\r\n", 5},
        {"letters fall back", "abc 9", "5", 5},
        {"a sign alone falls back", "- 3", "5", 5},
        {"no per-user file", std::nullopt, "12\r\n", 12},
        {"nothing anywhere", std::nullopt, std::nullopt, 0},
        {"empty and no fallback", "", std::nullopt, 0},
        {"program file read the same way", std::nullopt, " -2 x", -2},
        {"largest", "2147483647\r\n", "5", INT_MAX},
        {"smallest", "-2147483648\r\n", "5", INT_MIN},
        {"one above the largest", "2147483648\r\n", "5", 5},
        {"one below the smallest", "-2147483649\r\n", "5", 5},
        {"far too large", "99999999999\r\n", "5", 5},
        {"far too large everywhere", "99999999999", "99999999999", 0},
        {"a number cut by the read limit", cutNumber, "5", 5},
    };
    fs::create_directory(data + "/Quorbel");
    for (const auto& c : cases) {
        // Both files go before each case, or one left by an earlier case would stand in for a
        // nullopt.
        fs::remove(userFile());
        fs::remove(programFile());
        if (c.userText) writeFile(userFile(), *c.userText);
        if (c.programText) writeFile(programFile(), *c.programText);
        EXPECT_EQ(gamecore::loadBest(id), c.expected) << c.name;
    }
}

struct UnusableCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
};

// With no usable data folder, saving and loading must agree on the program folder, or a stored
// score would not be found again.
TEST_F(Store, AnUnusableDataFolderSendsBothWaysToTheProgramFolder)
{
    const UnusableCase cases[] = {
        {"both unset", std::nullopt, std::nullopt},
        {"both relative", "data", "home"},
    };
    for (const auto& c : cases) {
        environment.set(testsupport::dataHomeVariable, c.xdgDataHome);
        environment.set("HOME", c.home);
        EXPECT_EQ(gamecore::saveFolder(true), "") << c.name;
        gamecore::storeBest(id, 61);
        EXPECT_EQ(fileContent(programFile()), "61\r\n") << c.name;
        EXPECT_EQ(gamecore::loadBest(id), 61) << c.name;
        // If the 61 stayed, the next case would find its expected text already there and pass
        // without a write.
        fs::remove(programFile());
    }
}

TEST_F(Store, AReaderSeesOnlyWholeScoresWhileAWriterReplacesThem)
{
    // Rising scores, each of them replacing the one before; a part of one would read as a
    // smaller number.
    constexpr int first = 1111111, writes = 3000;
    // A score must be there before the reader starts, or an early loadBest would return 0 and
    // count as torn.
    gamecore::storeBest(id, first);
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        // The writer ends after 300 ms or 2999 saves, whichever comes first, so a slow disk cannot
        // drag the test out.
        const auto stop = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        for (int i = 1; i < writes && std::chrono::steady_clock::now() < stop; ++i) gamecore::storeBest(id, first + i);
        // This ends the reader's loop, so it has to come after the last save.
        writing = false;
    });
    int reads = 0, torn = 0, lastTorn = 0;
    while (writing) {
        const int value = gamecore::loadBest(id);
        ++reads;
        // Whole scores run from 1111111 to at most 1114110, all of seven digits. A read that lost
        // the last digit would give 111111, and an empty file 0, both below first.
        if (value < first || value >= first + writes) {
            ++torn;
            lastTorn = value;
        }
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "e.g. " << lastTorn << " in " << reads << " reads";
}

// The calls without an id use gamecore::gameId, not the fixture's id. The file still lands in this
// test's own data folder, where no earlier score can outrank 321.
TEST_F(Store, AGameKeepsItsScoreUnderTheIdItWasBuiltWith)
{
    const std::string file = data + "/Quorbel/" + gamecore::gameId + ".score";
    gamecore::saveBest(321);
    EXPECT_EQ(fileContent(file), "321\r\n");
    EXPECT_EQ(gamecore::loadBest(), 321);
}

}  // namespace
