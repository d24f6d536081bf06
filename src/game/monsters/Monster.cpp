/*
 * Drives a monster's model from creation to death. Awake caches the child parts that later steps
 * animate, and combat, status effects and evolution then add sounds, effects and tweens around the
 * basic fight steps of AMonster. A hit enters at TakeDamage, which starts the visuals, runs the
 * base step and then tells the slot's panel. Tween callbacks hold Refs and test them, because the
 * monster may be destroyed before they run. The sequences share _baseScale, from which the punch
 * and the evolution sizes are measured, _dying, which marks a death under way, and CaptureIndex,
 * which ties the monster to its slot.
 */
#include "game/monsters/Monster.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterName.h"
#include "game/core/Game.h"
#include "game/rewards/MenuDrawing.h"
#include "game/core/Map.h"
#include "game/data/MonsterDataContent.h"
#include "game/monsters/AMonsterBehaviour.h"
#include "game/monsters/AgentController.h"
#include "game/monsters/HpBar.h"
#include "game/monsters/LegendaryMonster.h"
#include "game/monsters/LookAtConstraint.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Stadium.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

constexpr float HitEffectHeight = 1.5f;
constexpr float HitPunchScale = 1.1f;        // the scale is divided by this at the punch's depth
constexpr float HitPunchHalfTime = 0.25f;    // seconds down, and as many back
constexpr float DeathShrinkTime = 0.2f;
constexpr float ActiveCryDelay = 2.0f;
constexpr float EvolutionPhase = 3.5f;       // seconds, each of the two phases
constexpr float EvolutionScale = 0.5f;       // of the model's own size (its base scale)
constexpr float FlashTime = 0.18f;           // seconds of the hit flash
const engine::Color FlashTint{1.8f, 0.55f, 0.55f, 1.0f};  // multiplies the model's colours

// Null while the component has no scene or the context holds no manager, so callers need a
// fallback: Heal and Die go straight to their end result, the others skip the motion or the whole
// sequence.
engine::TweenManager* Tweens(const engine::Component& c)
{
    engine::Scene* scene = c.GetScene();
    return scene ? scene->GetContext().Get<engine::TweenManager>() : nullptr;
}

void TintParticles(engine::GameObject& effect, const engine::Color& color)
{
    for (engine::ParticleSystem* particles : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->startColor = color;
}

// The per-frame decay of Burn: hp / 1.005 at every frame in which game time advances.
engine::Routine BurnDecay(engine::Ref<Monster> monster, double seconds)
{
    double elapsed = 0;
    // The Ref is tested on every pass because the monster can be destroyed while the routine waits
    // for the next frame.
    while (monster && elapsed < seconds) {
        const float dt = monster->GetTime().GetDeltaTime();
        // Frames with no game time neither burn nor count, so a pause postpones the rest of the
        // burn instead of using it up.
        if (dt > 0) {
            // Writes hp directly, so no punch, flash or sound plays during the burn. The loss
            // compounds per frame: 100 hp is down to about 74 after 60 such frames.
            monster->hp /= 1.005f;
            elapsed += dt;
        }
        co_await engine::NextFrame{};
    }
    // The loop bypassed the damage step, so one hit of zero runs it against the lowered hp.
    if (monster) monster->TakeDamage(0);
}

}  // namespace

// --- creation ---

void Monster::Awake()
{
    AMonster::Awake();
    engine::GameObject* self = GetGameObject();
    // Must be read before any tween touches the scale, since the punch, the evolution and its
    // cancelling all compute from this value.
    _baseScale = GetTransform().GetLocalScale();
    _rb = GetComponent<engine::Rigidbody>();
    _animator = GetComponent<engine::Animator>();
    // A ring configured on the template wins over the search. The result is written back below, so
    // that Start, which reads only the configured field, also colours a ring that was found.
    _disk = monsterCustomization.disk ? monsterCustomization.disk.Get()
                                      : self->GetComponentInChildren<engine::BillboardRenderer>(true);
    if (!monsterCustomization.disk) monsterCustomization.disk = _disk;
    for (engine::MeshRenderer* renderer : self->GetComponentsInChildren<engine::MeshRenderer>(true))
        _renderers.emplace_back(renderer);
    _monsterName = self->GetComponentInChildren<MonsterName>(true);
    SetUltimateEquip(false);
}

