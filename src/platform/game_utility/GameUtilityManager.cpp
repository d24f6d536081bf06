/*
 * Joins sound, haptics, the settings panel and the game reports, with the three switches kept in
 * the preference store. A press on the panel runs an action given in the constructor; a toggle
 * writes the store through WriteSwitch, which then redraws the panel from what the store holds.
 * Audio, the store and the channel SDK are looked up at each use, while the haptic timer and the
 * game-started flag live in the manager.
 */
#include "platform/game_utility/GameUtilityManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Time.h"
#include "platform/channel_sdk/ChannelSdk.h"

namespace platform {
namespace {

std::string_view ToString(HapticType type)
{
    switch (type) {
    case HapticType::Soft: return "soft";
    case HapticType::Light: return "light";
    case HapticType::Heavy: return "heavy";
    }
    return "unknown";
}

}  // namespace

GameUtilityManager& GameUtilityManager::Install(engine::Engine& engine)
{
    GameUtilityManager& manager = engine.GetContext().Emplace<GameUtilityManager>(engine);
    manager.ApplyMusic();
    // Prefs written between Install and the first frame (the driver's "pref set") count as saved
    // settings: apply the music switch once more then.
    engine.AddPhaseHandler(engine::FramePhase::BeginFrame, [&manager] {
        // The handler stays registered and runs each frame; the flag confines its work to the
        // first.
        if (!manager._firstFrame) return;
        manager._firstFrame = false;
        manager.ApplyMusic();
    });
    return manager;
}

// The actions capture this and stay in _settings, so the manager must keep its address. Each
// toggle reads the switch at the press and inverts that, whatever the panel shows.
GameUtilityManager::GameUtilityManager(engine::Engine& engine)
    : _context(engine.GetContext()),
      _time(engine.GetTime()),
      _settings(engine.GetScene(), SettingsPanel::Actions{
                                       .toggleSound = [this] { SetSoundOn(!IsSoundOn()); },
                                       .toggleMusic = [this] { SetMusicOn(!IsMusicOn()); },
                                       .toggleVibration = [this] { SetVibrationOn(!IsVibrationOn()); },
                                       .chooseLanguage = [] { engine::log::Info("settings: {} is the only language", Language); },
                                       .openPrivacy =
                                           [this] {
                                               if (auto* sdk = _context.Get<ChannelSdk>()) sdk->Core().OpenPrivacy();
                                           },
                                       .openUserAgreement =
                                           [this] {
                                               if (auto* sdk = _context.Get<ChannelSdk>()) sdk->Core().OpenUserAgreement();
                                           },
                                       .close = [this] { CloseSettings(); },
                                   })
{
}

bool GameUtilityManager::PlaySound(std::string_view name, float volume, float pitch, double minInterval)
{
    if (!IsSoundOn()) return false;
    engine::Audio* audio = _context.Get<engine::Audio>();
    return audio && audio->Play(name, volume, pitch, minInterval);
}

bool GameUtilityManager::Vibrate(HapticType type, double minInterval)
{
    if (!IsVibrationOn()) return false;
    const double now = _time.GetRealtimeSinceStartup();
    // _hasHaptic lets the first impulse through even right after startup, when the time is still
    // below minInterval. Only impulses taken move _lastHaptic: at an interval of 0.03, requests at
    // 1.00, 1.02 and 1.04 seconds take the first and the third. All types share this timer.
    if (_hasHaptic && now - _lastHaptic < minInterval) return false;
    _hasHaptic = true;
    _lastHaptic = now;
    // The enumerator is the index, so a new HapticType needs a larger array.
    ++_hapticCounts[static_cast<std::size_t>(type)];
    engine::log::Debug("haptic: {}", ToString(type));
    return true;
}

bool GameUtilityManager::ReadSwitch(std::string_view key) const
{
    const engine::PrefStore* prefs = _context.Get<engine::PrefStore>();
    // Any value but 0 reads as on.
    return !prefs || prefs->GetInt(key, 1) != 0;
}

void GameUtilityManager::WriteSwitch(std::string_view key, bool on)
{
    // The write comes before Refresh, because GetSettingsState reads the store again.
    if (engine::PrefStore* prefs = _context.Get<engine::PrefStore>()) prefs->SetInt(key, on ? 1 : 0);
    engine::log::Info("settings: {} {}", key, on ? "on" : "off");
    _settings.Refresh(GetSettingsState());
}

void GameUtilityManager::SetMusicOn(bool on)
{
    WriteSwitch(MusicKey, on);
    // Reads the switch back, so it must follow the write.
    ApplyMusic();
}

void GameUtilityManager::ApplyMusic()
{
    if (engine::Audio* audio = _context.Get<engine::Audio>()) audio->SetMusicEnabled(IsMusicOn());
}

SettingsPanel::State GameUtilityManager::GetSettingsState() const
{
    // Filled by position: the order must match the members of State.
    return {IsSoundOn(), IsMusicOn(), IsVibrationOn(), Language};
}

void GameUtilityManager::OpenSettings()
{
    engine::log::Info("settings: panel opened");
    _settings.Show(GetSettingsState());
}

void GameUtilityManager::CloseSettings()
{
    _settings.Hide();
}

void GameUtilityManager::ReportGameStart(int level, int teamSize)
{
    if (_gameStarted) {
        engine::log::Debug("report: game start at level {} ignored, a game is running", level);
        return;
    }
    _gameStarted = true;
    // The start count is one above the end count while a game runs and equal to it otherwise.
    ++_startCount;
    engine::log::Info("report: game start, level {}, team of {}", level, teamSize);
}

void GameUtilityManager::ReportGameEnd(bool win, int score)
{
    if (!_gameStarted) {
        engine::log::Debug("report: game end ignored, no game was started");
        return;
    }
    _gameStarted = false;
    ++_endCount;
    engine::log::Info("report: game end, {}, score {}", win ? "won" : "lost", score);
}

}  // namespace platform
