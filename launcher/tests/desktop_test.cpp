// The road from a key press in a game to its card in the menu, on a real X server: Quorbel and
// Zentrop installed side by side, driven with real key presses.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "testing/image_check.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using desktoptest::Milliseconds;
using platform::rgb;

// The accent bar's middle and the label box of card index, where the menu draws them.
platform::Point barPoint(int index) { return {362 * (index % 2) + 38, 112 + 88 * (index / 2) + 40}; }
platform::Rect labelBox(int index)
{
    const int x0 = 362 * (index % 2);
    const int top = 112 + 88 * (index / 2);
    return {x0 + 234, top + 14, x0 + 360, top + 36};
}


// The label box of the selected card 3 as the menu draws it: the text right-aligned over the
// selected card's fill.
std::vector<platform::Color> expectedLabel(const std::string& text)
{
    const gamecore::SharedFonts fonts;
    const platform::Rect box = labelBox(3);
    platform::Canvas expected(760, 600);
    expected.fillRect(box.left, box.top, box.right, box.bottom, rgb(48, 54, 92));
    gamecore::drawTextBox(expected, text, box.left, box.top, box.right, box.bottom,
                          *gamecore::fontSmall, rgb(255, 214, 90),
                          platform::textRight | platform::textTop);
    return testsupport::colorsIn(expected, box);
}

struct ProcessStatus {
    char state = '?';
    pid_t parent = 0;
    pid_t session = 0;
};

// The fields of /proc/<pid>/stat after the command name, which may itself hold spaces.
std::optional<ProcessStatus> processStatus(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line) || line.rfind(')') == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    ProcessStatus status;
    pid_t group = 0;
    fields >> status.state >> status.parent >> group >> status.session;
    return status;
}

std::vector<pid_t> allProcesses()
{
    std::vector<pid_t> pids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos) {
            pids.push_back(std::stoi(name));
        }
    }
    return pids;
}

// The processes running the program file at path.
std::vector<pid_t> processesRunning(const std::filesystem::path& path)
{
    std::vector<pid_t> found;
    for (const pid_t pid : allProcesses()) {
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
        if (!error && exe == path) {
            found.push_back(pid);
        }
    }
    return found;
}

std::vector<pid_t> zombiesOf(pid_t parent)
{
    std::vector<pid_t> zombies;
    for (const pid_t pid : allProcesses()) {
        const auto status = processStatus(pid);
        if (status && status->parent == parent && status->state == 'Z') {
            zombies.push_back(pid);
        }
    }
    return zombies;
}

