// The one FreeType library of the process, shared by every back end's faces.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace platform {

// Every FaceList holds a share, so the library outlives the last face opened from it whatever
// order the fonts are destroyed in. Null when FreeType cannot start.
std::shared_ptr<FT_LibraryRec_> sharedFreeTypeLibrary();

// Closes a face opened from the shared library.
struct FaceRelease {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

}  // namespace platform
