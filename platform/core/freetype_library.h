// The one FreeType library of the process, and the faces opened from it, each once for every size
// drawn from it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Every FaceList holds a share, so the library outlives the last face opened from it whatever
// order the fonts are destroyed in. Null when FreeType cannot start.
std::shared_ptr<FT_LibraryRec_> sharedFreeTypeLibrary();

// The face that key names (a file and an index, or a built-in face), opened by open on first
// use and shared by every Font that draws from it for as long as one does: a face's tables and
// charmaps take hundreds of kilobytes, the same for every size. Null when open fails.
std::shared_ptr<FT_FaceRec_> sharedFace(const std::string& key, const std::function<FT_Face(FT_Library)>& open);

// One Font's size on a shared face: activated before each glyph is loaded.
struct SizeRelease {
    void operator()(FT_Size size) const { FT_Done_Size(size); }
};
using FaceSize = std::unique_ptr<FT_SizeRec_, SizeRelease>;

// A new size of face at emHeight pixels; null when FreeType refuses it.
FaceSize newFaceSize(FT_Face face, int emHeight);

}  // namespace platform
