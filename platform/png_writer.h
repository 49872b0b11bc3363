// Writes a canvas or an icon to a PNG file: frames for a person to look at, icons for a theme.
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/icon_image.h"

namespace platform {

// Writes canvas as an 8-bit RGB PNG at path; false when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);

// Writes icon as an 8-bit RGBA PNG at path, its transparency kept; false when it cannot be written.
bool writePng(const IconImage& icon, const std::string& path);

}  // namespace platform