template <typename Condition>
bool waitFor(Condition condition, Milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// The exit code of an adopted process, once it has ended.
std::optional<int> waitForAdoptedExit(pid_t pid, Milliseconds timeout)
{
    std::optional<int> code;
    waitFor(
        [&] {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            return code.has_value();
        },
        timeout);
    return code;
}

TEST(LauncherDesktopTest, ANewBestInZentropShowsOnItsCardInTheMenu)
{
    // A game outlives the launcher in a session of its own and is adopted by the nearest
    // subreaper; being that lets the test see the game's exit code.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

    testsupport::TemporaryFolder installation;
    testsupport::TemporaryFolder dataHome;
    const std::filesystem::path folder = std::filesystem::canonical(installation.path());
    std::filesystem::copy_file(QUORBEL_PROGRAM, folder / "Quorbel");
    std::filesystem::copy_file(ZENTROP_PROGRAM, folder / "Zentrop");
    const std::filesystem::path scoreFile = std::filesystem::path(dataHome.path()) / "Quorbel" / "Zentrop.score";

    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    desktoptest::ChildProcess launcher((folder / "Quorbel").string(),
                                       server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
    ASSERT_TRUE(launcher.started());
    const auto menu = desktoptest::findWindow(server, "Quorbel", 30'000ms);
    ASSERT_TRUE(menu) << launcher.stderrText();
    const auto geometry = desktoptest::windowGeometry(server, *menu);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 760);
    EXPECT_EQ(geometry->height, 600);

    // The window may be mapped a moment before its first frame is shown.
    std::optional<platform::Canvas> before;
    const platform::Point zentropBar = barPoint(3);
    EXPECT_TRUE(waitFor(
        [&] {
            before = desktoptest::screenshot(server, *menu);
            return before && before->pixel(zentropBar.x, zentropBar.y) != rgb(0, 0, 0);
        },
        5000ms));
    ASSERT_TRUE(before);
    for (int index = 0; index < 10; ++index) {
        const platform::Point bar = barPoint(index);
        EXPECT_EQ(before->pixel(bar.x, bar.y), index == 3 ? rgb(160, 130, 255) : rgb(90, 94, 115))
            << "accent bar of card " << index;
    }

    ASSERT_TRUE(desktoptest::focusWindow(server, *menu));
    ASSERT_TRUE(desktoptest::pressKeys(server, {"Right", "Down", "Return"}));
    const auto game = desktoptest::findWindow(server, "Zentrop", 30'000ms);
    ASSERT_TRUE(game) << "Enter on the Zentrop card started no Zentrop window";
    // Both windows open centred on the screen; the menu must stay in sight for its screenshots,
    // so the game goes below it, partly off the screen.
    ASSERT_TRUE(desktoptest::runCommand({"xdotool", "windowmove", std::to_string(*game), "0",
                                         std::to_string(geometry->y + geometry->height)},
                                        server.environment()));
    // The selection has moved to the card, which changes its fill, so the label is compared
    // from here on.
    const auto selected = desktoptest::screenshot(server, *menu);
    ASSERT_TRUE(selected);
    const auto labelBefore = testsupport::colorsIn(*selected, labelBox(3));
    EXPECT_EQ(labelBefore, expectedLabel("BEST 0"));
    std::vector<pid_t> games;
    ASSERT_TRUE(waitFor([&] { return !(games = processesRunning(folder / "Zentrop")).empty(); }, 5000ms));
    ASSERT_EQ(games.size(), 1u);
    const auto gameStatus = processStatus(games[0]);
    ASSERT_TRUE(gameStatus);
    const auto launcherStatus = processStatus(launcher.pid());
    ASSERT_TRUE(launcherStatus);
    EXPECT_NE(gameStatus->session, launcherStatus->session) << "the game has a session of its own";
    EXPECT_TRUE(launcher.running());

    // Left alone after its start, the runner soon hits a spike and keeps its first best.
    ASSERT_TRUE(desktoptest::focusWindow(server, *game));
    ASSERT_TRUE(desktoptest::pressKeys(server, {"space"}));
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(scoreFile); }, 60'000ms))
        << "the run never ended with a score";

    std::optional<platform::Canvas> after;
    EXPECT_TRUE(waitFor(
        [&] {
            after = desktoptest::screenshot(server, *menu);
            return after && testsupport::colorsIn(*after, labelBox(3)) != labelBefore;
        },
        5000ms))
        << "the menu's Zentrop card still shows the old best";
    ASSERT_TRUE(after);
    int best = 0;
    std::ifstream(scoreFile) >> best;
    EXPECT_GT(best, 0);
    EXPECT_EQ(testsupport::colorsIn(*after, labelBox(3)), expectedLabel("BEST " + std::to_string(best)))
        << "the card does not read the best the game wrote";
    for (const int other : {2, 4}) {
        EXPECT_EQ(testsupport::colorsIn(*after, labelBox(other)), testsupport::colorsIn(*before, labelBox(other)))
            << "card " << other << " changed as well";
    }

    ASSERT_TRUE(desktoptest::closeWindow(server, *game));
    EXPECT_EQ(waitForAdoptedExit(games[0], 10'000ms), 0);
    EXPECT_TRUE(zombiesOf(launcher.pid()).empty()) << "a finished start lingers as a zombie";

    ASSERT_TRUE(desktoptest::closeWindow(server, *menu));
    EXPECT_EQ(launcher.waitForExit(10'000ms), 0) << launcher.stderrText();
}

}  // namespace
