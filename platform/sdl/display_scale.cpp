// The window scale from the desktop's density signals; the X resources' Xft.dpi read from text.
#include "platform/sdl/display_scale.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace platform {

namespace {

// The dpi at which desktops draw at twice the 96 dpi of a plain display, rounded down to the
// usual 150 % step: from there on pixels are doubled.
constexpr double doubleDensityDpi = 144;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A number that is the whole of text, give or take surrounding blanks.
std::optional<double> numberIn(std::string_view text)
{
    text = trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool asksForDouble(const std::optional<std::string_view>& factor)
{
    if (!factor) return false;
    const std::optional<double> value = numberIn(*factor);
    return value && *value >= 2;
}

}  // namespace

int chooseWindowScale(const DensitySignals& signals)
{
    if (signals.scaleOverride) {
        const std::string_view text = trimmed(*signals.scaleOverride);
        int scale = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
        const bool whole = error == std::errc() && end == text.data() + text.size();
        return whole && scale >= 1 && scale <= largestWindowScale ? scale : 1;
    }
    const bool dense = (signals.xftDpi && *signals.xftDpi >= doubleDensityDpi) || asksForDouble(signals.gdkScale) ||
                       asksForDouble(signals.qtScaleFactor);
    return dense ? 2 : 1;
}

int fittingScale(int wanted, int width, int height, int areaWidth, int areaHeight)
{
    int scale = std::max(wanted, 1);
    while (scale > 1 && (width * scale > areaWidth || height * scale > areaHeight)) --scale;
    return scale;
}

std::optional<double> xftDpiIn(std::string_view resources)
{
    constexpr std::string_view name = "Xft.dpi:";
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        if (line.starts_with(name)) return numberIn(line.substr(name.size()));
        if (end == std::string_view::npos) break;
        resources.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace platform
