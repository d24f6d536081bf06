#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Context.h"

namespace engine {

class AudioMixer;
class Engine;
class SoundBank;
class Time;
struct SoundBuffer;

// Sound effects by name, synthesised in code (SoundCatalog), and a looping music pad, played on
// SDL's audio output.
//
// - Play starts the named sound unless the same name was started less than `minInterval` seconds of
//   real time ago (Time's real time since start-up, so paused game time does not hold sounds back);
//   a dropped play does not move the interval on. A cry is the sound "Monster" + species id.
// - Muted (the --mute flag), no output is opened: Play keeps its bookkeeping (the interval, the
//   count, the unknown-name report) and is silent. Without a usable output device the audio runs
//   on SDL's dummy driver, silent as well (see AudioDevice).
// - An unknown name is logged once and plays nothing.
// - Main thread only. Mixing runs on SDL's audio thread; plays reach it through a lock-free queue.
// - Each sound is rendered the first time it plays and kept; Preload renders ahead of time.
class Audio final : public Subsystem {
public:
    static constexpr double DefaultRepeatInterval = 0.03;  // seconds
    static constexpr float MusicGain = 0.35f;

    // Emplaces the audio into the engine's context, opening the output unless `mute`.
    static Audio& Install(Engine& engine, bool mute);

    Audio(const Time& time, bool mute);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // `volume` scales the sound (1 = as designed), `pitch` is the playback speed (clamped to
    // 0.25..4). True when the play was taken (also when muted), false when dropped by the repeat
    // interval or unknown.
    bool Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f,
              double minInterval = DefaultRepeatInterval);
    bool PlayCry(int speciesId, float volume = 1.0f, float pitch = 1.0f);
    // Renders the named sounds now so that their first play costs nothing on the frame.
    void Preload(std::initializer_list<std::string_view> names);

    void SetMasterVolume(float volume);  // 0..1, applies to everything, music included
    float GetMasterVolume() const { return _masterVolume; }
    void SetMusicEnabled(bool enabled);
    bool IsMusicEnabled() const { return _musicEnabled; }

    bool IsMuted() const { return _mute; }
    // The app is in the background: the output stops where it is and resumes from there. Plays
    // meanwhile keep their bookkeeping and are heard once the output runs again.
    void SetPaused(bool paused) { _device.SetPaused(paused); }
    bool IsPaused() const { return _device.IsPaused(); }
    // True when a device is running, be it the real output or the silent dummy driver.
    bool HasOutput() const { return _device.IsOpen(); }
    const AudioDevice& GetDevice() const { return _device; }
    // Plays taken since creation.
    std::uint64_t GetPlayCount() const { return _playCount; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    const Time& _time;
    bool _mute;
    float _masterVolume = 1.0f;
    bool _musicEnabled = false;
    std::uint64_t _playCount = 0;
    std::unordered_map<std::string, double, NameHash, std::equal_to<>> _lastPlayed;  // real time
    std::unique_ptr<SoundBank> _bank;
    std::unique_ptr<const SoundBuffer> _music;  // rendered when the music is first switched on
    std::unique_ptr<AudioMixer> _mixer;  // null when muted or without output
    AudioDevice _device;  // closed explicitly before the mixer and the bank go
};

}  // namespace engine
