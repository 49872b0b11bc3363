// Fonts found through fontconfig (in the browser: built into the page) and drawn with FreeType:
// single lines of UTF-8 text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

// Placement of a line of text in its box. Left and top are the zero defaults; one horizontal
// and one vertical value may be combined with |. Text is always a single line.
using TextFormat = unsigned;
inline constexpr TextFormat textLeft = 0x00;
inline constexpr TextFormat textCenter = 0x01;
inline constexpr TextFormat textRight = 0x02;
inline constexpr TextFormat textTop = 0x00;
inline constexpr TextFormat textVCenter = 0x04;
inline constexpr TextFormat textBottom = 0x08;

inline constexpr int fontWeightNormal = 400;
inline constexpr int fontWeightBold = 700;

// Finds the faces that Fonts of family at these weights draw from, for every Font made later:
// it takes milliseconds, which a program spends beside opening its display, which takes as long
// and needs nothing of them (openDesktopDisplay's meanwhile). Where faces need no searching (the
// page's built-in ones) it does nothing.
void findFontFaces(const std::string& family, const std::vector<int>& weights);

// A face asked for by family name, em height in pixels and weight. fontconfig picks the face
// (the named family, else its substitute for Japanese text); glyphs the face lacks come from
// the next faces fontconfig lists for the same request. In the browser the faces are the ones
// built into the page, the same faces fontconfig picks here, cut to the characters the
// programs show. Glyphs are rasterized once and cached, and so is the layout of the last few
// hundred lines, so drawing a string that was drawn before costs only the blending of its
// glyphs, and measuring it next to nothing.
class Font {
public:
    Font(const std::string& family, int emHeight, int weight);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Rounded from the face's OS/2 usWinAscent and usWinDescent (hhea where there is no OS/2).
    int ascent() const;
    int descent() const;
    // ascent() + descent(): the height of a line's cell.
    int cellHeight() const;

    // The sum of the glyph advances of text, in whole pixels, without kerning.
    int textWidth(std::string_view utf8) const;

    // The family name of the primary face, for diagnostics and tests.
    std::string familyName() const;

    // Whether some face of the fallback list has a glyph for every printable character of
    // utf8; where none has one, draw shows the missing-glyph box. For tests of the texts shown.
    bool canRender(std::string_view utf8) const;

    // Draws utf8 as one line placed in box by format and blended by coverage onto canvas;
    // nothing outside box is painted.
    void draw(Canvas& canvas, std::string_view utf8, const Rect& box, Color color,
              TextFormat format) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared with the frames that recorded its lines
};

}  // namespace platform
