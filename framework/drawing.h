// The drawing helpers every game shares: colour blending, filled shapes, text boxes, the banner.
#pragma once

#include <string_view>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/font.h"

namespace gamecore {

using platform::Color;
using platform::rgb;

// A real coordinate to whole pixels: the nearest integer, halves away from zero.
int toPixel(double v);

// From a at t = 0 to b at t = 1, per channel, truncated toward zero. t >= 1 (and NaN) gives b,
// t <= 0 gives a.
Color blendColor(Color a, Color b, double t);

// The colour of hue (degrees, taken modulo 360) at saturation and value (0 to 1), each channel
// the nearest of 0..255.
Color hsvColor(double hue, double saturation, double value);

// The ellipse inscribed in the box whose four edges are all included.
void fillEllipse(platform::Canvas& dc, int left, int top, int right, int bottom, Color color);

// A disc of radius r about (cx, cy); nothing when r <= 0.3.
void fillDisc(platform::Canvas& dc, double cx, double cy, double r, Color color);

// A rectangle with all four edges included and its corners rounded by corner x corner ellipses.
void fillRoundRect(platform::Canvas& dc, int left, int top, int right, int bottom, int corner,
                   Color color);

// One line of text placed in (left, top, right, bottom) by format, clipped to it.
void drawTextBox(platform::Canvas& dc, std::string_view text, int left, int top, int right,
                 int bottom, const platform::Font& font, Color color, platform::TextFormat format);

// The colours of the title, pause and game-over banner.
struct OverlayColors {
    Color panel;       // the banner's fill
    Color edge;        // the lines along its top and bottom edges
    Color titleText;   // the first line
    Color detailText;  // the second and third lines
};

// The rows [top, bottom) that the banner covers whole on a canvas height pixels high, with or
// without its third line: a game may leave what lies under it unpainted.
struct PanelRows {
    int top;
    int bottom;
};
PanelRows overlayPanelRows(int height, bool threeLines);

// A vertical gradient of bandCount horizontal bands over the canvas's whole height: band i runs
// from row height * i / bandCount to height * (i + 1) / bandCount (whole-number division) in
// blendColor(top, bottom, i / (bandCount - 1)). Only the pixels in area are painted, and none in
// the rows of skipped, which a banner will cover (an empty range skips nothing).
void fillBands(platform::Canvas& dc, Color top, Color bottom, int bandCount, const platform::Rect& area,
               PanelRows skipped);

// A full-width banner centred on the canvas with a title and one or two centred lines below:
// 140 px high for two lines, 170 px when extra is not empty. Uses the shared fonts.
void drawOverlayPanel(platform::Canvas& dc, std::string_view title, std::string_view detail,
                      std::string_view extra, const OverlayColors& colors);

}  // namespace gamecore
