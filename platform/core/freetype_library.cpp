// The process's FreeType library, started on first use.
#include "platform/core/freetype_library.h"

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

}  // namespace platform
