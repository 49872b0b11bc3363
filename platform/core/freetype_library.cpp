// The process's FreeType library, started on first use, and its shared faces.
#include "platform/core/freetype_library.h"

#include <map>

namespace platform {

std::shared_ptr<FT_LibraryRec_> sharedFreeTypeLibrary()
{
    static const std::shared_ptr<FT_LibraryRec_> library = [] {
        FT_Library raw = nullptr;
        if (FT_Init_FreeType(&raw) != 0) return std::shared_ptr<FT_LibraryRec_>();
        return std::shared_ptr<FT_LibraryRec_>(raw, FT_Done_FreeType);
    }();
    return library;
}

std::shared_ptr<FT_FaceRec_> sharedFace(const std::string& key, const std::function<FT_Face(FT_Library)>& open)
{
    // Faces are dropped with their last Font; the entry is reused when one is asked for again.
    static std::map<std::string, std::weak_ptr<FT_FaceRec_>> opened;
    if (std::shared_ptr<FT_FaceRec_> face = opened[key].lock()) return face;
    const std::shared_ptr<FT_LibraryRec_> library = sharedFreeTypeLibrary();
    if (!library) return nullptr;
    FT_Face raw = open(library.get());
    if (!raw) return nullptr;
    // The face holds its library, which must be done after every face opened from it.
    std::shared_ptr<FT_FaceRec_> face(raw, [library](FT_Face done) { FT_Done_Face(done); });
    opened[key] = face;
    return face;
}

FaceSize newFaceSize(FT_Face face, int emHeight)
{
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    FaceSize owned(size);
    if (FT_Activate_Size(size) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(emHeight)) != 0) return nullptr;
    return owned;
}

}  // namespace platform
