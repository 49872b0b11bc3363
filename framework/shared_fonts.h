// The four fonts every framework program draws its text with.
#pragma once

#include "platform/font.h"

namespace gamecore {

// Valid from the start of runGame's message loop to its end, read-only for all drawing code.
extern const platform::Font* fontTitle;   // 44 px, bold
extern const platform::Font* fontLarge;   // 30 px, bold
extern const platform::Font* fontMedium;  // 22 px, bold
extern const platform::Font* fontSmall;   // 14 px, normal

// The face every text of the product asks for.
inline constexpr const char* uiFontFamily = "Meiryo UI";

// Creates the four fonts, in the order above, and sets the pointers; destroying it deletes them
// and clears the pointers. runGame holds one; tests that draw hold one of their own.
class SharedFonts {
public:
    SharedFonts();
    ~SharedFonts();
    SharedFonts(const SharedFonts&) = delete;
    SharedFonts& operator=(const SharedFonts&) = delete;

private:
    platform::Font title_;
    platform::Font large_;
    platform::Font medium_;
    platform::Font small_;
};

}  // namespace gamecore
