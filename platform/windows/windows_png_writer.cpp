// Saves a canvas as an 8-bit RGB PNG, and an icon as an RGBA one, with zlib: the PNG chunks are
// few and fixed, and Debian has no libpng for Windows.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/png_writer.h"
#include "platform/windows/wide_text.h"

namespace platform {

namespace {

struct Picture {
    const std::uint32_t* pixels;  // 0xAARRGGBB-ordered; a canvas's top byte is unused
    int width;
    int height;
    bool alpha;
};

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void appendChunk(std::string& out, const char (&type)[5], const std::string& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// Each row behind filter type 0 (none): the pictures are small, and a person only looks at them.
bool encode(const Picture& picture, std::string& png)
{
    const std::size_t channels = picture.alpha ? 4 : 3;
    std::string raw;
    raw.reserve(static_cast<std::size_t>(picture.height) * (1 + channels * static_cast<std::size_t>(picture.width)));
    const std::uint32_t* pixels = picture.pixels;
    for (int y = 0; y < picture.height; ++y) {
        raw += '\0';
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = *pixels++;
            raw += static_cast<char>(p >> 16);
            raw += static_cast<char>(p >> 8);
            raw += static_cast<char>(p);
            if (picture.alpha) raw += static_cast<char>(p >> 24);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(picture.width));
    appendBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += '\x08';                           // bits per channel
    header += picture.alpha ? '\x06' : '\x02';  // RGBA or RGB
    header.append(3, '\0');                     // deflate, adaptive filters, no interlace
    png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return true;
}

bool write(const Picture& picture, const std::string& path)
{
    // PNG has no empty image.
    if (picture.width == 0 || picture.height == 0) return false;
    std::string png;
    if (!encode(picture, png)) return false;
    const std::wstring widePath = wideFromUtf8(path);
    std::FILE* file = _wfopen(widePath.c_str(), L"wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const bool closed = std::fclose(file) == 0;
    // A half-written file would pass for an image that is not there.
    if (!written || !closed) {
        _wremove(widePath.c_str());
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
