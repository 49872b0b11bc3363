// Where effects are played: the one output of the running program, if any.
#include "framework/sound_effect.h"

namespace gamecore {

namespace {

platform::SoundOutput* currentOutput = nullptr;

}  // namespace

void SoundEffect::play() const
{
    if (currentOutput != nullptr) currentOutput->play(samples_);
}

void setSoundOutput(platform::SoundOutput* output) { currentOutput = output; }

}  // namespace gamecore
