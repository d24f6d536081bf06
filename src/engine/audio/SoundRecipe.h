#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The description of a synthesised sound: a few layers, each one oscillator shaped by an envelope,
// mixed and rendered by SoundSynth. Plain data so that recipes read as tables.

enum class Waveform : std::uint8_t {
    Sine,
    Square,    // pulse with `duty`
    Triangle,
    Saw,
    Noise,     // white noise held for 1 / frequency seconds: a high frequency hisses, a low one rumbles
};

// Attack, decay and release in seconds; `sustain` is the level (0..1) held between decay and
// release. The release starts `release` seconds before the layer's end, so a layer never outlives
// its duration.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;
};

struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;      // seconds from the start of the sound
    float duration = 0.2f;   // seconds, release included
    float freqStart = 440.0f;  // Hz
    float freqEnd = 440.0f;    // Hz, reached at the layer's end along an exponential sweep
    float gain = 1.0f;
    Envelope envelope;
    float duty = 0.5f;          // square only: fraction of the period spent high
    float vibratoHz = 0.0f;     // frequency modulation rate
    float vibratoDepth = 0.0f;  // in semitones, peak
    float lowPassHz = 0.0f;     // one-pole low-pass cut-off; 0 leaves the layer unfiltered
    float highPassHz = 0.0f;    // one-pole high-pass cut-off; 0 leaves the layer unfiltered
};

struct SoundRecipe {
    std::vector<SoundLayer> layers;
    // The rendered buffer is scaled so that its loudest sample reaches `peak`, which keeps effects
    // at comparable levels whatever their layer gains add up to.
    float peak = 0.6f;
    std::uint32_t seed = 1;  // noise layers draw from a generator seeded by this and their index
};

}  // namespace engine
