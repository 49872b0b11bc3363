// The installed collection on a real X server: the command on PATH starts the menu, which finds
// every installed game beside its real program file and starts each one. Checked for a staged
// installation, and for the unpacked Debian package when there is one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/tests/staged_install.h"
#include "launcher/catalog.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// The middle of the accent bar of card index, where the menu draws it; a click there starts the
// card's game.
platform::Point barPoint(int index) { return {362 * (index % 2) + 38, 112 + 88 * (index / 2) + 40}; }

int cardOf(const std::string& id)
{
    for (std::size_t i = 0; i < catalog.size(); ++i)
        if (catalog[i].id == id) return static_cast<int>(i);
    return -1;
}

// Starts the menu through command on a private X server and clicks the card of each of games:
// each card must show its accent, as installed, and start its game's window.
void expectMenuStartsEveryGame(const std::string& command, const std::vector<std::string>& games)
{
    ASSERT_FALSE(games.empty());
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    // The server's environment, with score files of the test's own.
    const std::vector<std::string> environment = desktoptest::environmentWith(
        {"DISPLAY=" + server.displayName(), "XDG_DATA_HOME=" + dataHome.path()}, {"WAYLAND_DISPLAY"});

    desktoptest::ChildProcess launcher(command, environment);
    ASSERT_TRUE(launcher.started());
    const auto menu = desktoptest::findWindow(server, "Quorbel", 30'000ms);
    ASSERT_TRUE(menu) << launcher.stderrText();
    const auto geometry = desktoptest::windowGeometry(server, *menu);
    ASSERT_TRUE(geometry);

    for (const std::string& game : games) {
        const int card = cardOf(game);
        ASSERT_GE(card, 0) << game << " is not in the menu";
        const platform::Point bar = barPoint(card);
        // An installed game's card shows its accent; a missing one's is dimmed.
        std::optional<platform::Canvas> shot;
        for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
            shot = desktoptest::screenshot(server, *menu);
            if (shot && shot->pixel(bar.x, bar.y) == catalog[card].accent) break;
        }
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->pixel(bar.x, bar.y), catalog[card].accent) << game << " is shown as not installed";

        ASSERT_TRUE(desktoptest::click(server, *menu, bar.x, bar.y));
        const auto window = desktoptest::findWindow(server, game, 30'000ms);
        ASSERT_TRUE(window) << "a click on the " << game << " card started no " << game << " window";
        // The game opens over the menu; it goes below it, so that the next card can be clicked.
        ASSERT_TRUE(desktoptest::runCommand({"xdotool", "windowmove", std::to_string(*window), "0",
                                             std::to_string(geometry->y + geometry->height)},
                                            server.environment()));
        EXPECT_TRUE(desktoptest::closeWindow(server, *window));
    }
    ASSERT_TRUE(desktoptest::closeWindow(server, *menu));
    EXPECT_EQ(launcher.waitForExit(10'000ms), 0) << launcher.stderrText();
}

// The games of the build, without the launcher.
std::vector<std::string> installedGames()
{
    std::vector<std::string> games = installtest::installedPrograms();
    games.erase(games.begin());
    return games;
}

TEST(InstalledLauncher, TheCommandOnPathStartsTheMenuWhichStartsEveryInstalledGame)
{
    const installtest::StagedInstall tree("/usr");
    ASSERT_TRUE(tree.result().succeeded()) << tree.result().output;
    expectMenuStartsEveryGame(tree.underPrefix(installtest::commandPath).string(), installedGames());
}

// The same for the Debian package, unpacked into the folder QUORBEL_PACKAGE_ROOT names: its
// command is /usr/games/quorbel. ./test.sh runs this after building the package.
TEST(PackagedLauncher, TheCommandInUsrGamesStartsTheMenuWhichStartsEveryGame)
{
    const char* root = std::getenv("QUORBEL_PACKAGE_ROOT");
    if (root == nullptr) GTEST_SKIP() << "QUORBEL_PACKAGE_ROOT names no unpacked package";
    const std::filesystem::path command = std::filesystem::path(root) / "usr/games/quorbel";
    ASSERT_TRUE(std::filesystem::is_symlink(command)) << command;
    expectMenuStartsEveryGame(command.string(), installedGames());
}

}  // namespace
