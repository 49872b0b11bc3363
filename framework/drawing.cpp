// The shared drawing helpers, on top of the canvas primitives and the fonts.
#include "framework/drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/shared_fonts.h"

namespace gamecore {

int toPixel(double v)
{
    // Far-off coordinates only need to stay far off; clamping keeps the conversion defined.
    constexpr double limit = INT_MAX / 2;
    if (!(v > -limit)) return static_cast<int>(-limit);
    if (!(v < limit)) return static_cast<int>(limit);
    return static_cast<int>(std::lround(v));
}

Color blendColor(Color a, Color b, double t)
{
    // Written so that NaN, which compares false with everything, ends up as 1.
    if (!(t < 1.0)) {
        t = 1.0;
    } else if (!(t > 0.0)) {
        t = 0.0;
    }
    auto mix = [t](int from, int to) {
        return static_cast<int>((to - from) * t + from);  // truncation toward zero
    };
    return rgb(mix(platform::redOf(a), platform::redOf(b)),
               mix(platform::greenOf(a), platform::greenOf(b)),
               mix(platform::blueOf(a), platform::blueOf(b)));
}

Color hsvColor(double hue, double saturation, double value)
{
    double h = std::fmod(hue, 360);
    if (h < 0) h += 360;
    const double chroma = value * saturation;
    const double offset = value - chroma;
    const double s = h / 60;
    const double x = chroma * (1 - std::abs(std::fmod(s, 2) - 1));
    struct Fractions {
        double r, g, b;
    };
    const Fractions bySector[] = {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x},
                                  {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}};
    // Rounding can carry the hue to exactly 360, one past the last sector; it belongs with it.
    const Fractions f = bySector[std::clamp(static_cast<int>(s), 0, 5)];
    const auto channel = [offset](double fraction) {
        return static_cast<int>(std::lround((fraction + offset) * 255));
    };
    return rgb(channel(f.r), channel(f.g), channel(f.b));
}

void fillEllipse(platform::Canvas& dc, int left, int top, int right, int bottom, Color color)
{
    // The canvas box excludes its right and bottom edges; ours includes them.
    dc.fillEllipse(left, top, right + 1, bottom + 1, color);
}

void fillDisc(platform::Canvas& dc, double cx, double cy, double r, Color color)
{
    if (r <= 0.3) return;
    fillEllipse(dc, toPixel(cx - r), toPixel(cy - r), toPixel(cx + r), toPixel(cy + r), color);
}

void fillRoundRect(platform::Canvas& dc, int left, int top, int right, int bottom, int corner,
                   Color color)
{
    dc.fillRoundRect(left, top, right + 1, bottom + 1, corner, corner, color);
}

void drawTextBox(platform::Canvas& dc, std::string_view text, int left, int top, int right,
                 int bottom, const platform::Font& font, Color color, platform::TextFormat format)
{
    font.draw(dc, text, platform::Rect{left, top, right, bottom}, color, format);
}

PanelRows overlayPanelRows(int height, bool threeLines)
{
    constexpr int twoLineHeight = 140;
    constexpr int threeLineHeight = 170;
    const int panelHeight = threeLines ? threeLineHeight : twoLineHeight;
    const int top = height / 2 - panelHeight / 2;
    return {top, top + panelHeight};
}

void fillBands(platform::Canvas& dc, Color top, Color bottom, int bandCount, const platform::Rect& area,
               PanelRows skipped)
{
    const int height = dc.height();
    const int from = std::max(area.top, 0);
    const int to = std::min(area.bottom, height);
    if (from >= to || area.right <= area.left) return;
    // Games paint many short strips of sky, so the loop starts at the band that holds the
    // first row: the last n with height * n / bandCount <= from.
    for (int n = ((from + 1) * bandCount - 1) / height; n < bandCount; ++n) {
        const int bandTop = std::max(from, n * height / bandCount);
        if (bandTop >= to) break;
        const int bandBottom = std::min(to, (n + 1) * height / bandCount);
        const Color color = blendColor(top, bottom, n / double(bandCount - 1));
        dc.fillRect(area.left, bandTop, area.right, std::min(bandBottom, skipped.top), color);
        dc.fillRect(area.left, std::max(bandTop, skipped.bottom), area.right, bandBottom, color);
    }
}

void drawOverlayPanel(platform::Canvas& dc, std::string_view title, std::string_view detail,
                      std::string_view extra, const OverlayColors& colors)
{
    constexpr int edgeThickness = 2;
    constexpr platform::TextFormat centred = platform::textCenter | platform::textVCenter;

    const int width = dc.width();
    const auto [top, bottom] = overlayPanelRows(dc.height(), !extra.empty());

    dc.fillRect(0, top, width, bottom, colors.panel);
    dc.fillRect(0, top, width, top + edgeThickness, colors.edge);
    dc.fillRect(0, bottom - edgeThickness, width, bottom, colors.edge);

    drawTextBox(dc, title, 0, top + 18, width, top + 72, *fontTitle, colors.titleText, centred);
    drawTextBox(dc, detail, 0, top + 80, width, top + 110, *fontSmall, colors.detailText, centred);
    if (!extra.empty()) {
        drawTextBox(dc, extra, 0, top + 112, width, top + 142, *fontSmall, colors.detailText, centred);
    }
}

}  // namespace gamecore
