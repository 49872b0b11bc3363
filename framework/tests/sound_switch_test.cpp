// Sound in a program on the application shell: effects reach the display's output, M switches
// sound off and on for the whole collection with a notice for a second, and the choice file.
#include "framework/sound_switch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/shell.h"
#include "framework/sound_effect.h"
#include "platform/headless/headless_display.h"
#include "testing/environment_override.h"
#include "testing/scoped_data_home.h"
#include "testing/temporary_folder.h"

namespace {

using platform::HeadlessDisplay;

constexpr int canvasWidth = 400;
constexpr int canvasHeight = 300;
constexpr platform::Color background = platform::rgb(10, 20, 30);
constexpr gamecore::SoundTone beepTones[] = {{.waveform = gamecore::Waveform::square, .volume = 0.2F}};

// Plays its beep on Space and records the keys it is given.
class BeepingGame final : public gamecore::Game {
public:
    void update(double) override {}
    void draw(platform::Canvas& dc) override { dc.fillRect(0, 0, dc.width(), dc.height(), background); }
    void onKeyDown(std::uint64_t key, bool) override
    {
        // Recorded before the key is acted on, so the list holds every press the shell lets
        // through, whether or not its beep is heard.
        keys.push_back(key);
        if (key == platform::keys::space) beep.play();
    }
    void onKeyUp(std::uint64_t key) override { releases.push_back(key); }
    void onClick(int, int) override {}

    // The display notes plays as pointers to samples, so the effect has to stay in place while the
    // game runs. It lives in the game, which the tests keep until after their checks.
    gamecore::SoundEffect beep{beepTones};
    std::vector<std::uint64_t> keys;
    std::vector<std::uint64_t> releases;
};

// A data folder of the test's own, where the choice file lives beside the scores.
struct SoundFixture : ::testing::Test {
    // The id only serves to obtain a score path; the tests use nothing but the folder that path
    // lies in.
    testsupport::ScopedDataHome dataHome{"Any"};
    std::string choiceFile() const
    {
        return std::filesystem::path(dataHome.scoreFile()).parent_path().string() + "/Sound.setting";
    }
    std::optional<std::string> choiceFileContent() const
    {
        // An absent file gives nullopt, which keeps it apart from a file that exists but is empty.
        if (!std::filesystem::exists(choiceFile())) return std::nullopt;
        return testsupport::fileContent(choiceFile());
    }
    void writeChoiceFile(const std::string& content) const
    {
        // The folder may not exist yet, because these files are written before any program has
        // stored something there.
        std::filesystem::create_directories(std::filesystem::path(choiceFile()).parent_path());
        testsupport::writeFile(choiceFile(), content);
    }
};

// The notice's corner of the canvas shows something other than the game's background.
bool noticeShown(const platform::Canvas& frame)
{
    for (int y = 8; y < 34; ++y)
        for (int x = frame.width() - 128; x < frame.width() - 8; ++x)
            if (frame.pixel(x, y) != background) return true;
    return false;
}

// Covers the whole frame, unlike noticeShown, so it also catches traces of the notice outside its
// corner.
bool frameIsBackgroundOnly(const platform::Canvas& frame)
{
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != background) return false;
    return true;
}

TEST_F(SoundFixture, EffectsReachTheDisplaysOutputUntilMSwitchesSoundOff)
{
    BeepingGame game;
    std::vector<bool> mutedAfterEachM;
    HeadlessDisplay display([&](HeadlessDisplay& d) {
        d.keyDown(platform::keys::space);
        d.keyUp(platform::keys::space);
        d.keyDown(gamecore::soundSwitchKey);
        d.keyDown(gamecore::soundSwitchKey, true);  // held: no second switch
        d.keyUp(gamecore::soundSwitchKey);
        // Read after the repeated press: had the held key switched again, sound would be back on
        // and this entry false.
        mutedAfterEachM.push_back(d.headlessSound().muted());
        d.keyDown(platform::keys::space);  // silent now
        d.keyDown(gamecore::soundSwitchKey);
        mutedAfterEachM.push_back(d.headlessSound().muted());
        d.keyDown(platform::keys::space);
    });
    gamecore::runGame(display, "Beeper", canvasWidth, canvasHeight, game);
    EXPECT_EQ(mutedAfterEachM, (std::vector<bool>{true, false}));
    // Space is pressed three times but only two plays are expected, since the one made while muted
    // must not reach the output. Comparing addresses shows that the effect's own samples were
    // handed over, not a copy.
    const std::vector<const platform::SoundSamples*> expectedPlays{&game.beep.samples(), &game.beep.samples()};
    EXPECT_EQ(display.headlessSound().played(), expectedPlays);
    // M is the shell's: the game never hears it go down or up.
    EXPECT_EQ(game.keys, (std::vector<std::uint64_t>{32, 32, 32}));
    EXPECT_EQ(game.releases, (std::vector<std::uint64_t>{32}));
    // The second switch must overwrite what the first one stored, so the file ends with the choice
    // now in force.
    EXPECT_EQ(choiceFileContent(), "on\r\n");
}

