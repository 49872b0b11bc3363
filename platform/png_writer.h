// Writes a canvas to a PNG file, so that a person can look at a frame a test or a tool rendered.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace platform {

// Writes canvas as an 8-bit RGB PNG at path; false when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);

}  // namespace platform
