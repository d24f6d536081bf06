#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr double TwoPi = 6.283185307179586;

// xorshift32: a tiny generator of our own so that noise does not depend on the standard library's
// distributions, whose output differs between implementations.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
    float Next()
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return float(_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t _state;
};

// The level of an envelope over a layer of `duration` seconds, with its divisions done once.
class EnvelopeShape {
public:
    EnvelopeShape(const Envelope& e, float duration)
        : _attack(std::max(e.attack, 0.001f)),  // an instant onset clicks
          _decayEnd(_attack + e.decay),
          _decayRate(e.decay > 0 ? (1.0f - e.sustain) / e.decay : 0.0f),
          _sustain(e.sustain),
          _releaseStart(duration - std::max(e.release, 0.002f)),
          _duration(duration),
          _invAttack(1.0f / _attack),
          _invRelease(1.0f / std::max(e.release, 0.002f))
    {
    }

    float At(float t) const
    {
        float level = t < _attack ? t * _invAttack : t < _decayEnd ? 1.0f - _decayRate * (t - _attack) : _sustain;
        if (t > _releaseStart) level *= std::max(_duration - t, 0.0f) * _invRelease;
        return level;
    }

private:
    float _attack, _decayEnd, _decayRate, _sustain, _releaseStart, _duration, _invAttack, _invRelease;
};

// sin(2 pi phase) for phase in [0, 1), within 0.0011: a parabola refined once. Rendering spends its
// time here, and the error is far below anything audible in these effects.
float FastSine(double phase)
{
    const float x = float(phase < 0.5 ? 1.0 - 4.0 * phase : 4.0 * phase - 3.0);  // cos-shaped, [-1, 1]
    const float y = 1.0f - x * x;  // parabola through the half period
    const float sign = phase < 0.5 ? 1.0f : -1.0f;
    return sign * (0.225f * (y * y - y) + y);
}

float OnePoleCoefficient(float cutoffHz, int sampleRate)
{
    return float(1.0 - std::exp(-TwoPi * cutoffHz / sampleRate));
}

void RenderLayer(const SoundLayer& layer, std::uint32_t seed, int sampleRate, std::vector<float>& out)
{
    const auto first = std::size_t(std::max(0.0f, layer.start) * sampleRate);
    const auto count = std::size_t(std::max(0.0f, layer.duration) * sampleRate);
    if (count == 0) return;
    // The exponential sweep advances by a constant factor per sample.
    double sweptFreq = std::max(layer.freqStart, 1.0f);
    const double sweepStep = std::pow(std::max(layer.freqEnd, 1.0f) / sweptFreq, 1.0 / double(count));
    const float lowPass = layer.lowPassHz > 0 ? OnePoleCoefficient(layer.lowPassHz, sampleRate) : 1.0f;
    const float highPass = layer.highPassHz > 0 ? OnePoleCoefficient(layer.highPassHz, sampleRate) : 0.0f;

    const EnvelopeShape envelope(layer.envelope, layer.duration);
    const double secondsPerSample = 1.0 / sampleRate;
    NoiseSource noise(seed);
    float held = noise.Next();
    double phase = 0;
    double vibrato = 1;
    float lowState = 0, highState = 0;
    const std::size_t end = std::min(count, out.size() - std::min(first, out.size()));
    for (std::size_t i = 0; i < end; ++i) {
        const double t = double(i) * secondsPerSample;
        // The vibrato moves slowly: refreshing it every 16 samples (3 kHz) is inaudible and cheap.
        if (layer.vibratoDepth != 0 && i % 16 == 0) {
            vibrato = std::exp2(layer.vibratoDepth * std::sin(TwoPi * layer.vibratoHz * t) / 12.0);
        }
        const double freq = sweptFreq * vibrato;
        sweptFreq *= sweepStep;
        phase += freq * secondsPerSample;
        const bool wrapped = phase >= 1.0;
        if (wrapped) phase -= std::floor(phase);  // over a whole period per sample only for fast noise

        float value = 0;
        switch (layer.wave) {
        case Waveform::Sine: value = FastSine(phase); break;
        case Waveform::Square: value = phase < layer.duty ? 1.0f : -1.0f; break;
        case Waveform::Triangle: value = float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); break;
        case Waveform::Saw: value = float(2.0 * phase - 1.0); break;
        case Waveform::Noise:
            if (wrapped || freq >= sampleRate) held = noise.Next();
            value = held;
            break;
        }

        lowState += lowPass * (value - lowState);
        value = lowState;
        if (layer.highPassHz > 0) {
            highState += highPass * (value - highState);
            value -= highState;
        }
        out[first + i] += value * layer.gain * envelope.At(float(t));
    }
}

}  // namespace

SoundBuffer SoundSynth::Render(const SoundRecipe& recipe, int sampleRate)
{
    SoundBuffer buffer;
    buffer.sampleRate = sampleRate;
    float end = 0;
    for (const SoundLayer& layer : recipe.layers) end = std::max(end, layer.start + layer.duration);
    buffer.samples.assign(std::size_t(std::ceil(end * sampleRate)), 0.0f);

    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const std::uint32_t seed = recipe.seed * 2654435761u + std::uint32_t(i) + 1;
        RenderLayer(recipe.layers[i], seed, sampleRate, buffer.samples);
    }

    float loudest = 0;
    for (float s : buffer.samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0) {
        const float scale = recipe.peak / loudest;
        for (float& s : buffer.samples) s *= scale;
    }
    return buffer;
}

}  // namespace engine
