// The four fonts of the framework programs, alive for as long as their owner.
#include "framework/shared_fonts.h"

namespace gamecore {

const platform::Font* fontTitle = nullptr;
const platform::Font* fontLarge = nullptr;
const platform::Font* fontMedium = nullptr;
const platform::Font* fontSmall = nullptr;

namespace {

constexpr int titleEmHeight = 44;
constexpr int largeEmHeight = 30;
constexpr int mediumEmHeight = 22;
constexpr int smallEmHeight = 14;

}  // namespace

// The members are declared in creation order, so they are made title first, small last.
SharedFonts::SharedFonts()
    : title_(uiFontFamily, titleEmHeight, platform::fontWeightBold),
      large_(uiFontFamily, largeEmHeight, platform::fontWeightBold),
      medium_(uiFontFamily, mediumEmHeight, platform::fontWeightBold),
      small_(uiFontFamily, smallEmHeight, platform::fontWeightNormal)
{
    fontTitle = &title_;
    fontLarge = &large_;
    fontMedium = &medium_;
    fontSmall = &small_;
}

SharedFonts::~SharedFonts()
{
    fontTitle = nullptr;
    fontLarge = nullptr;
    fontMedium = nullptr;
    fontSmall = nullptr;
}

}  // namespace gamecore
