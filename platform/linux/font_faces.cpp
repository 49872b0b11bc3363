// The faces behind one Font: fontconfig's ordered choice for a request, opened lazily.
#include "platform/core/font_faces.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A face of fontconfig's list for one request: where it is, what it covers, and whether it is
// lighter than the request.
struct Candidate {
    std::string file;
    int index = 0;
    std::string family;
    std::shared_ptr<FcCharSet> charset;
    bool embolden = false;
};

std::string patternString(FcPattern* font, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

// fontconfig's list for the request, best first. Bitmap-only fonts are left out: their glyphs
// cannot be drawn at an arbitrary em height, and among outline fonts the em height changes
// nothing of the order, so the request leaves it out.
std::vector<Candidate> sortFaces(const std::string& family, int weight)
{
    const int wantedWeight = FcWeightFromOpenType(weight);
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(request, FC_WEIGHT, wantedWeight);
    // Asking for Japanese makes the substitute for a missing family one that can show it.
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(request, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);

    std::vector<Candidate> candidates;
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, request, FcTrue, nullptr, &result);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcBool scalable = FcFalse;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        Candidate candidate;
        candidate.file = patternString(font, FC_FILE);
        if (candidate.file.empty()) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
        candidate.family = patternString(font, FC_FAMILY);
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch) {
            candidate.charset.reset(FcCharSetCopy(charset), CharSetRelease{});
        }
        // A variable font gives its weight as a range and so has no single value here; it
        // reaches the requested weight by itself.
        double faceWeight = 0;
        if (FcPatternGetDouble(font, FC_WEIGHT, 0, &faceWeight) == FcResultMatch) {
            candidate.embolden = faceWeight < wantedWeight;
        }
        candidates.push_back(std::move(candidate));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(request);
    return candidates;
}

// A face read from its file with pread as FreeType asks for its parts, instead of FreeType's own
// mapping of the whole file: a CJK face's glyphs lie scattered over a file of tens of megabytes,
// and every glyph drawn would otherwise keep a page of it resident in the program. The stream
// closes the file and frees itself when FreeType is done with the face, or fails to open it.
struct FileStream {
    FT_StreamRec stream{};
    int descriptor = -1;

    static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
    {
        const int descriptor = static_cast<int>(stream->descriptor.value);
        if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: non-zero is an error
        unsigned long done = 0;
        while (done < count) {
            const ssize_t got = pread(descriptor, buffer + done, count - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<unsigned long>(got);
        }
        return done;
    }

    static void close(FT_Stream stream)
    {
        ::close(static_cast<int>(stream->descriptor.value));
        delete reinterpret_cast<FileStream*>(stream);
    }
};

FT_Face openFaceFile(FT_Library library, const std::string& path, int index)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    auto* file = new FileStream;
    file->stream.size = static_cast<unsigned long>(status.st_size);
    file->stream.descriptor.value = descriptor;
    file->stream.read = &FileStream::read;
    file->stream.close = &FileStream::close;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &file->stream;
    FT_Face face = nullptr;
    // From here on the stream is FreeType's to close, also when the face cannot be opened.
    return FT_Open_Face(library, &args, index, &face) == 0 ? face : nullptr;
}

// Each sort weighs every installed font against the request, which costs milliseconds: the
// programs' fonts share a family and two weights, so each list is sorted once per process.
// A search made beforehand on another thread (FaceList::prepare) shares the lists.
const std::vector<Candidate>& sortedOnce(const std::string& family, int weight)
{
    static std::mutex sorting;
    static std::map<std::pair<std::string, int>, std::vector<Candidate>> sorted;
    const std::lock_guard<std::mutex> lock(sorting);
    const std::pair<std::string, int> key{family, weight};
    auto found = sorted.find(key);
    if (found == sorted.end()) found = sorted.emplace(key, sortFaces(family, weight)).first;
    return found->second;
}

}  // namespace

struct FaceList::Entry {
    const Candidate* candidate = nullptr;
    std::shared_ptr<FT_FaceRec_> face;
    FaceSize size;  // after face, so that it is done first
    bool opened = false;

    bool has(char32_t c) const { return candidate->charset && FcCharSetHasChar(candidate->charset.get(), c); }
};

std::vector<FaceList::Entry> FaceList::sortedFaces(const std::string& family, int, int weight)
{
    std::vector<Entry> entries;
    for (const Candidate& candidate : sortedOnce(family, weight)) entries.push_back(Entry{&candidate, nullptr, nullptr, false});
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

void FaceList::prepare(const std::string& family, int weight)
{
    sortedOnce(family, weight);
    sortedOnce(japaneseFamily, weight);
}

FT_Face FaceList::open(Entry& entry)
{
    if (entry.opened) return entry.face.get();
    entry.opened = true;
    if (!library_) return nullptr;
    const Candidate& candidate = *entry.candidate;
    // The index carries the face within a .ttc collection (and a variable font's named
    // instance in its upper bits), exactly as FreeType expects it.
    entry.face = sharedFace(candidate.file + '\n' + std::to_string(candidate.index), [&](FT_Library library) {
        return openFaceFile(library, candidate.file, candidate.index);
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
    return entries_.empty() ? std::string() : entries_.front().candidate->family;
}

std::optional<GlyphSource> FaceList::find(char32_t c)
{
    for (Entry& entry : entries_) {
        if (!entry.has(c)) continue;
        FT_Face face = open(entry);
        if (!face) continue;
        if (FT_UInt index = FT_Get_Char_Index(face, c); index != 0) {
            return GlyphSource{face, index, entry.candidate->embolden, entry.size.get()};
        }
    }
    return std::nullopt;
}

std::optional<GlyphSource> FaceList::notdef()
{
    FT_Face face = primary();
    if (!face) return std::nullopt;
    return GlyphSource{face, 0, entries_.front().candidate->embolden, entries_.front().size.get()};
}

}  // namespace platform
