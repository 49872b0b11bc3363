// The faces behind one Font: the back end's ordered choice for a request, opened lazily.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where one glyph comes from: the face that has the code point, its glyph index there, and
// whether the outline must be emboldened because the face is lighter than the request.
// The face is shared by every size drawn from it: size is the one to activate before loading.
struct GlyphSource {
    FT_Face face = nullptr;
    FT_UInt index = 0;
    bool embolden = false;
    FT_Size size = nullptr;
};

// The fallback list of a Font, built by its constructor: fontconfig's list on the desktop, the
// faces built into the page in the browser. Faces are opened only when a glyph first needs
// them, since a request lists dozens of fonts and most lines use one or two.
class FaceList {
public:
    FaceList(const std::string& family, int emHeight, int weight);
    ~FaceList();
    FaceList(const FaceList&) = delete;
    FaceList& operator=(const FaceList&) = delete;

    // Does beforehand, for family at weight, the search that constructing one would do; safe to
    // call on any thread while Fonts are made on another.
    static void prepare(const std::string& family, int weight);

    // The face ranked first, whose metrics set the line; null when no font at all
    // could be opened.
    FT_Face primary();
    std::string primaryFamily() const;

    // The first face in the list that has c, or nothing when no face has it. Called when a
    // code point is first rasterized, and by the tests' coverage check.
    std::optional<GlyphSource> find(char32_t c);

    // The primary face's missing-glyph box, rasterized for code points no face has.
    std::optional<GlyphSource> notdef();

private:
    struct Entry;
    static std::vector<Entry> sortedFaces(const std::string& family, int emHeight, int weight);
    FT_Face open(Entry& entry);

    std::shared_ptr<FT_LibraryRec_> library_;
    int emHeight_;
    std::vector<Entry> entries_;
};

}  // namespace platform
