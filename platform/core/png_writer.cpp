// Saves a canvas as an 8-bit RGB PNG, and an icon as an RGBA one, through libpng.
#include "platform/png_writer.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>

namespace platform {

namespace {

// What to write: rows of 0xAARRGGBB-ordered pixels (a canvas's top byte is unused), as RGB or RGBA.
struct Picture {
    const std::uint32_t* pixels;
    int width;
    int height;
    bool alpha;
};

// libpng reports errors by longjmp, so everything it may jump over is plain data owned by the
// caller, and nothing with a destructor lives inside the guarded function.
bool encode(const Picture& picture, std::FILE* file, std::vector<png_byte>& row)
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 picture.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::uint32_t* pixels = picture.pixels;
    for (int y = 0; y < picture.height; ++y) {
        png_byte* out = row.data();
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t p = *pixels++;
            *out++ = static_cast<png_byte>(p >> 16);
            *out++ = static_cast<png_byte>(p >> 8);
            *out++ = static_cast<png_byte>(p);
            if (picture.alpha) *out++ = static_cast<png_byte>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write(const Picture& picture, const std::string& path)
{
    // PNG has no empty image.
    if (picture.width == 0 || picture.height == 0)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * (picture.alpha ? 4 : 3));
    bool encoded = encode(picture, file, row);
    bool closed = std::fclose(file) == 0;
    // A half-written file would pass for an image that is not there.
    if (!encoded || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool writePng(const Canvas& canvas, const std::string& path)
{
    return write({canvas.storage(), canvas.width(), canvas.height(), false}, path);
}

bool writePng(const IconImage& icon, const std::string& path)
{
    return write({icon.pixels().data(), icon.size(), icon.size(), true}, path);
}

}  // namespace platform
