// The faces behind one Font in the browser: the faces built into the page, the weight nearest
// the request first, opened lazily from memory.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/font_faces.h"
#include "platform/core/freetype_library.h"
#include "platform/web/web_font_data.h"

namespace platform {

struct FaceList::Entry {
    const BuiltInFace* source = nullptr;
    bool embolden = false;
    std::shared_ptr<FT_FaceRec_> face;
    FaceSize size;  // after face, so that it is done first
    bool opened = false;
};

// Every built-in face, ordered as fontconfig orders the faces of one family: by distance from
// the requested weight, the heavier first on a tie. A face lighter than the request is
// emboldened, as on the desktop.
std::vector<FaceList::Entry> FaceList::sortedFaces(const std::string&, int, int weight)
{
    std::vector<const BuiltInFace*> faces;
    for (const BuiltInFace& face : builtInFaces) faces.push_back(&face);
    std::stable_sort(faces.begin(), faces.end(), [weight](const BuiltInFace* a, const BuiltInFace* b) {
        const int distanceA = std::abs(a->weight - weight);
        const int distanceB = std::abs(b->weight - weight);
        return distanceA != distanceB ? distanceA < distanceB : a->weight > b->weight;
    });
    std::vector<Entry> entries(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        entries[i].source = faces[i];
        entries[i].embolden = faces[i]->weight < weight;
    }
    return entries;
}

FaceList::FaceList(const std::string& family, int emHeight, int weight)
    : library_(sharedFreeTypeLibrary()), emHeight_(emHeight), entries_(sortedFaces(family, emHeight, weight))
{
}

FaceList::~FaceList() = default;

// The built-in faces are known without a search.
void FaceList::prepare(const std::string&, int) {}

FT_Face FaceList::open(Entry& entry)
{
    if (entry.opened) return entry.face.get();
    entry.opened = true;
    if (!library_) return nullptr;
    const std::span<const unsigned char> file = entry.source->file;
    entry.face = sharedFace(std::string(entry.source->family) + '\n' + std::to_string(entry.source->weight), [&](FT_Library library) {
        FT_Face face = nullptr;
        return FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face) == 0 ? face
                                                                                                         : nullptr;
    });
    if (entry.face) entry.size = newFaceSize(entry.face.get(), emHeight_);
    if (!entry.size) entry.face.reset();
    return entry.face.get();
}

FT_Face FaceList::primary()
{
    return entries_.empty() ? nullptr : open(entries_.front());
}

std::string FaceList::primaryFamily() const
{
    return entries_.empty() ? std::string() : entries_.front().source->family;
}

std::optional<GlyphSource> FaceList::find(char32_t c)
{
    for (Entry& entry : entries_) {
        FT_Face face = open(entry);
        if (!face) continue;
        if (FT_UInt index = FT_Get_Char_Index(face, c); index != 0) {
            return GlyphSource{face, index, entry.embolden, entry.size.get()};
        }
    }
    return std::nullopt;
}

std::optional<GlyphSource> FaceList::notdef()
{
    FT_Face face = primary();
    if (!face) return std::nullopt;
    return GlyphSource{face, 0, entries_.front().embolden, entries_.front().size.get()};
}

}  // namespace platform
