// M in every program: sound on or off for the whole collection. The choice is kept in a small
// file beside the score files, so it holds for every program and across starts; a missing or
// unreadable file means on. QUORBEL_SOUND=0 silences a program for its run whatever the file
// says, and then M changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/sound.h"

namespace gamecore {

// The key that switches sound off and on, in every program.
inline constexpr std::uint64_t soundSwitchKey = 'M';

// How long the notice shows after the switch, in milliseconds.
inline constexpr std::uint64_t soundNoticeMs = 1000;

// "off" and a line end turn sound off; anything else (nothing at all, a bad file) leaves it on.
bool soundChoiceFromText(const std::string& text);

class SoundSwitch {
public:
    // Reads the choice and sets output's mute from it.
    explicit SoundSwitch(platform::SoundOutput& output);

    bool on() const { return on_; }

    // The key M at time nowMs (any millisecond clock): switches, stores the choice for every
    // program and shows the notice until nowMs + soundNoticeMs.
    void toggle(std::uint64_t nowMs);

    // Reads the choice again, for when another program may have changed it (the window was
    // activated again).
    void reload();

    // Whether the notice shows at nowMs, and drawing it in the canvas's top-right corner, in
    // font. Programs draw it last, over their frame; without it their pixels are untouched.
    bool noticeShowing(std::uint64_t nowMs) const { return noticeUntil_ > nowMs; }
    void drawNotice(platform::Canvas& canvas, const platform::Font& font, std::uint64_t nowMs) const;

private:
    void apply();

    platform::SoundOutput& output_;
    bool forcedOff_ = false;  // QUORBEL_SOUND=0
    bool on_ = true;
    std::uint64_t noticeUntil_ = 0;
};

}  // namespace gamecore