// Passes on the Refs that point at parts of the model itself. A new Ref member of that kind needs
// a line here as well; the effect templates are left out because they do not belong to the model.
void Monster::RemapRefs(const engine::RefRemap& remap)
{
    AMonster::RemapRefs(remap);
    remap(monsterCustomization.disk);
    remap(lookAtConstraint);
    for (auto& equip : ultimateEquip) remap(equip);
    remap(_rb);
    remap(_animator);
    remap(_disk);
    for (auto& renderer : _renderers) remap(renderer);
    remap(_monsterName);
}

void Monster::Start()
{
    if (engine::BillboardRenderer* disk = monsterCustomization.disk.Get())
        disk->color = isEnemy ? engine::Color(1, 0, 0, 0.5f) : engine::Color(0, 1, 0, 0.5f);
    // With -1 there is no slot to ask, and the decorations stay hidden as Awake left them.
    if (CaptureIndex != -1) {
        if (CaptureManager* captures = captureManager(); captures && captures->IsUltimate(CaptureIndex))
            SetUltimateEquip(true);
    }
}

void Monster::OnDestroyNotQuitting()
{
    AMonster::OnDestroyNotQuitting();
    if (engine::TweenManager* tweens = Tweens(*this)) tweens->KillAll(*GetGameObject());
}

// --- name and looks ---

std::string Monster::Name(int id) const
{
    if (id != -1) {
        if (const CaptureManager* captures = captureManager()) {
            std::string custom = captures->CustomName(id);
            if (!custom.empty()) return custom;
        }
    }
    return monsterCustomization.name;
}

void Monster::ShowName(MonsterType type, int id)
{
    const std::string name = id == -1 ? monsterCustomization.name : Name(id);
    ShowTypedLabel(type, name);
}

void Monster::ShowName(int id)
{
    ShowName(GetMonsterType(), id);
}

void Monster::ShowName(const engine::Color& color)
{
    ShowLabel(monsterCustomization.name, color);
}

// The class decides first, so a legendary is legendary whatever its chain says. Of the others,
// those with a next form are normal and those without one, including the last form of a chain, are
// rare.
MonsterType Monster::GetMonsterType() const
{
    if (dynamic_cast<const LegendaryMonster*>(this)) return MonsterType::legendary;
    return evolutions.nextEvolution ? MonsterType::normal : MonsterType::rare;
}

engine::GameObject* Monster::FindHpBarObject() const
{
    HpBar* bar = GetGameObject()->GetComponentInChildren<HpBar>(true);
    return bar ? bar->GetGameObject() : nullptr;
}

void Monster::HideHpBar()
{
    if (engine::GameObject* bar = FindHpBarObject()) bar->SetActive(false);
}

void Monster::SetIdle()
{
    AMonster::SetIdle();
    HideHpBar();
}

// Unlike SetIdle, keeps the bar object active and hides only its first child, so whatever else
// hangs under the bar stays visible. This depends on the order of the bar's children in the model.
void Monster::SetIdleExceptName()
{
    AMonster::SetIdle();
    if (engine::GameObject* bar = FindHpBarObject(); bar && bar->GetChildCount() > 0) bar->GetChild(0)->SetActive(false);
}

void Monster::SetUltimateEquip(bool equip)
{
    for (const auto& object : ultimateEquip)
        if (object) object->SetActive(equip);
}

void Monster::SetLookAtSource(engine::GameObject* target)
{
    if (!lookAtConstraint) return;
    lookAtConstraint->SetSource(0, {target, 1.0f});
}

// --- fighting ---

void Monster::Active()
{
    AMonster::Active();
    InvokeCallback(ActiveCryDelay, [this] { PlayCry(1.0f, 1.3f); });
    if (Game* theGame = game(); theGame && theGame->map) theGame->map->RefreshAggros();
    if (_animator) _animator->SetBool("walk", true);
}

