// --help and --version: which arguments answer, what they print, and that nothing else does.
#include "framework/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr gamecore::ProgramUsage usage{"Zentrop", "Zentrop, a gravity-flip runner.", "Space flips gravity."};

struct Answer {
    std::optional<int> exitCode;
    std::string printed;
};

// Runs program with the arguments; what it printed is read back unless out is given.
Answer answer(std::vector<std::string> arguments, std::FILE* out = nullptr,
              const gamecore::ProgramUsage& program = usage)
{
    std::vector<char*> argv;
    std::string name(program.name);
    argv.push_back(name.data());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::FILE* captured = out ? out : std::tmpfile();
    Answer result;
    result.exitCode = gamecore::answerCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), program, captured);
    if (!out) {
        std::rewind(captured);
        for (int c; (c = std::fgetc(captured)) != EOF;) result.printed.push_back(static_cast<char>(c));
        std::fclose(captured);
    }
    return result;
}

const std::string versionLine = std::string("Zentrop (Quorbel) ") + QUORBEL_EXPECTED_VERSION + "\n";

struct Case {
    const char* name;
    std::vector<std::string> arguments;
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

TEST(CommandLine, TheLauncherIsTheCollectionItself)
{
    const gamecore::ProgramUsage launcher{"Quorbel", "Quorbel, the menu.", "Esc quits."};
    EXPECT_EQ(answer({"--version"}, nullptr, launcher).printed,
              std::string("Quorbel ") + QUORBEL_EXPECTED_VERSION + "\n");
}

TEST(CommandLine, ATextThatCannotBeWrittenFails)
{
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(answer({"--help"}, full).exitCode, 1);
    std::fclose(full);
}

}  // namespace
