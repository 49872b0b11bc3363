// Krollan's colours and the places of its texts, shared by the drawing, its tests and the
// screenshot tool.
#pragma once

#include "framework/drawing.h"
#include "games/krollan/krollan.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace krollan {

using platform::rgb;

constexpr Color accentColor = rgb(100, 160, 255);  // the card's
constexpr Color skyColor = rgb(8, 10, 28);
constexpr Color starColor = rgb(190, 200, 240);
constexpr Color planetShadeColor = rgb(40, 66, 130);   // the night side
constexpr Color planetLightColor = rgb(170, 205, 255);  // the highlight
constexpr Color hitFlashColor = rgb(255, 90, 90);
constexpr Color turretColor = rgb(225, 232, 250);
constexpr Color rockColor = rgb(140, 115, 95);
constexpr Color craterColor = rgb(95, 76, 62);
constexpr Color shotColor = rgb(255, 240, 160);
constexpr Color burstColor = rgb(255, 200, 120);
constexpr Color labelColor = rgb(150, 165, 210);
constexpr Color valueColor = rgb(240, 242, 255);
constexpr Color helpColor = rgb(110, 120, 165);
constexpr Color shieldFrameColor = rgb(60, 70, 110);

constexpr gamecore::OverlayColors panelColors{rgb(14, 20, 48), accentColor, rgb(235, 238, 250),
                                              rgb(160, 166, 195)};

// The display along the top: a small label over a value for each of the four.
constexpr platform::Rect scoreLabelBox{20, 10, 200, 28};
constexpr platform::Rect scoreValueBox{20, 26, 200, 56};
constexpr platform::Rect waveLabelBox{220, 10, 340, 28};
constexpr platform::Rect waveValueBox{220, 26, 340, 56};
constexpr platform::Rect shieldLabelBox{370, 10, 510, 28};
constexpr platform::Rect shieldBar{370, 34, 510, 48};   // full at startShield
constexpr platform::Rect shieldValueBox{518, 30, 590, 52};
constexpr platform::Rect bestLabelBox{520, 10, 700, 28};
constexpr platform::Rect bestValueBox{520, 26, 700, 56};
constexpr platform::Rect waveBannerBox{0, 200, 720, 250};  // "WAVE n" as a wave begins
constexpr platform::Rect helpBox{0, 694, 720, 714};

constexpr int starCount = 90;

}  // namespace krollan
