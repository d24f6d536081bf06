#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/SoundBuffer.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

// A fixed set of voices mixed into the output, plus one looping music voice.
//
// Threads: the control methods (Play, SetMusic, StopAll, SetMasterVolume) belong to one thread, the
// main thread; Mix belongs to the audio callback. Control calls are queued and take effect at the
// start of the next Mix, which never locks nor allocates. A buffer passed to Play or SetMusic must
// stay alive and unchanged while the mixer may still read it (SoundBank keeps its buffers for its
// whole life).
//
// When every voice is busy, a new sound takes the voice of the oldest one.
class AudioMixer {
public:
    static constexpr int VoiceCount = 16;

    explicit AudioMixer(int sampleRate) : _sampleRate(sampleRate) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // `gain` scales the samples; `pitch` is the playback speed (2 = an octave up, half as long).
    // False when the command queue is full and the play was dropped.
    bool Play(const SoundBuffer& buffer, float gain, float pitch);
    // Loops `loop` on the music voice at `gain`; null stops the music.
    void SetMusic(const SoundBuffer* loop, float gain);
    void StopAll();
    void SetMasterVolume(float volume) { _masterVolume.store(volume, std::memory_order_relaxed); }
    float GetMasterVolume() const { return _masterVolume.load(std::memory_order_relaxed); }

    // Writes `frames` frames of `channels` interleaved samples into `out`, every channel carrying
    // the same mono mix, clamped to [-1, 1].
    void Mix(float* out, int frames, int channels);

    int GetSampleRate() const { return _sampleRate; }
    // As of the end of the last Mix.
    int GetActiveVoiceCount() const { return _activeVoices.load(std::memory_order_relaxed); }
    std::uint64_t GetStolenCount() const { return _stolen.load(std::memory_order_relaxed); }

private:
    struct Voice {
        const SoundBuffer* buffer = nullptr;  // null: the voice is free
        double position = 0;                  // in samples of the buffer
        double step = 1;                      // buffer samples per output frame
        float gain = 1;
        std::uint64_t order = 0;              // start order, for stealing the oldest
    };
    struct Command {
        enum class Kind : std::uint8_t { Play, Music, StopAll };
        Kind kind = Kind::Play;
        const SoundBuffer* buffer = nullptr;
        float gain = 1;
        float pitch = 1;
    };

    void Apply(const Command& command);
    void Start(Voice& voice, const Command& command);
    // Adds the voice into every `stride`-th sample of `out`; false once a one-shot voice has ended.
    static bool Render(Voice& voice, float* out, int frames, int stride, bool loop);

    int _sampleRate;
    SpscQueue<Command, 256> _commands;
    std::atomic<float> _masterVolume{1.0f};
    std::atomic<int> _activeVoices{0};
    std::atomic<std::uint64_t> _stolen{0};
    // Audio thread only.
    std::array<Voice, VoiceCount> _voices{};
    Voice _music{};
    std::uint64_t _nextOrder = 0;
};

}  // namespace engine
