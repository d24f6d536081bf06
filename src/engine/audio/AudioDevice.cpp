/*
 * Opens SDL's default output and feeds it from a mixer. Open makes one attempt with the driver SDL
 * picks and, if that fails, a second with the dummy driver forced. SDL hands back a new device
 * paused, so no callback runs until Start has set the mixer and released the pause. From then on
 * SDL's audio thread enters Callback for each block, and Close ends that by shutting both the
 * device and the subsystem.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int PreferredRate = 48000;
constexpr int PreferredChannels = 2;
constexpr int BufferFrames = 1024;  // about 21 ms at 48 kHz: the latency of a play

std::string LastSdlError(const char* otherwise)
{
    const char* error = SDL_GetError();
    return error && *error ? error : otherwise;
}

}  // namespace

bool AudioDevice::TryOpen(std::string& error)
{
    // SDL keeps its last error until cleared; a stale message could otherwise be reported as the
    // cause.
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = LastSdlError("no audio driver available");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = PreferredRate;
    wanted.format = AUDIO_F32SYS;  // fixed: SDL converts if the hardware wants another format
    wanted.channels = PreferredChannels;
    wanted.samples = BufferFrames;
    wanted.callback = &AudioDevice::Callback;
    // SDL passes this pointer back to Callback, so the object must stay at the same address while
    // the device is open.
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (_device == 0) {
        error = LastSdlError("the default output device cannot be opened");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driverName = driver ? driver : "";
    // The obtained values count, not the wanted ones: the flags above let SDL change the rate and
    // channel count.
    _sampleRate = obtained.freq;
    _channels = obtained.channels;
    return true;
}

bool AudioDevice::Open()
{
    if (IsOpen()) return true;
    std::string error;
    if (TryOpen(error)) {
        log::Info("Audio: {} output, {} Hz, {} channel(s)", _driverName, _sampleRate, _channels);
        return true;
    }
    // The environment's SDL_AUDIODRIVER outranks a normal hint, so the override priority is needed
    // to get past a driver named there. The hint is cleared at once: the driver is chosen at init.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    const bool opened = TryOpen(dummyError);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
        _fallback = true;
        log::Warn("Audio: no sound output ({}); running silent", error);
        return true;
    }
    log::Error("Audio: no sound output ({}; dummy driver: {}); sound is off", error, dummyError);
    return false;
}

void AudioDevice::Start(AudioMixer& mixer)
{
    if (!IsOpen()) return;
    // The lock keeps the callback out while the pointer changes, which matters when Start is
    // called on a device already running.
    SDL_LockAudioDevice(_device);
    _mixer = &mixer;
    SDL_UnlockAudioDevice(_device);
    SDL_PauseAudioDevice(_device, _paused ? 1 : 0);
}

void AudioDevice::SetPaused(bool paused)
{
    _paused = paused;
    // Before Start only the flag is kept, and Start applies it.
    if (IsOpen() && _mixer) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void AudioDevice::Close()
{
    if (!IsOpen()) return;
    SDL_CloseAudioDevice(_device);  // waits for a running callback to return
    _device = 0;
    _mixer = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* device, std::uint8_t* stream, int bytes)
{
    auto* self = static_cast<AudioDevice*>(device);
    // A stereo block of 8192 bytes holds 2048 floats, hence 1024 frames.
    const int frames = bytes / int(sizeof(float)) / self->_channels;
    if (self->_mixer) {
        self->_mixer->Mix(reinterpret_cast<float*>(stream), frames, self->_channels);
    } else {
        std::memset(stream, 0, std::size_t(bytes));
    }
}

}  // namespace engine