// Only starts the animation and the base step; the hit itself is triggered from OnAnimationEvent,
// when the clip reaches its "HitTarget" event.
void Monster::Attack()
{
    if (!isActive || hp <= 0) return;
    AMonster::Attack();
    if (_animator) _animator->SetTrigger("attack");
}

// The visuals start before the base step. If that step leads to Die, the tweens are already
// registered and Die's KillAll removes the punch before the death shrink begins. The slot is told
// last, with the same raw damage value, and a damage of 0 still plays the full reaction.
void Monster::TakeDamage(float damage)
{
    PlaySound("Punch" + std::to_string(GetRandom().Range(1, 4)), GetRandom().Range(0.8f, 1.2f));
    SpawnEffect(monsterCustomization.fxHit.Get(), GetTransform().GetPosition() + engine::Vector3(0, HitEffectHeight, 0));
    HitPunch();
    Flash();
    AMonster::TakeDamage(damage);
    ReportSlotDamage(damage);
}

// Both halves aim at sizes derived from _baseScale and not from the current scale, so hits in
// quick succession cannot make the model drift smaller. A base of 1.1 goes down to 1.0 in 0.25 s
// and back to 1.1 in another 0.25 s.
void Monster::HitPunch()
{
    engine::TweenManager* tweens = Tweens(*this);
    if (!tweens || _dying) return;
    engine::Transform& t = GetTransform();
    const engine::Vector3 base = _baseScale;
    engine::Ref<Monster> self = this;
    tweens->Scale(t, base / HitPunchScale, HitPunchHalfTime).OnComplete([tweens, self, base] {
        // _dying is checked again because death may have begun during the first half, and growing
        // back would fight the shrink.
        if (self && !self->_dying) tweens->Scale(self->GetTransform(), base, HitPunchHalfTime);
    });
}

// Tints the renderers at once and fades them back to their own colours. The tint is computed from
// the stored base each time: a red of 0.5 starts at 0.9, passes 0.7 at half strength and ends at
// 0.5 again.
void Monster::Flash()
{
    engine::TweenManager* tweens = Tweens(*this);
    if (!tweens) return;
    // Taken at the first flash and reused afterwards; reading the materials at each hit would
    // record a half-faded tint as the real colour. A missing renderer gets a white entry, so that
    // both lists keep the same indexes.
    if (_flashBase.size() != _renderers.size()) {
        _flashBase.clear();
        for (const auto& renderer : _renderers)
            _flashBase.push_back(renderer ? renderer->GetMaterial().color : engine::Color::White());
    }
    // The callback owns copies of both lists, so it needs nothing from the monster while it runs.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers = _renderers;
    std::vector<engine::Color> bases = _flashBase;
    auto apply = [renderers, bases](float amount) {
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            if (!renderers[i]) continue;
            const engine::Color& b = bases[i];
            const engine::Color tinted{b.r * FlashTint.r, b.g * FlashTint.g, b.b * FlashTint.b, b.a};
            renderers[i]->GetMaterial().color = engine::Color::Lerp(b, tinted, amount);
        }
    };
    // The previous fade has to stop first, or two tweens would write the same colours in turn.
    // Full tint is then applied directly, without waiting for the tween's first update.
    _flash.Kill();
    apply(1.0f);
    _flash = tweens->FloatTo(this, 1.0f, 0.0f, FlashTime, apply).SetEase(engine::Ease::OutQuad);
}

// Runs once per monster: _dying turns later calls away and is set before anything else, which also
// blocks new punches. The rest of the death waits for the shrink to end, or follows immediately
// when there is no tween manager.
void Monster::Die()
{
    if (_dying) return;
    _dying = true;
    HideName();
    if (_animator) _animator->Rebind();
    PlayCry(0.5f, 0.7f);
    if (agentController) agentController->Disable();
    engine::TweenManager* tweens = Tweens(*this);
    if (!tweens) {
        FinishDeath();
        return;
    }
    // Clears a running punch or evolution tween, which would otherwise compete with the shrink for
    // the same scale.
    tweens->KillAll(*GetGameObject());
    engine::Ref<Monster> self = this;
    tweens->Scale(GetTransform(), engine::Vector3(0, 0, 0), DeathShrinkTime).OnComplete([self] {
        if (self) self->FinishDeath();
    });
}

