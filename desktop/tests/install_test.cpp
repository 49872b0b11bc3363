// The installed tree, staged through DESTDIR under two prefixes: where everything goes, that the
// desktop entries and the metainfo validate and name the right programs, that every program
// answers --help and --version, and that uninstalling takes it all away again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "desktop/tests/staged_install.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using installtest::CommandResult;
using installtest::StagedInstall;

// Runs every test once per Prefix, each time against a fresh StagedInstall that the fixture makes
// while it is constructed; SetUp stops the test if that install failed. Files are reached through
// tree_.underPrefix(), which adds DESTDIR, while the texts inside them must name paths under
// prefix() alone. Outside tools and the installed programs run through installtest::run, with the
// tree's environment or with one that has no display. The uninstall tests rely on the manifests
// the latest install left in the build folder, so the order in which trees are made matters.
struct Prefix {
    const char* name;
    const char* path;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Prefix's namespace;
// failures then show the path.
void PrintTo(const Prefix& prefix, std::ostream* out) { *out << prefix.path; }

// The path as a desktop entry's Exec key gives it: quoted when it holds a space.
std::string execValue(const std::string& path)
{
    // "/opt/quorbel games/x" comes back inside double quotes, "/usr/x" unchanged.
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::vector<std::string> linesOf(const fs::path& file)
{
    // A file that cannot be opened yields no lines, so hasLine then answers false instead of
    // throwing.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool hasLine(const fs::path& file, const std::string& line)
{
    // Whole lines are compared, so a longer line that merely starts with the wanted text does not
    // count.
    const std::vector<std::string> lines = linesOf(file);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every file and link under folder, as paths relative to it.
std::vector<std::string> filesUnder(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
    }
    // Directory iteration has no fixed order; callers compare the result with a sorted list.
    std::sort(files.begin(), files.end());
    return files;
}

class InstalledTree : public ::testing::TestWithParam<Prefix> {
protected:
    // A fatal failure in SetUp keeps the test body from running on a half-made tree.
    void SetUp() override { ASSERT_TRUE(tree_.result().succeeded()) << tree_.result().output; }

    std::string prefix() const { return GetParam().path; }

    // Built before SetUp runs and destroyed after the test, which puts the build folder's
    // manifests back.
    StagedInstall tree_{GetParam().path};
};

TEST_P(InstalledTree, PutsTheProgramsTogetherAndTheCommandOnPath)
{
    const fs::path programs = tree_.underPrefix(installtest::programFolder);
    for (const std::string& program : installtest::installedPrograms()) {
        const fs::path file = programs / program;
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_EQ(access(file.c_str(), X_OK), 0) << file << " is not executable";
    }
    const fs::path command = tree_.underPrefix(installtest::commandPath);
    // Fatal, because read_symlink below throws on anything that is not a link.
    ASSERT_TRUE(fs::is_symlink(command)) << command;
    EXPECT_TRUE(fs::read_symlink(command).is_relative()) << "the link must survive the move from DESTDIR";
    // A relative link resolves inside the staging folder too, so both sides must end at the same
    // staged file.
    EXPECT_EQ(fs::canonical(command), fs::canonical(programs / "Quorbel"));
}

TEST_P(InstalledTree, EveryDesktopEntryValidatesAndStartsItsProgramWhereItIsInstalled)
{
    const fs::path applications = tree_.underPrefix("share/applications");
    std::vector<std::string> expected;
    for (const std::string& program : installtest::installedPrograms()) {
        expected.push_back(program + ".desktop");
        const fs::path entry = applications / (program + ".desktop");
        const CommandResult validation = installtest::run("desktop-file-validate", {entry.string()}, tree_.environment());
        // The validator can print warnings and still exit with 0, so silence is required as well.
        EXPECT_TRUE(validation.succeeded() && validation.output.empty()) << entry << ":\n" << validation.output;
        // Built from prefix(), not underPrefix(): the entry must hold the path that is valid after
        // the move out of DESTDIR. The launcher is started through its command, the games straight
        // from the program folder.
        const fs::path exec = fs::path(prefix()) / (program == "Quorbel" ? installtest::commandPath : installtest::programFolder / program);
        EXPECT_TRUE(hasLine(entry, "Exec=" + execValue(exec.string()))) << entry << " does not start " << exec;
        EXPECT_TRUE(hasLine(entry, "StartupWMClass=" + program)) << entry;
        // Only the launcher is in menus; the games' entries name their windows.
        EXPECT_EQ(hasLine(entry, "NoDisplay=true"), program != "Quorbel") << entry;
    }
    std::sort(expected.begin(), expected.end());
    // Comparing the whole list also catches a stray entry that belongs to no installed program.
    EXPECT_EQ(filesUnder(applications), expected);
}

TEST_P(InstalledTree, MetainfoValidatesAndShowsEveryProgram)
{
    const fs::path folder = tree_.underPrefix("share/metainfo");
    const std::vector<std::string> files = filesUnder(folder);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(files.size(), 1u);
    const fs::path metainfo = folder / files.front();
    const CommandResult validation =
        installtest::run("appstreamcli", {"validate", "--no-net", "--pedantic", metainfo.string()}, tree_.environment());
    // Success alone leaves room for remarks of the I: and P: severities, so the output is searched
    // for those.
    EXPECT_TRUE(validation.succeeded()) << validation.output;
    // Not even a pedantic remark.
    EXPECT_EQ(validation.output.find("\nI: "), std::string::npos) << validation.output;
    EXPECT_EQ(validation.output.find("\nP: "), std::string::npos) << validation.output;

    std::ifstream in(metainfo);
    // The empty braces are the end-of-stream iterator; the whole file becomes one string, which
    // the searches and the regex below share.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">Quorbel.desktop</launchable>"), std::string::npos);
    EXPECT_NE(text.find("<project_license>MIT</project_license>"), std::string::npos);
    // The macros must expand to string literals, since the compiler joins them with the text
    // around them.
    EXPECT_NE(text.find("<release version=\"" QUORBEL_EXPECTED_VERSION "\" date=\"" QUORBEL_EXPECTED_RELEASE_DATE "\"/>"),
              std::string::npos)
        << "the release must be the one the programs' --version names";
    // One screenshot per program, each a picture the project keeps in docs/.
    const std::regex image("<image>[^<]*/docs/(([a-z]+)-[a-z-]+\\.png)</image>");
    std::vector<std::string> shown;
    // The iterator refers to text and image without copying them, so both must outlive the loop.
    // Group 1 is the file name and group 2 the letters before its first hyphen: quorbel-menu.png
    // gives quorbel.
    for (auto match = std::sregex_iterator(text.begin(), text.end(), image); match != std::sregex_iterator(); ++match) {
        EXPECT_TRUE(fs::exists(fs::path(QUORBEL_SOURCE_FOLDER) / "docs" / (*match)[1].str())) << (*match)[1];
        shown.push_back((*match)[2]);
    }
    // Taken by value, because the name is lowercased in place to match the file names.
    for (std::string program : installtest::installedPrograms()) {
        std::transform(program.begin(), program.end(), program.begin(), [](unsigned char c) { return std::tolower(c); });
        // A count of exactly 1 fails for a missing screenshot and for a second one alike.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), program), 1) << "screenshots of " << program;
    }
}

TEST_P(InstalledTree, ManPageNamesEveryProgramAndTheirFolder)
{
    const fs::path page = tree_.underPrefix("share/man/man6/quorbel.6");
    ASSERT_TRUE(fs::is_regular_file(page));
    // groff finds nothing to warn about in it, at every warning level.
    const CommandResult check = installtest::run("groff", {"-ww", "-man", "-z", page.string()}, tree_.environment());
    // With -z groff formats the page but prints none of it, so any output is a complaint.
    EXPECT_TRUE(check.succeeded() && check.output.empty()) << check.output;
    std::ifstream in(page);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(text.find(".TH QUORBEL 6 \"" QUORBEL_EXPECTED_RELEASE_DATE "\" ") != std::string::npos)
        << "the page's date must be the release's";
    // The final folder without DESTDIR, as a reader of the installed page needs it.
    EXPECT_NE(text.find((fs::path(prefix()) / installtest::programFolder).string()), std::string::npos)
        << "the page names another folder";
    for (const std::string& program : installtest::installedPrograms()) {
        // The newline ends the match, so a program whose name merely begins with this one cannot
        // stand in for it.
        EXPECT_NE(text.find(".B " + program + "\n"), std::string::npos) << program << " is missing from the page";
    }
}

TEST_P(InstalledTree, IconIsInTheThemeAtEverySize)
{
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = tree_.underPrefix("share/icons/hicolor/" + name + "/apps/quorbel.png");
        const std::optional<platform::Canvas> image = desktoptest::readPng(icon.string());
        // Fatal, because image is dereferenced next; an absent or unreadable PNG stops here.
        ASSERT_TRUE(image) << icon;
        // The picture's own dimensions are checked, so an icon filed under the wrong size folder
        // is found.
        EXPECT_EQ(image->width(), size);
        EXPECT_EQ(image->height(), size);
    }
}

TEST_P(InstalledTree, EveryProgramAnswersHelpAndVersionWithoutAWindow)
{
    // With no display to open, a program that tried to open its window would fail.
    const std::vector<std::string> noDisplay = desktoptest::environmentWith({}, {"DISPLAY", "WAYLAND_DISPLAY"});
    for (const std::string& program : installtest::installedPrograms()) {
        const std::string file = tree_.underPrefix(installtest::programFolder / program).string();
        const CommandResult help = installtest::run(file, {"--help"}, noDisplay);
        // exitCode is empty when the program did not start or ran out of time, and an empty
        // optional never equals 0.
        EXPECT_EQ(help.exitCode, 0) << program << ":\n" << help.output;
        // The menu is started as the command quorbel; the games by their program names.
        const std::string command = program == "Quorbel" ? "quorbel" : program;
        EXPECT_TRUE(help.output.starts_with("Usage: " + command + " [--help | --version]\n")) << help.output;
        const CommandResult version = installtest::run(file, {"--version"}, noDisplay);
        EXPECT_EQ(version.exitCode, 0) << program << ":\n" << version.output;
        EXPECT_TRUE(version.output.starts_with(program + " ")) << version.output;
        // The newline keeps an expected 1.0 from matching a printed 1.0.1.
        EXPECT_NE(version.output.find(QUORBEL_EXPECTED_VERSION "\n"), std::string::npos) << version.output;
    }
    const CommandResult command = installtest::run(tree_.underPrefix(installtest::commandPath).string(), {"--version"}, noDisplay);
    // The output holds standard error too, so equality also demands that nothing was written
    // there.
    EXPECT_EQ(command.output, "Quorbel " QUORBEL_EXPECTED_VERSION "\n");
}

// Every file and folder under folder, as paths relative to it.
std::vector<std::string> entriesUnder(const fs::path& folder)
{
    // Unlike filesUnder this keeps folders, so an empty folder left behind shows up.
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        entries.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_P(InstalledTree, UninstallRemovesEveryFileAndEveryFolderTheInstallMade)
{
    // The uninstall target works from the build folder's manifests, which describe tree_ here
    // because its install was the latest.
    const CommandResult uninstall = installtest::run(
        CMAKE_PROGRAM, {"--build", QUORBEL_BUILD_FOLDER, "--target", "uninstall"}, tree_.environment());
    ASSERT_TRUE(uninstall.succeeded()) << uninstall.output;
    // Even the prefix's own folders must be gone, as the install had to create them.
    EXPECT_EQ(entriesUnder(tree_.destdir()), std::vector<std::string>{});
}

// The second tree is installed while tree_ still exists, so the manifests describe the second one
// during the uninstall. It is destroyed first and puts back those of tree_.
TEST_P(InstalledTree, UninstallLeavesTheFoldersThatWereThereBefore)
{
    // An empty folder and one holding another package's file, made before the install.
    const installtest::StagedInstall tree(prefix(), {{"share/applications", ""}, {"share/icons/hicolor", "index.theme"}});
    ASSERT_TRUE(tree.result().succeeded()) << tree.result().output;
    const CommandResult uninstall = installtest::run(
        CMAKE_PROGRAM, {"--build", QUORBEL_BUILD_FOLDER, "--target", "uninstall"}, tree.environment());
    ASSERT_TRUE(uninstall.succeeded()) << uninstall.output;

    std::vector<std::string> expected;
    // Lists the prefix and its parents: "/opt/quorbel games" gives "opt/quorbel games", then
    // "opt", and the empty parent ends the loop.
    for (fs::path folder = fs::path(prefix()).relative_path(); !folder.empty(); folder = folder.parent_path()) {
        expected.push_back(folder.string());
    }
    const std::string share = fs::path(prefix()).relative_path() / "share";
    // The empty string stands for share itself. For /usr the list becomes usr, usr/share,
    // usr/share/applications and so on, down to index.theme.
    for (const char* left : {"", "/applications", "/icons", "/icons/hicolor", "/icons/hicolor/index.theme"}) {
        expected.push_back(share + left);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesUnder(tree.destdir()), expected);
}

// One prefix without a space and one with it take both branches of execValue. Test names allow no
// slashes or spaces, hence the separate name field.
INSTANTIATE_TEST_SUITE_P(Prefixes, InstalledTree,
                         ::testing::Values(Prefix{"Usr", "/usr"}, Prefix{"OptWithASpace", "/opt/quorbel games"}),
                         [](const ::testing::TestParamInfo<Prefix>& info) { return info.param.name; });

}  // namespace
