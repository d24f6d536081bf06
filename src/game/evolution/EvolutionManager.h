#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderView.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "game/core/AMenu.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine
class CaptureCube;
class MenuEvolution;
class Monster;
class TutoEvolution;

// The stage on which a monster grows: the upgrade (level + 1), the evolution into its next form
// and the ultimate evolution, each played as a short staged sequence that applies the slot's
// changes at fixed moments of it. The slot buttons start them after their videos; the finish
// action (the button's CheckUpgradeOrEnvolve) runs once the stage has closed.
//
// Timeline (seconds from the start; each change is saved at once by CaptureManager):
// - upgrade: the trainer takes a cube (Character.ChangeItem, 0.5 s); 1 s later its beam lights
//   the monster, which grows for 2 s; then the level rises, the panel plays its flourish; after
//   DELAY the monster attacks; 2.5 s later the stage closes. 0.5 + 6.5 s in all.
// - evolution: 1.5 s of glow, the model's own evolution (Monster.Evolve, 7 s), inside which the
//   slot takes the next form at level 1; at its end talent + 15; DELAY, the new form attacks;
//   2.5 s later the stage closes. 12 s in all. The camera turns eight times round the monster
//   over the first 8 s and, from the fourth second, closes in on it for 1 s and draws back.
// - ultimate: as the evolution, with Monster.Ultimate, one frame later; no stats panel.
//
// While the stage is open the level map, the game's camera (the rig's virtual camera and the scene
// camera) and every menu of the Game and the slot bar are hidden; the stage's own camera `tCamera`
// shows the stage under the evolution sky, and the trainer stands on it (seen during an upgrade
// only). One sequence at a time: a start while the stage is open is refused, and so is a start
// from a state other than Home, for a slot without a monster or of another species, or an
// evolution of a species whose next form does not exist (a damaged save): nothing changes, one log
// line. The back key does not cut a sequence short: it ends by itself within 12 s.
//
// Lifecycle: the stage is a hidden menu; Awake (at its first opening) remembers `camInitPos` and
// joins the panel stack. Its delayed steps, the camera's approach and the pivot's turn belong to
// this component and stop when the stage closes. The steps count game time: a pause (the time scale
// at 0) holds the sequence.
class EvolutionManager : public AMenu {
    ENGINE_COMPONENT(EvolutionManager)
public:
    static constexpr float DELAY = 1.0f;            // seconds from the success moment to the attack
    static constexpr float EvolveStartDelay = 1.5f;  // seconds of glow before the model evolves
    static constexpr float UpgradeBeamDelay = 1.0f;  // seconds from the cube in hand to the beam
    static constexpr float GrowTime = 2.0f;          // seconds of the upgrade's growth
    static constexpr float CloseDelay = 2.5f;        // seconds from the attack to the closing
    static constexpr float PivotTurns = 180.0f * 16.0f;  // degrees about the world up axis
    static constexpr float PivotTurnTime = 8.0f;
    static constexpr float ApproachWait = 4.0f;      // seconds before the camera moves
    static constexpr float ApproachTime = 1.0f;      // seconds of closing in, then of drawing back
    static constexpr float ApproachEnd = 3.5f;       // seconds after the wait when the camera stops
    static constexpr float ApproachSpeed = 9.0f;     // units a second towards the look point
    static constexpr float RetreatSpeed = 4.0f;      // units a second away from it
    static inline const engine::Vector3 ApproachPoint{0, 1, 0};  // world