// The effect is spawned under the map and not under the monster, so it keeps its size and outlives
// the model. The call then goes to ADamageable's version directly, not to the one of AMonster.
void Monster::FinishDeath()
{
    SpawnEffect(monsterCustomization.fxDeath.Get(), GetTransform().GetPosition());
    if (!isEnemy) ReportKnockOut();
    ADamageable::Die();
}

void Monster::Victory()
{
    AMonster::Victory();
    InvokeCallback(GetRandom().Range(0.0f, 1.0f), [this] { PlayCry(1.4f, 1.8f); });
    if (_animator) _animator->SetBool("walk", false);
}

// Multiplies the current speed, so successive calls compound: a speed of 4 becomes 2 with 0.5, and
// 4 again with 2.
void Monster::SetSpeed(float speedMultiplier)
{
    if (agentController) agentController->SetSpeed(agentController->GetSpeed() * speedMultiplier, false, -1);
}

// --- status effects ---

void Monster::Burn(float timing)
{
    TakeDamage(0);
    // `timing` is a moment on the game clock, not a duration. At time 10, a timing of 13 gives 13
    // - 10 + 2 = 5 seconds of burning; a result of zero or less skips the decay and leaves only
    // the closing hit.
    const double seconds = static_cast<double>(timing) - GetTime().GetTime() + 2.0;
    if (engine::RoutineScheduler* routines = GetRoutines()) routines->Start(*this, BurnDecay(this, seconds));
}

// Costs a fifth of maxHp at once, then halves the speed for two seconds. The later factor of 2
// cancels the 0.5, so no earlier speed has to be remembered.
void Monster::Frozen()
{
    TakeDamage(maxHp * 0.2f);
    SetSpeed(0.5f);
    InvokeCallback(2.0f, [this] { SetSpeed(2.0f); });
}

void Monster::Heal()
{
    engine::TweenManager* tweens = Tweens(*this);
    // Both ends are fixed at the call: with maxHp 100 and hp 50 the value climbs from 50 to 80
    // over half a second.
    const float from = hp, to = hp + maxHp * 0.3f;
    if (!tweens) {
        hp = to;
        return;
    }
    engine::Ref<Monster> self = this;
    tweens->FloatTo(this, from, to, 0.5f, [self](float value) {
               if (self) self->hp = value;
           })
        .SetEase(engine::Ease::Linear);
}

void Monster::Stun()
{
    // Read before the zero is written, as the delayed callback restores this value.
    const float remembered = attackSpeed;
    attackSpeed = 0;
    if (agentController) agentController->SetSpeed(0, false, 2.0f);
    engine::Ref<engine::GameObject> effect;
    const ResourcesManager* resources = resourcesManager();
    if (const engine::GameObject* knock = resources ? resources->GetPrefab("FXKnock") : nullptr) {
        engine::GameObject* bar = FindHpBarObject();
        // Placed just under the hit point bar, or under the model's origin when it has none, and
        // parented to the monster so that it follows it. The callback holds it by Ref because it
        // may be gone before the two seconds are over.
        const engine::Vector3 at =
            (bar ? bar->GetTransform().GetPosition() : GetTransform().GetPosition()) - engine::Vector3(0, 0.3f, 0);
        effect = GetScene()->Instantiate(*knock, at, engine::math::FromEuler({-90, 0, 0}), GetGameObject());
    }
    InvokeCallback(2.0f, [this, remembered, effect] {
        attackSpeed = remembered;
        if (effect) GetScene()->Destroy(effect.Get());
    });
}

