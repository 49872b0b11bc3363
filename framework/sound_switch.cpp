// The collection's sound switch and its file, "Sound.setting" in the score files' folder.
#include "framework/sound_switch.h"

#include <chrono>

#include "framework/drawing.h"
#include "framework/score_store.h"
#include "platform/files.h"

namespace gamecore {

namespace {

constexpr const char* choiceFileName = "Sound.setting";
constexpr const char* offText = "off\r\n";
constexpr const char* onText = "on\r\n";
// The longest the key's frame waits for another program that is writing the file.
constexpr auto lockWait = std::chrono::milliseconds(2);
// Enough for either text and a little slack; a longer file is a bad one, and means on.
constexpr std::size_t choiceFileLimit = 16;

// The notice: a small dark box in the top-right corner with the word in the middle.
constexpr int noticeWidth = 120;
constexpr int noticeHeight = 26;
constexpr int noticeMargin = 8;
constexpr int noticeCorner = 8;
constexpr platform::Color noticeFill = platform::rgb(16, 18, 30);
constexpr platform::Color noticeText = platform::rgb(235, 238, 250);

// The file's path, or empty when there is no user folder to keep it in.
std::string choicePath(bool create)
{
    const std::string folder = saveFolder(create);
    return folder.empty() ? folder : folder + choiceFileName;
}

bool storedChoice()
{
    const std::string path = choicePath(false);
    if (path.empty()) return true;
    const auto text = platform::readFilePrefix(path, choiceFileLimit);
    return !text || soundChoiceFromText(*text);
}

}  // namespace

bool soundChoiceFromText(const std::string& text) { return text != offText; }

SoundSwitch::SoundSwitch(platform::SoundOutput& output) : output_(output)
{
    forcedOff_ = platform::environmentVariable("QUORBEL_SOUND") == "0";
    reload();
}

void SoundSwitch::reload()
{
    on_ = !forcedOff_ && storedChoice();
    apply();
}

void SoundSwitch::toggle(std::uint64_t nowMs)
{
    noticeUntil_ = nowMs + soundNoticeMs;
    if (forcedOff_) return;
    on_ = !on_;
    apply();
    // A choice that cannot be stored still holds for this run.
    const std::string path = choicePath(true);
    if (path.empty()) return;
    // Another program storing its choice at this moment stores one just as good; no frame waits
    // longer than a moment for it.
    const auto attempt = platform::FileWriteLock::take(path, platform::FileWriteLock::TimePoint::clock::now() + lockWait);
    if (attempt.lock) platform::replaceFileAtomically(*attempt.lock, on_ ? onText : offText);
}

void SoundSwitch::apply() { output_.setMuted(!on_); }

void SoundSwitch::drawNotice(platform::Canvas& canvas, const platform::Font& font, std::uint64_t nowMs) const
{
    if (!noticeShowing(nowMs)) return;
    const int right = canvas.width() - noticeMargin;
    const int left = right - noticeWidth;
    const int top = noticeMargin;
    const int bottom = top + noticeHeight;
    fillRoundRect(canvas, left, top, right - 1, bottom - 1, noticeCorner, noticeFill);
    drawTextBox(canvas, on_ ? "SOUND ON" : "SOUND OFF", left, top, right, bottom, font, noticeText,
                platform::textCenter | platform::textVCenter);
}

}  // namespace gamecore
