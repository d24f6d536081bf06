#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/GameStates.h"
#include "game/core/Map.h"

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine
class EnemyTrainer;

// The trainer battle of every fifth level: a map whose single step holds, instead of wild monsters,
// the enemy trainer of the level (ResourcesManager.GetEnemyTrainer), who throws rounds of monsters
// (EnemyTrainer). Its monsters cannot be captured (Monster.CanBeCaptured). The stadium stages the
// camera: an opening shot of the trainer, a blend back to the player before each round's throw,
// and a closing shot when the trainer gives up.
//
// Timeline from entering Playing: the banner and "BattleIntro" at once, the slot bar hidden and the
// trainer camera live; at 2 s the trainer's entrance and the camera's 1.5 s move to world x = -1; at
// 3.5 s the trainer is activated (its rounds begin), at 5.5 s the banner goes and the slot bar
// returns. Losing here offers the revenge variant of the lose menu.
//
// Lifecycle:
// - Awake: Map's step, then the stadium listens to Game.onStateChange; its cameras get a priority
//   above the trainer's own view so that turning one on takes the scene camera.
// - Start: Map's step; the trainer is created at tTrainer as a child of the current step, its
//   round and defeat events lead to the between-round and closing shots, the trainer camera looks
//   at it, the game menu's banner shows its name, and its monsters' labels are prepared.
// - OnDestroyNotQuitting: the banner is hidden, the trainer's and the camera's tweens stop, the
//   state listener goes.
class Stadium : public Map {
    ENGINE_COMPONENT(Stadium)
public:
    static constexpr float OpeningDelay = 2.0f;     // seconds before the entrance and the camera move
    static constexpr float OpeningMoveTime = 1.5f;  // the camera's move to x = -1
    static constexpr float BannerTime = 2.0f;       // seconds the banner stays after the activation
    static constexpr float ClosingMoveTime = 3.0f;  // the camera's move to x = 1
    static constexpr float OpeningCameraX = -1.0f;
    static constexpr float ClosingCameraX = 1.0f;
    static constexpr double IntroSoundInterval = 5.0;  // seconds: "BattleIntro" is not restarted sooner
    static constexpr float LabelGlyphsLifetime = 1.0f;  // seconds the names' warm-up text is kept

    struct Cinematic {
        engine::Ref<engine::VirtualCamera> trainercam;     // frames the trainer
        engine::Ref<engine::VirtualCamera> transitionCam;  // one blend between rounds
    };

    engine::Ref<engine::GameObject> tTrainer;  // where the trainer stands
    Cinematic cinematic;

    EnemyTrainer* GetTrainer() const { return _trainer.Get(); }

    void OnGameStateChanged(GameStates state);
    void StartCinematic(std::function<void()> onComplete);
    void EndCinematic();
    void ActivateTrainer();
    void OnNextRound();
    void TransitionCamera();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroyNotQuitting() override;

private:
    // The name labels of the trainer's monsters, written once in a transparent text on the label
    // canvas while the stadium is built: their glyphs enter the font atlas now, not in the frame in
    // which a round lands.
    void PrepareLabels(const EnemyTrainer& trainer);
    void ShowBanner(bool visible) const;
    void SetInventoryShown(bool shown) const;
    // The trainer camera on, its tweens stopped, moving to world x after `delay` over `duration`
    // (then `done`).
    void MoveTrainerCamera(float x, float delay, float duration, std::function<void()> done);

    engine::Ref<EnemyTrainer> _trainer;
    engine::ListenerId _stateListener = 0;
};
