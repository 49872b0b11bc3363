// Writes the product icon as the PNG files a desktop's icon theme looks up: <folder>/<n>x<n>/apps/quorbel.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/product_icon.h"
#include "platform/png_writer.h"

// Takes the icon theme folder as its one argument and stops at the first image it cannot write,
// leaving those already written in place. Exits with 2 for wrong usage, 1 for a failure.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icon theme folder>\n", argv[0]);
        return 2;
    }
    for (const platform::IconImage& icon : gamecore::productIcons()) {
        const std::string size = std::to_string(icon.size());
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (size + "x" + size) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // error is tested first, so no write is tried in a folder that could not be made.
        if (error || !platform::writePng(icon, (folder / "quorbel.png").string())) {
            std::fprintf(stderr, "%s: cannot write the %s px icon into %s\n", argv[0], size.c_str(),
                         folder.c_str());
            return 1;
        }
    }
    return 0;
}
