// --help and --version: which arguments answer, what they print, and that nothing else does.
#include "framework/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The fourth field is left out here, and the usage line then shows the name itself as the command;
// the launcher's test below sets it.
constexpr gamecore::ProgramUsage usage{"Zentrop", "Zentrop, a gravity-flip runner.", "Space flips gravity."};

// An empty exitCode means that the arguments asked for nothing and the program should go on to
// run, which differs from an exit code of 0. printed stays empty when the caller supplied its own
// stream.
struct Answer {
    std::optional<int> exitCode;
    std::string printed;
};

// Runs program with the arguments; what it printed is read back unless out is given.
Answer answer(std::vector<std::string> arguments, std::FILE* out = nullptr,
              const gamecore::ProgramUsage& program = usage)
{
    // Built like the argv of main: writable strings, the program's name first and a null pointer
    // last. The count passed on leaves out that null, so one argument gives three pointers and a
    // count of 2. The pointers reach into name and arguments, which must stay unchanged until the
    // call returns.
    std::vector<char*> argv;
    std::string name(program.name);
    argv.push_back(name.data());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::FILE* captured = out ? out : std::tmpfile();
    Answer result;
    result.exitCode = gamecore::answerCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), program, captured);
    if (!out) {
        // Writing left the position at the end of the file, and a stream needs repositioning
        // before it may switch from writing to reading.
        std::rewind(captured);
        for (int c; (c = std::fgetc(captured)) != EOF;) result.printed.push_back(static_cast<char>(c));
        // Closing also deletes the temporary file; a stream passed in as out stays open for its
        // owner to close.
        std::fclose(captured);
    }
    return result;
}

const std::string versionLine = std::string("Zentrop (Quorbel) ") + QUORBEL_EXPECTED_VERSION + "\n";

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // When this is false, help is not looked at.
    bool answered;
    bool help;  // the usage text rather than the version
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AnswersOnlyHelpAndVersion)
{
    const Case& c = GetParam();
    const Answer result = answer(c.arguments);
    if (!c.answered) {
        // Tests that no code was given at all: an optional holding 0 would count as true and fail
        // here.
        EXPECT_FALSE(result.exitCode);
        EXPECT_EQ(result.printed, "");
        return;
    }
    EXPECT_EQ(result.exitCode, 0);
    if (c.help) {
        EXPECT_TRUE(result.printed.starts_with("Usage: Zentrop [--help | --version]\n"
                                               "Zentrop, a gravity-flip runner.\n"))
            << result.printed;
        EXPECT_NE(result.printed.find("Keys: Space flips gravity.\n"), std::string::npos) << result.printed;
    } else {
        EXPECT_EQ(result.printed, versionLine);
    }
}

// The file name before --version shows that unknown arguments are passed over rather than ending
// the search, and --version before --help that the order decides. The names become part of the
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(Case{"None", {}, false, false}, Case{"Help", {"--help"}, true, true},
                      Case{"Version", {"--version"}, true, false},
                      Case{"UnknownOption", {"--fullscreen"}, false, false},
                      Case{"ShortFormsAreNotOptions", {"-h", "-v"}, false, false},
                      Case{"OptionAfterAFileADesktopPassed", {"game.txt", "--version"}, true, false},
                      Case{"FirstOfTheTwoCounts", {"--version", "--help"}, true, false},
                      Case{"OptionWithAValueIsUnknown", {"--help=all"}, false, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(CommandLine, TheLauncherIsTheCollectionItselfStartedAsItsCommand)
{
    // With this name the version line drops the collection in brackets, and the usage line shows
    // the lower-case command instead of the name.
    const gamecore::ProgramUsage launcher{"Quorbel", "Quorbel, the menu.", "Esc quits.", "quorbel"};
    EXPECT_EQ(answer({"--version"}, nullptr, launcher).printed,
              std::string("Quorbel ") + QUORBEL_EXPECTED_VERSION + "\n");
    EXPECT_TRUE(answer({"--help"}, nullptr, launcher).printed.starts_with("Usage: quorbel [--help | --version]\n"));
}

TEST(CommandLine, HelpFitsEightyColumnsWithEveryWordKept)
{
    const gamecore::ProgramUsage wordy{
        "Zentrop",
        "Zentrop, a summary long enough to need three lines when it is filled into the eighty "
        "columns of a terminal, with\nline breaks of its author's own that must not survive, and "
        "an unbreakable-word-longer-than-the-terminal-is-wide-which-stands-on-a-line-of-its-own.",
        "Space flips gravity."};
    const std::string printed = answer({"--help"}, nullptr, wordy).printed;
    std::string words;
    std::size_t start = 0;
    for (std::size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = printed.substr(start, end - start);
        // A line over 80 columns passes only if it is a single word, since such a word cannot be
        // broken.
        EXPECT_TRUE(line.size() <= 80 || line.find(' ') == std::string::npos) << line;
        EXPECT_FALSE(line.ends_with(' ')) << line;
    }
    // The first line ends after "into the" at 77 characters, as "eighty" would take it to 84.
    EXPECT_NE(printed.find("\neighty columns"), std::string::npos) << printed;
    EXPECT_NE(printed.find("with line breaks"), std::string::npos) << printed;
    // The last word has 84 characters, so it starts a line of its own although "and an" leaves
    // room before it.
    EXPECT_NE(printed.find("and an\nunbreakable-word"), std::string::npos) << printed;
    // Neither text is in the usage given above, so the help must add both by itself.
    EXPECT_NE(printed.find("F11"), std::string::npos);
    EXPECT_NE(printed.find("QUORBEL_SCALE"), std::string::npos);
}

TEST(CommandLine, ATextThatCannotBeWrittenFails)
{
    // On Linux this device opens normally but refuses every write for lack of space. Buffered
    // output may hide that until it is flushed, so the exit code can be 1 only if the failure is
    // noticed before the call returns.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(answer({"--help"}, full).exitCode, 1);
    std::fclose(full);
}

}  // namespace
