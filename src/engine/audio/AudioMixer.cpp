/*
 * Mixes one-shot voices and a music loop into the output block. Play, SetMusic and StopAll only
 * push commands; Mix drains them through Apply before rendering, so voice state is touched by the
 * audio thread alone. Voices are summed into the first channel of each frame, and that sum is then
 * scaled, clamped and copied to the other channels.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioMixer::Play(const SoundBuffer& buffer, float gain, float pitch)
{
    if (buffer.samples.empty()) return true;  // nothing to hear, nothing to queue
    return _commands.Push({Command::Kind::Play, &buffer, gain, pitch});
}

void AudioMixer::SetMusic(const SoundBuffer* loop, float gain)
{
    _commands.Push({Command::Kind::Music, loop, gain, 1.0f});
}

void AudioMixer::StopAll()
{
    _commands.Push({Command::Kind::StopAll, nullptr, 0.0f, 1.0f});
}

void AudioMixer::Start(Voice& voice, const Command& command)
{
    voice.buffer = command.buffer;
    voice.position = 0;
    // A 24000 Hz buffer at pitch 2 on a 48000 Hz output steps 2 * 24000 / 48000 = 1 sample per
    // frame.
    voice.step = double(command.pitch) * command.buffer->sampleRate / _sampleRate;
    voice.gain = command.gain;
    voice.order = _nextOrder++;
}

void AudioMixer::Apply(const Command& command)
{
    switch (command.kind) {
    case Command::Kind::Play: {
        auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.buffer; });
        if (free == _voices.end()) {
            // Start numbers only grow, so the smallest order marks the voice that began first.
            free = std::min_element(_voices.begin(), _voices.end(),
                                    [](const Voice& a, const Voice& b) { return a.order < b.order; });
            _stolen.fetch_add(1, std::memory_order_relaxed);
        }
        Start(*free, command);
        break;
    }
    case Command::Kind::Music:
        if (command.buffer && !command.buffer->samples.empty()) {
            // Switching the music on again keeps the loop's place; a different loop starts over.
            const bool same = _music.buffer == command.buffer;
            // Start resets the position to 0, so the old place has to be saved first.
            const double position = _music.position;
            Start(_music, command);
            if (same) _music.position = position;
        } else {
            _music.buffer = nullptr;
        }
        break;
    case Command::Kind::StopAll:
        for (Voice& voice : _voices) voice.buffer = nullptr;
        _music.buffer = nullptr;
        break;
    }
}

bool AudioMixer::Render(Voice& voice, float* out, int frames, int stride, bool loop)
{
    const std::vector<float>& samples = voice.buffer->samples;
    const double size = double(samples.size());
    for (int f = 0; f < frames; ++f) {
        // Checked before the read so that the index stays inside the buffer. The remainder keeps
        // the overshoot: position 10.5 in a loop of 10 samples resumes at 0.5. Empty buffers are
        // turned away earlier, so size is not zero here.
        if (voice.position >= size) {
            if (!loop) return false;
            voice.position = std::fmod(voice.position, size);
        }
        const auto index = std::size_t(voice.position);
        const float frac = float(voice.position - double(index));
        // Linear interpolation; past the last sample a loop continues with its first, a one-shot
        // fades to silence.
        const float next = index + 1 < samples.size() ? samples[index + 1] : (loop ? samples[0] : 0.0f);
        // At position 2.25 the result is three quarters of sample 2 and one quarter of sample 3.
        out[std::size_t(f) * std::size_t(stride)] += voice.gain * (samples[index] + (next - samples[index]) * frac);
        voice.position += voice.step;
    }
    // A one-shot that has just passed its end is reported now, which frees its voice for the next
    // block's commands.
    return loop || voice.position < size;
}

void AudioMixer::Mix(float* out, int frames, int channels)
{
    Command command;
    while (_commands.Pop(command)) Apply(command);

    // Render adds to what is there, so the block must start at zero.
    std::fill(out, out + std::size_t(frames) * std::size_t(channels), 0.0f);
    int active = 0;
    for (Voice& voice : _voices) {
        if (!voice.buffer) continue;
        if (Render(voice, out, frames, channels, false)) {
            ++active;
        } else {
            voice.buffer = nullptr;
        }
    }
    if (_music.buffer) Render(_music, out, frames, channels, true);

    const float master = _masterVolume.load(std::memory_order_relaxed);
    for (int f = 0; f < frames; ++f) {
        float* frame = out + std::size_t(f) * std::size_t(channels);
        // Master volume comes before the clamp: a sum of 1.6 at volume 0.5 gives 0.8 uncut, while
        // at volume 1 it is cut to 1.
        const float value = std::clamp(frame[0] * master, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) frame[c] = value;
    }
    _activeVoices.store(active, std::memory_order_relaxed);
}

}  // namespace engine
