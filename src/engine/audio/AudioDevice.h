#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioMixer;

// The SDL audio output: 48 kHz (or what the driver offers) float samples, stereo or what the driver
// offers.
//
// Open tries the system's output first. A machine without a sound card usually initialises SDL
// audio fine and fails only at opening the device; in that case, or when the driver itself cannot
// start, the output switches to SDL's "dummy" driver, which consumes samples in real time and plays
// nothing, and says so in one log line. Open fails only if even that driver cannot run, again with
// one log line. Nothing is retried later, so a missing device never floods the log.
//
// Lifecycle: Open, then Start(mixer) to run the callback (on SDL's audio thread), then Close (or
// destruction), which stops the callback before it returns.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open();
    // The mixer must outlive the device's running (until Close).
    void Start(AudioMixer& mixer);
    void Close();
    // Stops the callback (the output plays silence, nothing is mixed) or runs it again; a device
    // that is not open only remembers the state.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    bool IsOpen() const { return _device != 0; }
    // True when the system's output could not be opened and the dummy driver stands in.
    bool IsFallback() const { return _fallback; }
    const std::string& GetDriverName() const { return _driverName; }
    int GetSampleRate() const { return _sampleRate; }
    int GetChannels() const { return _channels; }

private:
    // SDL's callback, on the audio thread: mixes into the device's float buffer.
    static void Callback(void* device, std::uint8_t* stream, int bytes);
    // One attempt at the driver SDL picks (by its hints): starts the subsystem and opens the
    // default device; on failure leaves the subsystem stopped and returns SDL's error.
    bool TryOpen(std::string& error);

    std::uint32_t _device = 0;
    AudioMixer* _mixer = nullptr;
    bool _fallback = false;
    bool _paused = false;
    std::string _driverName;
    int _sampleRate = 0;
    int _channels = 0;
};

}  // namespace engine
