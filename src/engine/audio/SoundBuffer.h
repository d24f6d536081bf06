#pragma once

#include <vector>

namespace engine {

// Mono PCM samples in [-1, 1] at `sampleRate` samples per second, as SoundSynth renders them.
struct SoundBuffer {
    std::vector<float> samples;
    int sampleRate = 48000;

    double GetDuration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
    bool operator==(const SoundBuffer&) const = default;
};

}  // namespace engine