// The ring is required: without one nothing happens, not even the faster animation. Its alpha is
// kept, so only the hue changes.
void Monster::Rage()
{
    engine::BillboardRenderer* disk = _disk.Get();
    if (!disk) return;
    disk->color = engine::Color(1, 0, 0, disk->color.a);
    if (engine::TweenManager* tweens = Tweens(*this))
        tweens->Scale(disk->GetTransform(), engine::Vector3(0.5f), 0.5f).SetLoops(-1, engine::LoopType::Restart);
    if (_animator) _animator->SetSpeed(1.5f);
    const ResourcesManager* resources = resourcesManager();
    const engine::GameObject* rage = resources ? resources->rageEffect.Get() : nullptr;
    if (!rage) return;
    engine::GameObject* effect =
        GetScene()->Instantiate(*rage, GetTransform().GetPosition(), rage->GetTransform().GetRotation(), CurrentMapObject());
    // Created under the map with the template's rotation, then moved under the monster. The angles
    // are set again from a callback, after this method has finished, and through a Ref in case the
    // effect is destroyed first.
    effect->SetParent(GetGameObject(), true);
    engine::Ref<engine::GameObject> ref = effect;
    InvokeCallback(0.0f, [ref] {
        if (ref) ref->GetTransform().SetEulerAngles({-90, 0, 0});
    });
}

// --- capture ---

void Monster::Captured()
{
    GetScene()->Destroy(GetGameObject());
}

bool Monster::CanBeCaptured() const
{
    // Evolved forms are refused; only the first form of a chain can be caught.
    if (evolutions.previousEvolution) return false;
    // No capture in trainer battles.
    const Game* theGame = game();
    return !(theGame && dynamic_cast<const Stadium*>(theGame->map.Get()));
}

void Monster::BoostStats(bool isUltimate, float hpMultiplier, float speedMultiplier, float attackMultiplier,
                         float talent, int level)
{
    const ReadDataManager* table = ReadDataManager::Instance();
    const MonsterDataContent* row = table ? table->GetContent(*GetGameObject()) : nullptr;
    // Goes on without a row: the other overload then logs too and uses a multiple of 1.
    if (!row) engine::log::Error("MonsterDataContents not contains {}", GetGameObject()->GetName());
    BoostStats(row, isUltimate, hpMultiplier, speedMultiplier, attackMultiplier, talent, level);
}

void Monster::BoostStats(const MonsterDataContent* row, bool isUltimate, float hpMultiplier, float speedMultiplier,
                         float attackMultiplier, float talent, int level)
{
    const bool hasEnv = !evolutions.nextEvolution;
    // Stays at 1 without a row, so the stats still grow by the talent part.
    float multiple = 1.0f;
    if (row)
        multiple = row->GetUpgradeMultiple(hasEnv, isUltimate, level);
    else
        engine::log::Error("Beyond Limit");
    // Talent 0 gives 0.8 and talent 40 gives 1.0. The level's multiple is added to the talent
    // part, not multiplied by it: with talent 40, hpMultiplier 1.5 and multiple 2, 100 hp becomes
    // 100 * (1.0 * 1.5 + 2) = 350.
    const float talentFactor = talent * 0.005f + 0.8f;
    damages = damages * (talentFactor * attackMultiplier + multiple);
    hp = hp * (talentFactor * hpMultiplier + multiple);
    // Follows the hp line so that a boosted monster starts at full health.
    maxHp = hp;
    attackSpeedRatio = isUltimate ? 0.85f : 1.0f;
    rangeExtra = isUltimate ? 1.0f : 0.0f;
    // Speed is scaled only for monsters with a range of 3 or less, and by talent and
    // speedMultiplier alone; the level's multiple plays no part.
    if (range <= 3 && agentController)
        agentController->SetSpeed(talentFactor * (agentController->GetSpeed() * speedMultiplier), true, -1);
}

// --- evolution ---