TEST_F(SoundFixture, TheNoticeShowsForASecondAndLeavesTheFrameAsItWas)
{
    BeepingGame game;
    std::vector<bool> shown;
    HeadlessDisplay display([&](HeadlessDisplay& d) {
        d.advance(100);
        shown.push_back(noticeShown(d.frame()));
        EXPECT_TRUE(frameIsBackgroundOnly(d.frame()));
        d.keyDown(gamecore::soundSwitchKey);
        // 900 ms after the key the notice is still up; the 200 ms that follow bring it to 1100 ms,
        // past its second. The margins keep the test clear of the exact frame on which it
        // disappears.
        d.advance(900);
        shown.push_back(noticeShown(d.frame()));
        d.advance(200);
        shown.push_back(noticeShown(d.frame()));
        // The shell draws the notice over the game's picture, so once it is gone the next paint
        // must leave no pixel of it behind.
        EXPECT_TRUE(frameIsBackgroundOnly(d.frame()));
    });
    gamecore::runGame(display, "Beeper", canvasWidth, canvasHeight, game);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(choiceFileContent(), "off\r\n");
}

struct ChoiceCase {
    const char* name;
    std::optional<std::string> file;  // nothing: no file at all
    bool on;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

// SoundFixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class SoundChoiceFile : public SoundFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SoundChoiceFile, IsReadAtStartAndOnlyOffTurnsSoundOff)
{
    // Must come before the switch is constructed, because the constructor is what reads the file.
    if (GetParam().file) writeChoiceFile(*GetParam().file);
    platform::HeadlessSound output;
    const gamecore::SoundSwitch soundSwitch(output);
    EXPECT_EQ(soundSwitch.on(), GetParam().on);
    // The choice must be applied to the output at once, without waiting for a toggle or a reload.
    EXPECT_EQ(output.muted(), !GetParam().on);
}

// Sound goes off only for the exact content, the word with its line end. A missing, cut short,
// overlong or unreadable file leaves it on, so a damaged file cannot silence the collection.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundChoiceFile,
    ::testing::Values(ChoiceCase{"Missing", std::nullopt, true}, ChoiceCase{"Off", "off\r\n", false},
                      ChoiceCase{"On", "on\r\n", true}, ChoiceCase{"Empty", "", true},
                      ChoiceCase{"OffWithoutItsLineEnd", "off", true}, ChoiceCase{"Garbage", "\x01\xff?", true},
                      ChoiceCase{"OffAndMore", "off\r\nplus a long tail that no program writes", true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The two switches stand for two running programs: each has its own output, and they share only
// the choice file in the fixture's folder.
TEST_F(SoundFixture, TwoProgramsSeeEachOthersChoice)
{
    platform::HeadlessSound first;
    platform::HeadlessSound second;
    gamecore::SoundSwitch menu(first);
    gamecore::SoundSwitch game(second);
    menu.toggle(0);
    EXPECT_TRUE(second.muted() == false) << "a running program picks the choice up when it is activated again";
    // Reads the file that menu's toggle wrote, and must pass the result on to the output as well
    // as to on().
    game.reload();
    EXPECT_FALSE(game.on());
    EXPECT_TRUE(second.muted());
    // Toggling flips the value held in memory. After the reload that is off, so this stores on;
    // without the reload it would have gone from on to off, and menu would have read off again.
    game.toggle(0);
    menu.reload();
    EXPECT_TRUE(menu.on());
    EXPECT_FALSE(first.muted());
}

TEST_F(SoundFixture, QuorbelSoundZeroSilencesTheRunWithoutTouchingTheChoice)
{
    testsupport::EnvironmentOverride environment;
    // Set before the switch is made, so that the constructor already finds it and the output is
    // muted from the start.
    environment.set("QUORBEL_SOUND", "0");
    platform::HeadlessSound output;
    gamecore::SoundSwitch soundSwitch(output);
    EXPECT_TRUE(output.muted());
    // A toggle would normally turn a muted output back on. Under this setting it must change
    // nothing that is heard, yet still put up the notice.
    soundSwitch.toggle(0);
    EXPECT_TRUE(output.muted());
    EXPECT_FALSE(soundSwitch.on());
    // The toggle was made at time 0, so at 500 the notice is halfway through its second.
    EXPECT_TRUE(soundSwitch.noticeShowing(500)) << "the notice says sound is off";
    // No file was there before, and the toggle must not create one: a run silenced from outside
    // leaves the choice of the other programs alone.
    EXPECT_EQ(choiceFileContent(), std::nullopt);
}

TEST_F(SoundFixture, AChoiceThatCannotBeStoredStillHoldsForTheRun)
{
    testsupport::EnvironmentOverride environment;
    // With both variables gone there is no data folder to derive, so storing the choice has to
    // fail.
    environment.set(testsupport::dataHomeVariable, std::nullopt);
    environment.set("HOME", std::nullopt);
    platform::HeadlessSound output;
    gamecore::SoundSwitch soundSwitch(output);
    soundSwitch.toggle(0);
    // The failed write must not undo the switch: the value in memory and the output change all the
    // same.
    EXPECT_FALSE(soundSwitch.on());
    EXPECT_TRUE(output.muted());
}

}  // namespace
