#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/physics/ContactListener.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/monsters/AThrowable.h"

namespace engine {
class Animator;
class Material;
class Random;
}  // namespace engine
class Monster;

// The capture cube: full (it holds a species and releases it where it lands) or empty (it fires the
// capture beam while the player presses).
//
// - A full cube, thrown: the hand lets go of it, so that picking another slot meanwhile does not
//   touch it. The first contact stops its flight (it drops where it touched) and schedules
//   SpawnMonster 0.5 s later (game time); a throw that touches nothing comes back to the hand 2 s
//   after the launch (ComeBack) and is held again, or put away, its monster still in the slot, when
//   the hand has taken another item by then.
// - SpawnMonster instantiates the species upright beside the cube, facing away from the trainer, boosts an ally by its slot, adds it to
//   the map's allies, activates it, restores the hit points its slot button remembers for this
//   level, and destroys the cube.
// - An empty cube in hand: StartCapture spawns the beam; while it exists, every frame casts a ray
//   along the cube's up axis. CAPTURE_TIME seconds on the same enemy decide the capture by the
//   capture rule (DecideCapture); the time resets when the beam leaves the enemy for anything but
//   an ally, when the beam stops, and after each decision.
//
// Lifecycle: Awake finds the animator and tints the cube for the species it holds; Start tints it
// again (the slot buttons hand the species over right after instantiation). OnDestroy (not while
// quitting) stops the cube's tweens and its pending ComeBack and SpawnMonster.
class CaptureCube : public AThrowable, public engine::ContactListener {
    ENGINE_COMPONENT(CaptureCube)
public:
    static constexpr float CAPTURE_TIME = 1.0f;  // seconds of beam on an enemy
    static constexpr engine::Color SUPER_LASER{172.0f / 255.0f, 0.0f, 1.0f, 1.0f};  // the super beam's violet
    static constexpr float SpawnDelay = 0.5f;        // seconds from the first contact to the release
    static constexpr float ComeBackDelay = 2.0f;     // seconds from a launch without contact to the return
    static constexpr int CaptureChance = 70;         // percent, from saved level 2 on, ordinary slot
    static constexpr float SuperCaptureChance = 60;  // percent, super slot, monster not capturable

    // Raised after every successful capture with the caught monster (destroyed at the end of the
    // frame). The tutorial and the slot bar listen.
    static engine::Event<Monster*> CaptureInvoke;

    enum class CaptureOutcome {
        Success,   // the monster goes into the cube
        FailMenu,  // the failed-capture dialog decides
        Cross,     // impossible: a cross where the beam touched
    };
    // The capture rule. `savedLevel` is the player's level (DataManager.GetLevel). Draws from
    // `random` only when chance decides.
    static CaptureOutcome DecideCapture(bool capturable, bool isSuper, int savedLevel, engine::Random& random);

    engine::Ref<engine::GameObject> topFaces;     // tinted with the held monster's colour
    engine::Ref<engine::GameObject> bottomFaces;  // material marks evolved and legendary monsters
    engine::Ref<const engine::GameObject> fxCapture;       // flies from the monster into the cube
    engine::Ref<const engine::GameObject> fxLaserCapture;  // the beam
    engine::Ref<const engine::GameObject> fxSpawn;         // the release burst
    std::shared_ptr<engine::Material> evolutionMat;
    std::shared_ptr<engine::Material> legendaryMat;
    engine::Ref<const engine::GameObject> pfCross;  // shown where a capture is impossible
    int cubeId = -1;                                 // slot of the monster to release
    engine::Ref<const Monster> pfMonsterToSpawn;     // the species template held, or none
    bool canInvoke = false;                          // holds a monster not yet released

    void SetMonsterToSpawn(const Monster* monster, int cubeId);
    // Calls a released ally back into this cube (the cube in hand becomes full for that slot).
    void RetrieveMonster(Monster* monster, int cubeId);
    void StartCapture();
    void EndCapture();
    void Capture(Monster* monster);
    // A cross at `hitPoint`, one unit back toward the beam from `origin` (the monster), parented to it.
    void CantCapture(const engine::Vector3& hitPoint, engine::GameObject* origin);
    bool CanCapture(const Monster* monster) const;
    void SpawnMonster();
    // Upright, facing away from the trainer: the rotation a released monster starts with.
    engine::Quaternion ReleaseRotation() const;
    void ComeBack();
    void RefreshCubeColor();
    void SetBottomMat(const std::shared_ptr<engine::Material>& material);
    void ChangeLaserColor(const engine::Color& color);

    float GetCaptureProgression() const { return _captureProgression; }
    engine::GameObject* GetCaptureLaser() const { return _captureLaser.Get(); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void _Launch() override;
    void Awake() override;
    void Start() override { RefreshCubeColor(); }
    // The cube's per-frame step: the beam check while a beam exists. Pipes extend it.
    void Update() override;
    void OnDestroyNotQuitting() override;

private:
    void Capturing();
    void Decide(Monster& monster, const engine::Vector3& hitPoint);
    // The slot button remembers the monster's hit points for the level (MenuAllCaptures.InitHp on
    // the first release); the released monster takes them.
    void RestoreRememberedHp(Monster& monster);
    // Tells the slot bar's empty-cube button that the capture is done (BEmptyCaptureCube.SelectHandler).
    void AnnounceCapture();
    void PlaySound(const char* name, double minInterval = 0.03, float pitch = 1.0f);
    void Haptic(bool heavy);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _captureLaser;
    float _captureProgression = 0;
    engine::RoutineHandle _comeBack;
    engine::RoutineHandle _spawnMonster;
};
