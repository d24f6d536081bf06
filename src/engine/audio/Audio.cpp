/*
 * Plays sounds by name through a mixer that feeds the audio device. Without a mixer, because of
 * muting or a device that did not open, Play still checks names, applies the minimum interval and
 * counts plays, so callers see the same rules in silence.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MonsterCry.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundCatalog.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

Audio& Audio::Install(Engine& engine, bool mute)
{
    // Nothing to do per frame: plays are pushed as they happen and the callback pulls them.
    return engine.GetContext().Emplace<Audio>(engine.GetTime(), mute);
}

Audio::Audio(const Time& time, bool mute) : _time(time), _mute(mute)
{
    if (mute) {
        log::Info("Audio: muted");
        // Rate 0 will do here: with no mixer the bank is only asked whether it knows a name, not
        // for a buffer.
        _bank = std::make_unique<SoundBank>(0);
        return;
    }
    if (!_device.Open()) {
        _bank = std::make_unique<SoundBank>(0);
        return;
    }
    _bank = std::make_unique<SoundBank>(_device.GetSampleRate());
    _mixer = std::make_unique<AudioMixer>(_device.GetSampleRate());
    _device.Start(*_mixer);
}

Audio::~Audio()
{
    // The device is closed first, while the mixer and the buffers it plays from still exist.
    _device.Close();
}

bool Audio::Play(std::string_view name, float volume, float pitch, double minInterval)
{
    const SoundBuffer* buffer = nullptr;
    if (_mixer) {
        buffer = _bank->Get(name);
        if (!buffer) return false;
    } else if (!_bank->Knows(name)) {
        return false;
    }

    const double now = _time.GetRealtimeSinceStartup();
    auto it = _lastPlayed.find(name);
    // A refused play does not restart the interval: with minInterval 0.1, plays at 1.00, 1.05 and
    // 1.12 give sound, nothing, sound, as 1.12 is measured from 1.00.
    if (it != _lastPlayed.end() && now - it->second < minInterval) return false;
    if (it == _lastPlayed.end()) it = _lastPlayed.emplace(std::string(name), now).first;
    it->second = now;
    ++_playCount;

    if (_mixer) _mixer->Play(*buffer, std::max(volume, 0.0f), std::clamp(pitch, 0.25f, 4.0f));
    return true;
}

bool Audio::PlayCry(int speciesId, float volume, float pitch)
{
    return Play(MonsterCry::Name(speciesId), volume, pitch);
}

void Audio::Preload(std::initializer_list<std::string_view> names)
{
    if (!_mixer) return;
    for (std::string_view name : names) _bank->Get(name);
}

void Audio::SetMasterVolume(float volume)
{
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_mixer) _mixer->SetMasterVolume(_masterVolume);
}

void Audio::SetMusicEnabled(bool enabled)
{
    _musicEnabled = enabled;
    if (!_mixer) return;
    if (!enabled) {
        _mixer->SetMusic(nullptr, 0.0f);
        return;
    }
    // Rendered on the first enabling and kept after disabling, since the mixer is given a bare
    // pointer to it and a later enabling reuses it.
    if (!_music) {
        _music = std::make_unique<const SoundBuffer>(
            SoundSynth::Render(SoundCatalog::MusicLoop(), _mixer->GetSampleRate()));
    }
    _mixer->SetMusic(_music.get(), MusicGain);
}

}  // namespace engine