    engine::Ref<engine::GameObject> cameraPivot;  // the stage camera turns around it
    engine::Ref<engine::GameObject> tCharacter;   // where the trainer stands during an upgrade
    engine::Ref<engine::GameObject> tCamera;      // the stage camera's object
    engine::Ref<engine::ParticleSystem> fxEvolution;   // the evolution glow
    engine::Ref<engine::ParticleSystem> fxEvolution2;  // the evolution backdrop
    engine::Ref<engine::ParticleSystem> fxUpgrade1;    // the upgrade glow
    engine::Ref<engine::ParticleSystem> fxUpgrade2;    // the upgrade burst
    engine::Ref<TutoEvolution> tutoEvolution;    // hidden when the stage closes; nothing shows it
    engine::Ref<MenuEvolution> menuEvolution;    // the stats panel
    engine::SkyGradient normalMat;  // the sky outside: the game camera's, remembered as the stage opens
    engine::SkyGradient evolveMat;  // the sky of the stage
    engine::Vector3 camInitPos{0, 0, 0};  // tCamera's world position when the menu is created

    // The sequences. `id` is the slot, `idMonster` its species; `finishInvoke` (may be empty) runs
    // when the stage has closed. False when the start is refused (see above).
    bool DisplayUpgrade(int idMonster, int id, std::function<void()> finishInvoke);
    bool DisplayEvolution(int idMonster, int id, std::function<void()> finishInvoke);
    // The slot's Ultimate flag is already set by the caller.
    bool DisplayUltimate(int idMonster, int id, std::function<void()> finishInvoke);

    // Opens (enable) or closes the stage; isEvo picks the evolution variant (evolutions and
    // ultimate evolutions) over the upgrade variant.
    void DisplayEvolutionStage(bool isEvo, bool enable);
    using AMenu::Display;
    void Display(bool isEvo);
    void Hide() override;
    // The middle phase of each sequence.
    void StartEvolve();
    void StartUpgrade();
    void StartUltimate();
    // Plays fxEvolution unless it is emitting (enable), or stops it if it is.
    void ShowEvolutionFx(bool enable);

    // A sequence is running (the stage is open).
    bool IsPlaying() const { return IsDisplayed(); }
    Monster* GetEvolvingMonster() const { return _evolvingMonster.Get(); }
    CaptureCube* GetCube() const { return _cube.Get(); }
    engine::Camera* GetStageCamera() const;
    const engine::Vector3& GetOriScale() const { return _oriScale; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    enum class Growth { Upgrade, Evolution, Ultimate };
    // Whether a sequence of this kind may start for the slot and species; logs the reason if not.
    bool CanStart(Growth growth, int idMonster, int id) const;
    // The display copy of the species under this menu, frozen in its idle pose, crying.
    Monster* CreateCopy(int idMonster, int id);
    // The glow, then the model's own evolution or ultimate evolution of the copy.
    void PlayModelGrowth(void (Monster::*grow)(std::function<void(Monster*)>, float));
    // The success moment of an evolution or ultimate evolution, then the attack and the closing.
    void OnEvolved(Monster* evolved, int id);
    void Attack(Monster* monster) const;
    void HideGameView(bool hide);
    void StopPivot();
    void Restart(engine::ParticleSystem* effect) const;
    void Stop(engine::ParticleSystem* effect) const;
    void SetActive(engine::ParticleSystem* effect, bool active) const;
    void PlaySound(const std::string& name) const;
    engine::Routine ApproachCamera();
    // Runs `step` at the first frame after this one that is `seconds` of game time later. The
    // steps chain (each starts the next from a tween's or a routine's callback), and each counts
    // from the moment it was started, so the sequence keeps its length to the frame. A zero delay
    // is the next frame.
    engine::RoutineHandle After(double seconds, std::function<void()> step);
    engine::Routine RunAt(double at, std::uint64_t afterFrame, std::function<void()> step);

    engine::Ref<Monster> _evolvingMonster;  // the display copy on the stage
    engine::Ref<CaptureCube> _cube;         // the cube the trainer holds during an upgrade
    engine::Vector3 _oriScale{1, 1, 1};     // the copy's scale when created
    std::function<void()> _finishInvoke;
    int _captureId = -1;                    // the slot of the running sequence
    engine::Tween _pivotTurn;
    engine::RoutineHandle _approach;
};