void Monster::Evolve(EvolutionCallback onEvolutionComplete, float /*evolutionTime*/)
{
    const Monster* next = evolutions.nextEvolution.Get(GetScene());
    // No next form is a normal end of the chain and returns silently, while a link whose template
    // cannot be resolved is logged as an error.
    if (!evolutions.nextEvolution) return;
    if (!next) {
        engine::log::Error("{}: the next form (species {}) has no template", GetGameObject()->GetName(),
                           evolutions.nextEvolution.id);
        return;
    }
    engine::TweenManager* tweens = Tweens(*this);
    if (!tweens) return;
    engine::GameObject* parent = GetGameObject()->GetParent();
    StartEvolutionEffect();
    PlaySound("EvolutionMoment", 1.0f);
    engine::Ref<Monster> self = this;
    engine::Ref<const Monster> nextTemplate = next;
    tweens->Scale(GetTransform(), _baseScale * EvolutionScale, EvolutionPhase)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self, nextTemplate, parent = engine::Ref<engine::GameObject>(parent), tweens,
                     onEvolutionComplete] {
            if (!self || !nextTemplate) return;
            Monster& old = *self;
            // Hidden but not destroyed: the second phase still needs the old monster for its slot
            // index, its name, its game access and the effect instance.
            old.GetGameObject()->SetActive(false);
            old.PlaySound("ExplosionEvolution", 1.0f);
            // From here on CancelEvolution refuses, since the next form is about to exist.
            old.evolutions.isEvolutionComplete = true;
            engine::GameObject* created = old.GetScene()->Instantiate(*nextTemplate->GetGameObject(), parent.Get());
            engine::Ref<Monster> evolved = created->GetComponent<Monster>();
            if (!evolved) return;
            evolved->CaptureIndex = old.CaptureIndex;
            evolved->SetIdle();
            // Uses the new form's own base scale, as the two species may differ in size: a base of
            // 2 gives 1.
            const engine::Vector3 half = evolved->GetBaseScale() * EvolutionScale;
            created->GetTransform().SetLocalScale(half);
            // Start and target are equal, so this tween only serves as the timer of the second
            // phase.
            tweens->Scale(created->GetTransform(), half, EvolutionPhase)
                .SetEase(engine::Ease::InSine)
                .OnComplete([self, evolved, onEvolutionComplete] {
                    if (!self || !evolved) return;
                    // The slot is updated before the codex and the callback, so both run with the
                    // new form already in place. The old monster goes last because each step
                    // before it reads from it.
                    if (!evolved->isEnemy) self->ReportEvolvedSlot(*evolved);
                    // Both species: the old one may have left the collection, the new one is obtained.
                    if (const Game* theGame = self->game(); theGame && theGame->menuDrawing) {
                        theGame->menuDrawing->ChangeDrawingItemInfo(self->monsterCustomization.name);
                        if (!evolved->isEnemy) theGame->menuDrawing->ChangeDrawingItemInfo(evolved->monsterCustomization.name);
                    }
                    if (onEvolutionComplete) onEvolutionComplete(evolved.Get());
                    if (engine::GameObject* fx = self->evolutions.fxEvolutionInstance()) self->GetScene()->Destroy(fx);
                    self->GetScene()->Destroy(self->GetGameObject());
                });
        });
}

// Needs no next form, because the same monster remains: its decorations are switched on where
// Evolve would swap models. The second tween again targets the scale already reached and only
// measures time.
void Monster::Ultimate(EvolutionCallback onEvolutionComplete, float /*evolutionTime*/)
{
    engine::TweenManager* tweens = Tweens(*this);
    if (!tweens) return;
    StartEvolutionEffect();
    PlaySound("EvolutionMoment", 1.0f);
    engine::Ref<Monster> self = this;
    tweens->Scale(GetTransform(), _baseScale * EvolutionScale, EvolutionPhase)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self, tweens, onEvolutionComplete] {
            if (!self) return;
            self->PlaySound("ExplosionEvolution", 1.0f);
            self->evolutions.isEvolutionComplete = true;
            self->SetUltimateEquip(true);
            tweens->Scale(self->GetTransform(), self->_baseScale * EvolutionScale, EvolutionPhase)
                .SetEase(engine::Ease::InSine)
                .OnComplete([self, onEvolutionComplete] {
                    if (!self) return;
                    if (onEvolutionComplete) onEvolutionComplete(self.Get());
                    if (engine::GameObject* fx = self->evolutions.fxEvolutionInstance()) self->GetScene()->Destroy(fx);
                });
        });
}

// Works during the first phase only and returns false once it has finished. The shrink is killed
// before the way back starts, as both drive the same scale, and the effect is removed separately
// because it is not a child of the monster.
bool Monster::CancelEvolution()
{
    if (evolutions.isEvolutionComplete) return false;
    if (engine::TweenManager* tweens = Tweens(*this)) {
        tweens->KillAll(*GetGameObject());
        tweens->Scale(GetTransform(), _baseScale, 0.3f).SetEase(engine::Ease::OutBounce);
    }
    if (engine::GameObject* fx = evolutions.fxEvolutionInstance()) GetScene()->Destroy(fx);
    return true;
}

