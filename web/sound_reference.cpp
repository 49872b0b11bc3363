// The samples of Zentrop's flip as the desktop makes them, for the browser tests to compare the
// page's Web Audio buffer with: web_zentrop_sound_reference OUTPUT, raw 32-bit floats.
#include <cstdio>

#include "games/zentrop/zentrop_game.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.f32\n", argv[0]);
        return 2;
    }
    const Zentrop game(1);
    const platform::SoundSamples& samples = game.sounds.flip.samples();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 1;
    const bool written = std::fwrite(samples.data(), sizeof(float), samples.size(), out) == samples.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
