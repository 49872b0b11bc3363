// The faces behind one Font: fontconfig's ordered choice for a request, opened lazily.
#include "platform/core/font_faces.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include <fontconfig/fontconfig.h>

#include "platform/core/freetype_library.h"

namespace platform {

namespace {

// The family asked for again when the first choice cannot show Japanese, which every program
// needs: the CJK face the supported desktops install.
constexpr const char* japaneseFamily = "Noto Sans CJK JP";
// A hiragana and a common kanji: a face with both is taken to cover Japanese text.
constexpr char32_t japaneseProbes[] = {0x3042, 0x91CD};
// The Debian package of japaneseFamily, named to the player who has no face for Japanese.
constexpr const char* japanesePackage = "fonts-noto-cjk";

struct CharSetRelease {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};

}  // namespace

struct FaceList::Entry {
    std::string file;
    int index = 0;
    std::string family;
    std::unique_ptr<FcCharSet, CharSetRelease> charset;
    bool embolden = false;
    std::unique_ptr<FT_FaceRec_, FaceRelease> face;
    bool opened = false;

    bool has(char32_t c) const { return charset && FcCharSetHasChar(charset.get(), c); }
};

namespace {

std::string patternString(FcPattern* font, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

}  // namespace

// fontconfig's list for the request, best first, trimmed to the fonts that add coverage.
// Bitmap-only fonts are left out: their glyphs cannot be drawn at an arbitrary em height.
std::vector<FaceList::Entry> FaceList::sortedFaces(const std::string& family, int emHeight, int weight)
{
    const int wantedWeight = FcWeightFromOpenType(weight);
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddDouble(request, FC_PIXEL_SIZE, emHeight);
    FcPatternAddInteger(request, FC_WEIGHT, wantedWeight);
    // Asking for Japanese makes the substitute for a missing family one that can show it.
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(request, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);

    std::vector<FaceList::Entry> entries;
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, request, FcTrue, nullptr, &result);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcBool scalable = FcFalse;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        FaceList::Entry entry;
        entry.file = patternString(font, FC_FILE);
        if (entry.file.empty()) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &entry.index);
        entry.family = patternString(font, FC_FAMILY);
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch) {
            entry.charset.reset(FcCharSetCopy(charset));
        }
        // A variable font gives its weight as a range and so has no single value here; it
        // reaches the requested weight by itself.
        double faceWeight = 0;
        if (FcPatternGetDouble(font, FC_WEIGHT, 0, &faceWeight) == FcResultMatch) {
            entry.embolden = faceWeight < wantedWeight;
        }
        entries.push_back(std::move(entry));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(request);
    return entries;
}

namespace {

// Without a face for them every Japanese text draws as boxes, which looks like a fault of the
// program: one line says what is missing, once per process, and the program goes on.
void warnOfMissingJapanese()
{
    static std::once_flag warned;
    std::call_once(warned, [] {
        std::fprintf(stderr, "%s: no installed font has Japanese glyphs, so Japanese text shows as boxes; "
                             "install the package %s\n",
                     program_invocation_short_name, japanesePackage);
    });
}

}  // namespace

FaceList::FaceList(const std::string& family, int emHeight, int weight)
    : library_(sharedFreeTypeLibrary()), emHeight_(emHeight), entries_(sortedFaces(family, emHeight, weight))
{
    auto coversJapanese = [](const Entry& face) {
        return std::all_of(std::begin(japaneseProbes), std::end(japaneseProbes),
                           [&face](char32_t probe) { return face.has(probe); });
    };
    if (entries_.empty() || !coversJapanese(entries_.front())) {
        std::vector<Entry> japanese = sortedFaces(japaneseFamily, emHeight, weight);
        if (!japanese.empty() && coversJapanese(japanese.front())) entries_ = std::move(japanese);
    }
    // A face further down the list still gives Japanese glyphs their shapes.
    if (std::none_of(entries_.begin(), entries_.end(), coversJapanese)) warnOfMissingJapanese();
}

FaceList::~FaceList() = default;

FT_Face FaceList::open(Entry& entry)
{
    if (entry.opened) return entry.face.get();
    entry.opened = true;
    if (!library_) return nullptr;
    FT_Face face = nullptr;
    // The index carries the face within a .ttc collection (and a variable font's named
    // instance in its upper bits), exactly as FreeType expects it.
    if (FT_New_Face(library_.get(), entry.file.c_str(), entry.index, &face) != 0) return nullptr;
    entry.face.reset(face);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(emHeight_)) != 0) entry.face.reset();
    return entry.face.get();
}

FT_Face FaceList::primary()
{
    return entries_.empty() ? nullptr : open(entries_.front());
}

std::string FaceList::primaryFamily() const
{
    return entries_.empty() ? std::string() : entries_.front().family;
}

std::optional<GlyphSource> FaceList::find(char32_t c)
{
    for (Entry& entry : entries_) {
        if (!entry.has(c)) continue;
        FT_Face face = open(entry);
        if (!face) continue;
        if (FT_UInt index = FT_Get_Char_Index(face, c); index != 0) {
            return GlyphSource{face, index, entry.embolden};
        }
    }
    return std::nullopt;
}

std::optional<GlyphSource> FaceList::notdef()
{
    FT_Face face = primary();
    if (!face) return std::nullopt;
    return GlyphSource{face, 0, entries_.front().embolden};
}

}  // namespace platform
