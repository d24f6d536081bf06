#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Context.h"
#include "platform/game_utility/SettingsPanel.h"

namespace engine {
class Engine;
class PrefStore;
class Time;
}  // namespace engine

namespace platform {

enum class HapticType { Soft, Light, Heavy };

// The game-utility layer of the game template: sound effects by name, haptic impulses, the settings
// panel and the game-start and game-end analytics reports. The game relies on none of its results.
//
// - Sound: PlaySound goes to engine::Audio (a repeat of the same name within minInterval seconds of
//   real time is dropped there); nothing plays while the sound switch is off or without Audio.
// - Haptics: one motor. An impulse within minInterval seconds of real time of the last one taken is
//   dropped; the desktop has no motor, so each impulse taken is a debug log line and a count. Nothing
//   while the vibration switch is off.
// - Settings: the sound, music and vibration switches live in the preference store as ints (1 on,
//   0 off; absent reads as on) under SoundKey, MusicKey, VibrationKey, read on every use and written
//   at once, so a change made anywhere is honoured at once; the music switch turns engine::Audio's
//   music on and off (at Install, on the first frame, and on every change). Language: 中文 only.
//   Without a PrefStore the switches are on and changes are not kept.
// - Reports: a game-start report marks a game started (another before the end is ignored); a game-end
//   report counts only when a game was started and ends it. Each report taken is an info log line.
//
// Install after engine::Audio, the PrefStore and, for the settings panel's pages, the ChannelSdk
// (each found in the context when used; missing ones are skipped). Main thread only.
class GameUtilityManager final : public engine::Subsystem {
public:
    static constexpr double DefaultSoundInterval = 0.03;   // seconds
    static constexpr double DefaultHapticInterval = 0.03;  // seconds
    static constexpr std::string_view SoundKey = "Setting_Sound";
    static constexpr std::string_view MusicKey = "Setting_Music";
    static constexpr std::string_view VibrationKey = "Setting_Vibration";
    static constexpr std::string_view Language = "中文";

    static GameUtilityManager& Install(engine::Engine& engine);
    explicit GameUtilityManager(engine::Engine& engine);
    GameUtilityManager(const GameUtilityManager&) = delete;
    GameUtilityManager& operator=(const GameUtilityManager&) = delete;

    // --- sound and haptics: true when taken ---
    bool PlaySound(std::string_view name, float volume = 1.0f, float pitch = 1.0f, double minInterval = DefaultSoundInterval);
    bool Vibrate(HapticType type, double minInterval = DefaultHapticInterval);
    std::uint64_t GetHapticCount(HapticType type) const { return _hapticCounts[static_cast<std::size_t>(type)]; }

    // --- settings ---
    bool IsSoundOn() const { return ReadSwitch(SoundKey); }
    void SetSoundOn(bool on) { WriteSwitch(SoundKey, on); }
    bool IsMusicOn() const { return ReadSwitch(MusicKey); }
    void SetMusicOn(bool on);
    bool IsVibrationOn() const { return ReadSwitch(VibrationKey); }
    void SetVibrationOn(bool on) { WriteSwitch(VibrationKey, on); }

    void OpenSettings();
    void CloseSettings();
    bool IsSettingsOpen() const { return _settings.IsOpen(); }
    // The panel's object, null before it was first shown (or without a UI).
    engine::GameObject* GetSettingsPanel() const { return _settings.GetPanel(); }

    // --- analytics reports ---
    void ReportGameStart(int level, int teamSize);
    void ReportGameEnd(bool win, int score);
    bool IsGameStarted() const { return _gameStarted; }
    int GetGameStartCount() const { return _startCount; }
    int GetGameEndCount() const { return _endCount; }

private:
    bool ReadSwitch(std::string_view key) const;
    void WriteSwitch(std::string_view key, bool on);
    void ApplyMusic();
    SettingsPanel::State GetSettingsState() const;

    engine::Context& _context;
    const engine::Time& _time;
    SettingsPanel _settings;
    double _lastHaptic = 0;
    bool _hasHaptic = false;
    std::array<std::uint64_t, 3> _hapticCounts{};
    bool _gameStarted = false;
    int _startCount = 0;
    int _endCount = 0;
    bool _firstFrame = true;
};

}  // namespace platform
