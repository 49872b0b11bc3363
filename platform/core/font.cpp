// Lines of text: measuring, placing and blending the cached glyphs of fontconfig's faces.
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/font_faces.h"
#include "platform/core/utf8.h"

namespace platform {

namespace {

// How much a face lighter than the requested weight is thickened: one pixel (in FreeType's
// 26.6 units) at every size, as the desktop's simulated bold does. The advance grows by the
// same amount so that emboldened glyphs do not run into each other.
constexpr FT_Pos emboldenStrength = 64;

// Light hinting snaps only vertical features to the pixel grid: small kanji keep their shapes
// and Latin keeps its widths, while horizontal strokes stay sharp at 14 px. Outlines only, so
// that every glyph can be emboldened and comes out as 8-bit coverage.
constexpr FT_Int32 glyphLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

// 26.6 fixed point to whole pixels, halves up.
int roundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// C0, DEL and C1: these take no room and leave no ink.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// A rasterized glyph cut to the box of its ink.
struct Glyph {
    CoverageImage image;
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    FT_Pos advance = 0;

    bool blank() const { return image.rows() == 0; }
};

struct LineMetrics {
    int ascent = 0;
    int descent = 0;
};

// The Windows metrics (usWinAscent/usWinDescent) decide the cell, as on the desktop the
// programs were laid out for; hhea stands in only for fonts without an OS/2 table.
LineMetrics metricsOf(FT_Face face, int emHeight)
{
    if (!face || face->units_per_EM == 0) return {};
    long ascent = face->ascender;
    long descent = -face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (os2 && os2->version != 0xFFFF) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else if (hhea) {
        ascent = hhea->Ascender;
        descent = -hhea->Descender;
    }
    const double scale = static_cast<double>(emHeight) / face->units_per_EM;
    return {static_cast<int>(std::lround(ascent * scale)), static_cast<int>(std::lround(descent * scale))};
}

// Keeps the rows and columns of bitmap that carry ink, which leaves nothing at all of a space.
void cutToInk(Glyph& glyph, const FT_Bitmap& bitmap)
{
    // Rendering an outline in normal mode gives 8-bit grey rows with a positive pitch.
    auto rowAt = [&bitmap](int row) { return bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch; };
    int firstRow = static_cast<int>(bitmap.rows);
    int endRow = 0;
    int firstColumn = static_cast<int>(bitmap.width);
    int endColumn = 0;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
            if (rowAt(row)[column] == 0) continue;
            firstRow = std::min(firstRow, row);
            endRow = row + 1;
            firstColumn = std::min(firstColumn, column);
            endColumn = std::max(endColumn, column + 1);
        }
    }
    if (firstRow >= endRow) return;

    glyph.left += firstColumn;
    glyph.top -= firstRow;
    glyph.image = CoverageImage(rowAt(firstRow) + firstColumn, endColumn - firstColumn, endRow - firstRow,
                                bitmap.pitch);
}

Glyph rasterize(const GlyphSource& source)
{
    Glyph glyph;
    if (source.size && FT_Activate_Size(source.size) != 0) return glyph;
    if (FT_Load_Glyph(source.face, source.index, glyphLoadFlags) != 0) return glyph;
    FT_GlyphSlot slot = source.face->glyph;
    glyph.advance = slot->advance.x;
    if (source.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Embolden(&slot->outline, emboldenStrength);
        glyph.advance += emboldenStrength;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    cutToInk(glyph, slot->bitmap);
    return glyph;
}

// Where a run of extent pixels starts in [low, high): at low, centred, or ending at high.
// Centring rounds towards minus infinity, also when the run is longer than the room.
int alignedStart(int low, int high, int extent, bool centred, bool atEnd)
{
    if (centred) return low + static_cast<int>(std::floor((high - low - extent) / 2.0));
    if (atEnd) return high - extent;
    return low;
}

// A line laid out once: where each glyph with ink starts, from the line's start, and the width
// the line is placed by.
struct LineLayout {
    struct Placed {
        const Glyph* glyph;
        int x;
    };
    std::vector<Placed> glyphs;
    int width = 0;
    // The ink of every glyph together, from the line's start on its baseline (empty for a line
    // with no ink): what a recorded line may change, found without visiting its glyphs again.
    Rect ink{};
};

// Lines looked up by their text without building a std::string for every lookup.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A frame shows a few dozen lines, most of them the same as in the last frame; games that show
// a changing score or clock make new ones all the time. Past this many the layouts are dropped
// and laid out again as they are drawn, which bounds the memory at a cost of one slow frame.
constexpr std::size_t lineLayoutLimit = 512;

}  // namespace

// A recorded line keeps its font's glyphs alive until the frame it belongs to is replayed and
// compared with the next, whenever the program drops the Font.
struct Font::Impl final : TextPainter {
    Impl(const std::string& family, int emHeight, int weight)
        : faces(family, emHeight, weight), metrics(metricsOf(faces.primary(), emHeight))
    {
    }

    int cellHeight() const { return metrics.ascent + metrics.descent; }

