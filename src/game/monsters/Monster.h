#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/monsters/AMonster.h"
#include "game/monsters/MonsterType.h"
#include "game/monsters/EvolutionFormLink.h"

namespace engine {
class Animator;
class BillboardRenderer;
class MeshRenderer;
class Rigidbody;
struct Sprite;
}  // namespace engine
class LookAtConstraint;
class MonsterDataContent;
class MonsterName;

// The component on every monster model: identity, looks, name label, sounds, evolution chain, the
// stat boost of a capture slot, status effects, and the hit, death and evolution sequences.
//
// Lifecycle:
// - Awake: AMonster's step, then records the base scale, finds the body, the animator, the ring
//   (the first billboard among the children) and the mesh renderers (for the hit flash), and hides
//   the ultimate decorations, and finds its name label (the MonsterName among its children).
// - Start: the ring turns red (enemy) or green (ally) at half opacity; a slot's monster shows its
//   ultimate decorations when its slot is ultimate.
// - Die: the name label hides at once (the model shrinks away under it), before the 0.2 s shrink.
// - OnDestroy (not while quitting): every tween of its transform stops.
// An ally is a new instance at each release; its hit points persist through its slot button.
class Monster : public AMonster, public engine::AnimationEventReceiver {
    ENGINE_COMPONENT(Monster)
public:
    // Looks configured on the template.
    struct MonsterCustomization {
        std::string name;                            // display name; the key of its codex entry
        engine::Color color = engine::Color::White();    // tint of a capture cube holding it
        engine::Color uiColor = engine::Color::White();  // particle tint of capture, release, evolution
        std::shared_ptr<engine::Sprite> spriteMonster;   // portrait
        std::shared_ptr<engine::Sprite> spriteLock;      // locked portrait
        engine::Ref<engine::BillboardRenderer> disk;     // the ring under the monster
        engine::Ref<const engine::GameObject> fxDeath;   // effect template, played where it dies
        engine::Ref<const engine::GameObject> fxHit;     // effect template, played on each hit
    };

    // The evolution chain configured on the template.
    struct Evolution {
        static constexpr float EVOLUTION_TIME = 7.0f;  // seconds: two fixed phases of 3.5 s

        EvolutionFormLink previousEvolution;  // the species this one evolves from
        EvolutionFormLink nextEvolution;      // the species it evolves into
        engine::Ref<const engine::GameObject> fxEvolution;  // effect template, or none
        bool isEvolutionComplete = false;

        engine::GameObject* fxEvolutionInstance() const { return _fxEvolutionInstance.Get(); }
        void fxEvolutionInstance(engine::GameObject* instance) { _fxEvolutionInstance = instance; }

    private:
        engine::Ref<engine::GameObject> _fxEvolutionInstance;
    };

    using EvolutionCallback = std::function<void(Monster*)>;

    int monsterId = 0;  // species id; index of its template and suffix of its cry
    MonsterCustomization monsterCustomization;
    Evolution evolutions;
    int CaptureIndex = -1;  // Capture.Id of the slot it belongs to; -1 for wild, enemy, display monsters
    engine::Ref<LookAtConstraint> lookAtConstraint;
    std::vector<engine::Ref<engine::GameObject>> ultimateEquip;  // shown only while its slot is ultimate

    // --- name and looks ---
    // The slot's custom name when `id` names a slot that has one; otherwise the species name.
    std::string Name(int id) const;
    void ShowName(MonsterType type, int id);
    void ShowName(int id);
    void ShowName(const engine::Color& color);
    void HideName();
    // The label among the children (null when the model has none).
    MonsterName* GetMonsterName() const { return _monsterName.Get(); }
    MonsterType GetMonsterType() const;
    void SetHp(float value) { hp = value; }
    void HideHpBar();
    void SetIdle() override;
    void SetIdleExceptName();
    void SetUltimateEquip(bool equip);
    void SetLookAtSource(engine::GameObject* target);

    // --- fighting ---
    void Active() override;
    void Attack() override;
    void TakeDamage(float damage) override;
    void Die() override;
    void Victory() override;
    void SetSpeed(float speedMultiplier);

    // --- status effects (simple versions; nothing in play applies them) ---
    void Burn(float timing);
    void Frozen();
    void Heal();
    void Stun();
    void Rage();

    // --- capture ---
    void Captured();
    virtual bool CanBeCaptured() const;

    // Multiplies the template's stats by the capture slot's level, talent and ultimate state, with
    // the row of the monster table found for this model. Applied once per instance: a second call
    // would compound.
    void BoostStats(bool isUltimate, float hpMultiplier, float speedMultiplier, float attackMultiplier, float talent,
                    int level);
    // The same with the table row given (none: multiple 1, with the "Beyond Limit" log).
    void BoostStats(const MonsterDataContent* row, bool isUltimate, float hpMultiplier, float speedMultiplier,
                    float attackMultiplier, float talent, int level);

    // --- evolution (the evolution display drives these) ---
    // Two phases of 3.5 s whatever `evolutionTime` says. Evolve: the model shrinks to half its own
    // size (its base scale); at the end of the first phase it hides and the next form appears in
    // its place at half its own size, idle, of the same slot, and holds; at the end the slot takes
    // the next form (MenuAllCaptures.ChangeMonster), the codex hears of the old one, the callback
    // gets the new form and the old model is destroyed. Nothing happens, and nothing is called
    // back, without a next form. Ultimate: the same shrink, then the ultimate decorations appear
    // and the model holds; the callback gets the model itself.
    void Evolve(EvolutionCallback onEvolutionComplete, float evolutionTime);
    void Ultimate(EvolutionCallback onEvolutionComplete, float evolutionTime);
    bool CancelEvolution();

    const engine::Vector3& GetBaseScale() const { return _baseScale; }
    engine::Animator* GetAnimator() const { return _animator.Get(); }
    engine::Rigidbody* GetRigidbody() const { return _rb.Get(); }

    void OnAnimationEvent(std::string_view functionName, int intParameter) override;
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroyNotQuitting() override;

private:
    engine::GameObject* FindHpBarObject() const;
    engine::GameObject* CurrentMapObject() const;
    void SpawnEffect(const engine::GameObject* effect, const engine::Vector3& position) const;
    void PlayCry(float minPitch, float maxPitch);
    void PlaySound(std::string_view name, float pitch);
    void HitPunch();
    void Flash();
    void FinishDeath();
    void StartEvolutionEffect();
    // The name label and the slot buttons' bookkeeping (MenuAllCaptures).
    void ShowTypedLabel(MonsterType type, const std::string& name);
    void ShowLabel(const std::string& text, const engine::Color& outline);
    void ReportSlotDamage(float damage);
    void ReportKnockOut();
    void ReportEvolvedSlot(Monster& evolved);

    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Animator> _animator;
    engine::Vector3 _baseScale{1, 1, 1};
    engine::Ref<engine::BillboardRenderer> _disk;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    engine::Ref<MonsterName> _monsterName;
    std::vector<engine::Color> _flashBase;  // the renderers' own colours before the first flash
    engine::Tween _flash;
    bool _dying = false;
};
