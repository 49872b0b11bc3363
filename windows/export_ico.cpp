// Writes the product icon as one .ico file of every size, each image a PNG (as Windows reads
// icon files since Vista): the icon group every program's resources carry.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/product_icon.h"
#include "platform/png_writer.h"

namespace {

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The PNG bytes of one icon, through a file beside the output (the writer writes files).
bool pngOf(const platform::IconImage& icon, const std::filesystem::path& scratch, std::string& png)
{
    if (!platform::writePng(icon, scratch.string())) return false;
    {
        // Closed before the removal: Windows removes no file that is open.
        std::ifstream in(scratch, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    return !png.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icon file>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::vector<platform::IconImage> icons = gamecore::productIcons();
    std::vector<std::string> images;
    for (const platform::IconImage& icon : icons) {
        std::string png;
        if (!pngOf(icon, output.string() + ".part.png", png)) {
            std::fprintf(stderr, "%s: cannot encode the %d px icon\n", argv[0], icon.size());
            return 1;
        }
        images.push_back(std::move(png));
    }
    // ICONDIR, then one ICONDIRENTRY per image, then the images; 256 is written as 0.
    constexpr int headerBytes = 6;
    constexpr int entryBytes = 16;
    std::string file;
    appendLittleEndian(file, 0, 2);
    appendLittleEndian(file, 1, 2);  // an icon, not a cursor
    appendLittleEndian(file, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = headerBytes + entryBytes * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = icons[i].size();
        file += static_cast<char>(size >= 256 ? 0 : size);
        file += static_cast<char>(size >= 256 ? 0 : size);
        file += '\0';                        // no palette
        file += '\0';
        appendLittleEndian(file, 1, 2);      // planes
        appendLittleEndian(file, 32, 2);     // bits per pixel
        appendLittleEndian(file, static_cast<std::uint32_t>(images[i].size()), 4);
        appendLittleEndian(file, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images) file += image;
    std::ofstream out(output, std::ios::binary);
    out << file;
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output.string().c_str());
        return 1;
    }
    return 0;
}