void Monster::StartEvolutionEffect()
{
    const engine::GameObject* effect = evolutions.fxEvolution.Get();
    if (!effect) return;
    // Parented beside the monster, not under it, so it neither shrinks with the model nor
    // disappears when Evolve hides it. The stored instance is what the later steps destroy.
    engine::GameObject* instance = GetScene()->Instantiate(*effect, GetGameObject()->GetParent());
    evolutions.fxEvolutionInstance(instance);
    TintParticles(*instance, monsterCustomization.uiColor);
}

// --- helpers ---

void Monster::OnAnimationEvent(std::string_view functionName, int /*intParameter*/)
{
    if (functionName == "HitTarget") HitTarget();
}

engine::GameObject* Monster::CurrentMapObject() const
{
    const Game* theGame = game();
    return theGame && theGame->map ? theGame->map->GetGameObject() : nullptr;
}

void Monster::SpawnEffect(const engine::GameObject* effect, const engine::Vector3& position) const
{
    if (!effect || !GetScene()) return;
    // Keeps the template's own rotation; without a current map the parent is null.
    GetScene()->Instantiate(*effect, position, effect->GetTransform().GetRotation(), CurrentMapObject());
}

// The cry is chosen by species id, so id 12 plays "Monster12". The callers' pitch ranges set the
// mood: low for death, high for victory.
void Monster::PlayCry(float minPitch, float maxPitch)
{
    PlaySound("Monster" + std::to_string(monsterId), GetRandom().Range(minPitch, maxPitch));
}

void Monster::PlaySound(std::string_view name, float pitch)
{
    if (platform::GameUtilityManager* nv = nvManager()) nv->PlaySound(name, 1.0f, pitch);
}

// --- the slot buttons' bookkeeping ---

namespace {

// Null without a game, or when the menu is absent or of another type; the reports below then do
// nothing.
MenuAllCaptures* CollectionPanel(const Game* theGame)
{
    return theGame ? dynamic_cast<MenuAllCaptures*>(theGame->menuAllCaptures.Get()) : nullptr;
}

}  // namespace

// Skips monsters without a slot (-1) and slots the manager no longer finds, so wild and enemy
// monsters pass through here without effect.
void Monster::ReportSlotDamage(float damage)
{
    const CaptureManager* captures = captureManager();
    MenuAllCaptures* panel = CollectionPanel(game());
    if (!captures || !panel || CaptureIndex == -1) return;
    if (std::shared_ptr<Capture> slot = captures->GetCapture(CaptureIndex)) panel->TakeDamage(slot, damage);
}

void Monster::ReportKnockOut()
{
    const CaptureManager* captures = captureManager();
    MenuAllCaptures* panel = CollectionPanel(game());
    if (!captures || !panel || CaptureIndex == -1) return;
    if (std::shared_ptr<Capture> slot = captures->GetCapture(CaptureIndex)) panel->KoMonster(slot);
}

void Monster::ReportEvolvedSlot(Monster& evolved)
{
    if (MenuAllCaptures* panel = CollectionPanel(game())) panel->ChangeMonster(CaptureIndex, &evolved);
}

// --- the name label ---

void Monster::ShowTypedLabel(MonsterType type, const std::string& name)
{
    const auto& names = MonsterName::MonsterTypeNames();
    const auto entry = names.find(type);
    if (entry == names.end()) {
        ShowLabel(name, engine::Color::White());  // `none`: the name alone
        return;
    }
    ShowLabel(entry->second.name + "·" + name, entry->second.color);
}

void Monster::ShowLabel(const std::string& text, const engine::Color& outline)
{
    if (MonsterName* label = _monsterName.Get()) label->ShowName(text, outline);
}

void Monster::HideName()
{
    if (MonsterName* label = _monsterName.Get()) label->GetGameObject()->SetActive(false);
}