    // Where the line's first glyph cell starts in box, and its baseline.
    Point origin(const LineLayout& line, const Rect& box, TextFormat format) const
    {
        const int x = alignedStart(box.left, box.right, line.width, format & textCenter, format & textRight);
        const int y = alignedStart(box.top, box.bottom, cellHeight(), format & textVCenter, format & textBottom);
        return {x, y + metrics.ascent};
    }

    // The ink of the line placed in box, cut to it: where drawing it may change a pixel.
    Rect inkBounds(const LineLayout& line, const Rect& box, TextFormat format) const
    {
        if (line.glyphs.empty()) return {};
        const Point at = origin(line, box, format);
        return {std::max(at.x + line.ink.left, box.left), std::max(at.y + line.ink.top, box.top),
                std::min(at.x + line.ink.right, box.right), std::min(at.y + line.ink.bottom, box.bottom)};
    }

    void paint(Canvas& canvas, std::string_view utf8, const Rect& box, Color color, unsigned format) override
    {
        const LineLayout& line = layout(utf8);
        const Point at = origin(line, box, format);
        for (const LineLayout::Placed& placed : line.glyphs) {
            const Glyph& glyph = *placed.glyph;
            const int left = at.x + placed.x;
            const int top = at.y - glyph.top;
            // Most glyphs of a clipped line lie wholly outside its box or wholly inside.
            if (left >= box.right || left + glyph.image.width() <= box.left) continue;
            if (top >= box.bottom || top + glyph.image.rows() <= box.top) continue;
            canvas.blendCoverage(left, top, glyph.image, color, box);
        }
    }

    // Rasterizes c on first use. Code points no face has show the primary face's
    // missing-glyph box, so that a gap in the fonts is visible rather than silent.
    const Glyph& glyph(char32_t c)
    {
        if (c < asciiGlyphs.size() && asciiGlyphs[c]) return *asciiGlyphs[c];
        auto [slot, inserted] = glyphs.try_emplace(c);
        if (inserted && !isControl(c)) {
            std::optional<GlyphSource> source = faces.find(c);
            if (!source) source = faces.notdef();
            if (source) slot->second = rasterize(*source);
        }
        // Elements of an unordered_map keep their address when it rehashes.
        if (c < asciiGlyphs.size()) asciiGlyphs[c] = &slot->second;
        return slot->second;
    }

    // Each pen position is rounded from the exact sum in 26.6, so the glyphs spread over exactly
    // the rounded total width the line is placed by.
    const LineLayout& layout(std::string_view utf8)
    {
        if (auto found = lines.find(utf8); found != lines.end()) return found->second;
        if (lines.size() >= lineLayoutLimit) lines.clear();
        LineLayout line;
        FT_Pos pen = 0;
        for (std::size_t pos = 0; pos < utf8.size();) {
            const Glyph& g = glyph(nextCodePoint(utf8, pos));
            if (!g.blank()) {
                const int left = roundPixels(pen) + g.left;
                const Rect ink{left, -g.top, left + g.image.width(), -g.top + g.image.rows()};
                line.ink = line.glyphs.empty() ? ink
                                               : Rect{std::min(line.ink.left, ink.left), std::min(line.ink.top, ink.top),
                                                      std::max(line.ink.right, ink.right),
                                                      std::max(line.ink.bottom, ink.bottom)};
                line.glyphs.push_back({&g, left});
            }
            pen += g.advance;
        }
        line.width = roundPixels(pen);
        return lines.emplace(utf8, std::move(line)).first->second;
    }

    FaceList faces;
    LineMetrics metrics;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Most of what the programs draw is ASCII: these skip the hashing for it.
    std::array<const Glyph*, 128> asciiGlyphs{};
    std::unordered_map<std::string, LineLayout, TextHash, std::equal_to<>> lines;
};

void findFontFaces(const std::string& family, const std::vector<int>& weights)
{
    for (int weight : weights) FaceList::prepare(family, weight);
}

Font::Font(const std::string& family, int emHeight, int weight)
    : impl_(std::make_shared<Impl>(family, emHeight, weight))
{
}

Font::~Font() = default;

int Font::ascent() const { return impl_->metrics.ascent; }

int Font::descent() const { return impl_->metrics.descent; }

int Font::cellHeight() const { return impl_->cellHeight(); }

int Font::textWidth(std::string_view utf8) const { return impl_->layout(utf8).width; }

std::string Font::familyName() const { return impl_->faces.primaryFamily(); }

bool Font::canRender(std::string_view utf8) const
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, pos);
        if (!isControl(c) && !impl_->faces.find(c)) return false;
    }
    return true;
}

void Font::draw(Canvas& canvas, std::string_view utf8, const Rect& box, Color color,
                TextFormat format) const
{
    if (box.empty()) return;
    if (DrawList* list = canvas.recording()) {
        if (list->repeatText(impl_, utf8, box, color, format)) return;
        const Rect ink = impl_->inkBounds(impl_->layout(utf8), box, format);
        const Rect onCanvas{std::max(ink.left, 0), std::max(ink.top, 0), std::min(ink.right, canvas.width()),
                            std::min(ink.bottom, canvas.height())};
        list->text(impl_, utf8, box, color, format, onCanvas);
        return;
    }
    impl_->paint(canvas, utf8, box, color, format);
}

}  // namespace platform
