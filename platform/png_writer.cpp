// Saves a canvas as an 8-bit RGB PNG through libpng.
#include "platform/png_writer.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>

namespace platform {

namespace {

// libpng reports errors by longjmp, so everything it may jump over is plain data owned by the
// caller, and nothing with a destructor lives inside the guarded function.
bool encode(const Canvas& canvas, std::FILE* file, std::vector<png_byte>& row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::uint32_t* pixels = canvas.storage();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            std::uint32_t p = *pixels++;  // 0x00RRGGBB
            row[3 * x] = static_cast<png_byte>(p >> 16);
            row[3 * x + 1] = static_cast<png_byte>(p >> 8);
            row[3 * x + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const Canvas& canvas, const std::string& path)
{
    // PNG has no empty image.
    if (canvas.width() == 0 || canvas.height() == 0)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::vector<png_byte> row(static_cast<std::size_t>(canvas.width()) * 3);
    bool encoded = encode(canvas, file, row);
    bool closed = std::fclose(file) == 0;
    // A half-written file would pass for an image that is not there.
    if (!encoded || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
