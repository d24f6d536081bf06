#pragma once

#include "engine/audio/SoundBuffer.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

// Renders a recipe into mono PCM. Pure and deterministic: the same recipe at the same rate gives
// the same samples, bit for bit, on every run.
class SoundSynth {
public:
    static SoundBuffer Render(const SoundRecipe& recipe, int sampleRate);
};

}  // namespace engine
