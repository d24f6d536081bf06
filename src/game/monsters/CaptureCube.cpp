/*
 * Runs the two uses of a cube: releasing its monster by a throw and capturing another with a beam.
 * canInvoke separates them: SetMonsterToSpawn raises it for a filled cube, the first collision
 * lowers it and leads to SpawnMonster, and Capturing gathers no time while it is set. A throw that
 * releases nothing before its timer runs out ends in ComeBack, which returns the cube to the hand.
 * For the beam, StartCapture creates it, Update measures the contact time through Capturing, and
 * Decide picks the outcome and ends the beam.
 */
#include "game/monsters/CaptureCube.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/rewards/AchivementController.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/core/Character.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/Player.h"
#include "game/data/ResourcesManager.h"
#include "game/evolution/EvolutionManager.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/infra/CommonTools.h"
#include "game/monsters/CaptureLaser.h"
#include "game/monsters/ColorChanger.h"
#include "game/monsters/LegendaryMonster.h"
#include "game/monsters/Monster.h"
#include "game/rewards/MenuDrawing.h"
#include "platform/game_utility/GameUtilityManager.h"

// One event shared by all cubes. Capture raises it once the slot and the achievements are updated,
// possibly while the capture effect is still in flight.
engine::Event<Monster*> CaptureCube::CaptureInvoke;

namespace {

constexpr float SpawnFxLifetime = 3.0f;       // seconds before the release burst is destroyed
constexpr float ComeBackTime = 0.5f;          // seconds of the jump back into the hand
constexpr float CaptureFlyHeight = 3.0f;      // the capture effect's arc into the cube
constexpr float CaptureFlyTime = 1.0f;
constexpr float RecallFlyHeight = 2.0f;       // the recall effect's arc
constexpr float RecallFlyTime = 0.5f;
constexpr float BeamRaise = 0.2f;             // the beam starts this far up the cube's local up axis
constexpr double TouchSoundInterval = 3.0;    // seconds between two "LaserTouch..." sounds
constexpr float SuperBeamLength = 10.0f;      // local z scale of the super cube's beam

// May return null; the callers then go straight to the end state of the movement.
engine::TweenManager* Tweens(const engine::Component& c)
{
    return c.GetScene()->GetContext().Get<engine::TweenManager>();
}

void TintParticles(engine::GameObject& effect, const engine::Color& color)
{
    for (engine::ParticleSystem* particles : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->startColor = color;
}

}  // namespace

// Depends only on its arguments, so a given random sequence gives a repeatable result. A
// capturable monster ends in Success or FailMenu, never in Cross; an uncapturable one gives Cross
// for a normal cube, while a super cube still has a chance.
CaptureCube::CaptureOutcome CaptureCube::DecideCapture(bool capturable, bool isSuper, int savedLevel,
                                                       engine::Random& random)
{
    if (capturable) {
        // The tests short-circuit: a super cube, or any cube at saved level 1 or below, succeeds
        // without using up a random number. A normal cube at level 5 has to roll below
        // CaptureChance.
        if (isSuper || savedLevel <= 1 || random.Range(0, 100) < CaptureChance) return CaptureOutcome::Success;
        return CaptureOutcome::FailMenu;
    }
    if (!isSuper) return CaptureOutcome::Cross;
    return CommonTools::RandomProbability(SuperCaptureChance, random) ? CaptureOutcome::Success
                                                                       : CaptureOutcome::FailMenu;
}

// --- creation and looks ---

void CaptureCube::Awake()
{
    AThrowable::Awake();
    _animator = GetComponent<engine::Animator>();
    // The animator may sit on a child of the cube instead of on the cube itself.
    if (!_animator) _animator = GetGameObject()->GetComponentInChildren<engine::Animator>(true);
    RefreshCubeColor();
}

void CaptureCube::RemapRefs(const engine::RefRemap& remap)
{
    AThrowable::RemapRefs(remap);
    remap(topFaces);
    remap(bottomFaces);
    remap(_animator);
    remap(_captureLaser);
}

// Both timers hold a plain pointer to this cube, so they are stopped before it goes away.
void CaptureCube::OnDestroyNotQuitting()
{
    AThrowable::OnDestroyNotQuitting();
    StopRoutine(_comeBack);
    StopRoutine(_spawnMonster);
}

void CaptureCube::SetMonsterToSpawn(const Monster* monster, int id)
{
    pfMonsterToSpawn = monster;
    // Only a real species arms the cube. Passing null clears the species but leaves canInvoke as
    // it was.
    if (monster) canInvoke = true;
    // cubeId is what SpawnMonster reports to the map, while the slot itself is addressed by
    // _captureId.
    cubeId = id;
}

void CaptureCube::RefreshCubeColor()
{
    const Monster* species = pfMonsterToSpawn.Get();
    if (!species || !topFaces) return;
    if (ColorChanger* changer = GetComponent<ColorChanger>())
        changer->ChangeColorRecFrom(*topFaces, species->monsterCustomization.color, 0, -1);
    if (species->evolutions.previousEvolution) SetBottomMat(evolutionMat);
    // Comes after the evolution check so that a legendary species which also has a previous
    // evolution ends up with the legendary material, provided one is set.
    if (dynamic_cast<const LegendaryMonster*>(species)) SetBottomMat(legendaryMat);
}

void CaptureCube::SetBottomMat(const std::shared_ptr<engine::Material>& material)
{
    if (!bottomFaces || !material) return;
    for (engine::MeshRenderer* renderer : bottomFaces->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetSharedMaterial(material);
}

// --- throwing and releasing ---

void CaptureCube::_Launch()
{
    AThrowable::_Launch();
    PlaySound("Launch");
    Haptic(false);
    // Drops the timer of an earlier throw, which would otherwise pull the cube back too early in
    // this one.
    StopRoutine(_comeBack);
    _comeBack = InvokeCallback(ComeBackDelay, [this] { ComeBack(); });
}

void CaptureCube::OnCollisionEnter(const engine::Collision& /*collision*/)
{
    if (!canInvoke) return;
    // Lowered before the spawn delay starts, so that further bounces cannot start a second
    // release. A cube without a monster never gets this far and returns by its timer.
    canInvoke = false;
    // The cube lands where it first touches: at throwing speed it would otherwise tumble on for
    // metres before it opens. It may still fall and settle.
    if (_rigidbody && !_rigidbody->IsKinematic()) {
        // Sideways speed is dropped and only a downward part is kept: (6, 3, 2) becomes (0, 0, 0),
        // and (6, -4, 2) becomes (0, -4, 0).
        _rigidbody->SetVelocity({0, std::min(_rigidbody->GetVelocity().y, 0.0f), 0});
        _rigidbody->SetAngularVelocity({0, 0, 0});
    }
    // Without this the cube could jump back to the hand while it is waiting to open.
    StopRoutine(_comeBack);
    _spawnMonster = InvokeCallback(SpawnDelay, [this] { SpawnMonster(); });
}

engine::Quaternion CaptureCube::ReleaseRotation() const
{
    // A landed cube lies any way up; the monster stands upright, facing away from the trainer (the
    // way it was thrown), or with the cube's heading when there is no trainer to face away from.
    const engine::Vector3 position = GetTransform().GetPosition();
    const Player* thePlayer = player();
    engine::Vector3 away = thePlayer ? position - thePlayer->GetTransform().GetPosition() : GetTransform().Forward();
    // Flattened so that a height difference does not tilt the monster: trainer at (0, 0, 0) and
    // cube at (3, 1, 4) give the direction (3, 0, 4).
    away.y = 0;
    // Below a length of 0.001 there is no usable direction to look along, so the monster gets no
    // rotation.
    if (glm::dot(away, away) < 1e-6f) return engine::Quaternion(1, 0, 0, 0);
    return engine::math::LookRotation(away);
}

// Replaces the cube by its monster. The order matters: the monster is created, tied to its slot,
// boosted and announced to the map, then activated and given its remembered hit points, and the
// cube goes last.
void CaptureCube::SpawnMonster()
{
    const Monster* species = pfMonsterToSpawn.Get();
    if (!species) return;
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    if (_animator) _animator->SetTrigger("open");
    PlaySound("CallMonster");

    engine::Scene* scene = GetScene();
    Game* theGame = game();
    Map* map = theGame ? theGame->map.Get() : nullptr;
    engine::GameObject* mapObject = CurrentMapObject();
    const engine::Transform& t = GetTransform();
    const engine::Vector3 position = t.GetPosition();
    // The holder sits under the current map at the landing point, and the monster is created as
    // its child.
    engine::GameObject* holder = scene->CreateGameObject("Monster", mapObject);
    holder->GetTransform().SetPosition(position);
    engine::GameObject* created = scene->Instantiate(*species->GetGameObject(), position, ReleaseRotation(), holder);
    Monster* monster = created->GetComponent<Monster>();
    if (!monster) {
        engine::log::Error("{}: the released template carries no Monster", species->GetGameObject()->GetName());
        scene->Destroy(GetGameObject());
        return;
    }
    // A cube handed out for no slot (-1) releases a monster that no slot owns.
    CaptureManager* captures = captureManager();
    if (captures && !captures->GetCapture(_captureId)) captures = nullptr;
    monster->CaptureIndex = _captureId;
    // Ties the slot to the live monster; RetrieveMonster undoes this by passing null for the same
    // slot.
    if (captures) captures->InitialMonster(_captureId, monster);
    // Only a monster on the player's side is boosted and counted as an ally by the map, and the
    // boost also needs an owning slot.
    if (!monster->isEnemy) {
        if (captures)
            monster->BoostStats(captures->IsUltimate(_captureId), 1.5f, 3.0f, 1.0f,
                                static_cast<float>(captures->GetTalent(_captureId)), captures->GetLevel(_captureId));
        if (map) map->AddAllyMonsterAt(cubeId);
    }
    if (const engine::GameObject* burst = fxSpawn.Get())
        scene->Destroy(scene->Instantiate(*burst, position, engine::Quaternion(1, 0, 0, 0), mapObject), SpawnFxLifetime);
    // Only the throw this cube belongs to ends here; a hand already taking another item keeps on.
    if (Player* thePlayer = player(); thePlayer && thePlayer->state == Player::States::ThrowItem)
        thePlayer->state = Player::States::Throw;
    monster->Active();
    // Follows BoostStats and Active so that the panel is given maxHp as those calls leave it.
    RestoreRememberedHp(*monster);
    monster->ShowName(_captureId);
    // _captureId is still read after this, so the object has to stay in place until the method
    // returns.
    scene->Destroy(GetGameObject());
    if (captures) captures->ConsumeHungerValue(_captureId, 1);
}

// Brings back a cube that released nothing. Without a player, character or hand anchor it stays
// where it lies.
void CaptureCube::ComeBack()
{
    Player* thePlayer = player();
    Character* character = thePlayer ? thePlayer->character.Get() : nullptr;
    engine::GameObject* anchor = character ? character->captureCubePos.Get() : nullptr;
    if (!anchor) return;
    // Kinematic at once (not only when the jump lands) so that gravity does not fight the jump.
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    // The monster is still inside and canInvoke still set, so a touch on the way back would
    // release it.
    if (_collider) _collider->SetEnabled(false);
    engine::Transform& t = GetTransform();
    // A longer way gives a higher arc: 20 units from the character make a jump of height 2.
    const float height = glm::distance(t.GetPosition(), character->GetTransform().GetPosition()) / 10.0f;
    // Parented before the jump, so that the local target (0, 0, 0) is the anchor and the cube
    // follows a hand that moves meanwhile.
    GetGameObject()->SetParent(anchor, true);
    engine::TweenManager* tweens = Tweens(*this);
    // The jump can outlast the cube, so the callback holds a checked reference instead of a plain
    // pointer.
    engine::Ref<CaptureCube> self = this;
    auto land = [self] {
        if (!self) return;
        if (self->_rigidbody) self->_rigidbody->SetIsKinematic(true);
        Player* owner = self->player();
        Character* hand = owner ? owner->character.Get() : nullptr;
        if (!hand) return;
        // The hand took another item while the cube was away (the recall of a step, say): the cube
        // is put away. Its monster was never released, so the slot keeps it and no hunger is spent.
        if (!hand->IsHandEmpty()) {
            self->GetScene()->Destroy(self->GetGameObject());
            return;
        }
        owner->state = Player::States::Throw;
        hand->throwable = self.Get();
    };
    // Without tweens the final pose is set at once and the same landing step runs.
    if (!tweens) {
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        land();
        return;
    }
    tweens->LocalJump(t, {0, 0, 0}, height, 1, ComeBackTime).OnComplete(land);
    tweens->Scale(t, engine::Vector3(1, 1, 1), ComeBackTime);
    tweens->LocalRotate(t, engine::Vector3(0, 0, 0), ComeBackTime);
}

// --- the beam ---

void CaptureCube::StartCapture()
{
    // Removes a beam that is still up, which keeps one beam per cube and starts the contact time
    // at zero.
    if (_captureLaser) EndCapture();
    PlaySound("LaserSummon");
    Haptic(true);
    const engine::GameObject* beam = fxLaserCapture.Get();
    if (!beam) return;
    const engine::Transform& t = GetTransform();
    // The quarter turn lays the beam's forward axis along the cube's up axis, the direction in
    // which Capturing casts its ray.
    const engine::Quaternion rotation = t.GetRotation() * engine::math::FromEuler({-90, 0, 0});
    engine::GameObject* laser =
        GetScene()->Instantiate(*beam, t.GetPosition() + t.Up() * BeamRaise, rotation, GetGameObject());
    _captureLaser = laser;
    // The look follows the object's name, while Decide asks the slot whether the cube is super.
    // Renaming the template changes only the colour and length.
    if (GetGameObject()->GetName().find("Super") != std::string::npos) {
        ChangeLaserColor(SUPER_LASER);
        engine::Vector3 scale = laser->GetTransform().GetLocalScale();
        scale.z = SuperBeamLength;
        laser->GetTransform().SetLocalScale(scale);
    }
}

// Works on the live beam only, so a colour set before StartCapture is lost.
void CaptureCube::ChangeLaserColor(const engine::Color& color)
{
    engine::GameObject* laser = _captureLaser.Get();
    if (!laser) return;
    TintParticles(*laser, color);
    if (CaptureLaser* look = laser->GetComponent<CaptureLaser>()) look->SetColor(color);
}

// Also works when no beam is up. Clearing the time matters because Capturing reads zero as the
// start of a new touch.
void CaptureCube::EndCapture()
{
    _captureProgression = 0;
    if (engine::GameObject* laser = _captureLaser.Get()) GetScene()->Destroy(laser);
    _captureLaser.Reset();
}

void CaptureCube::Update()
{
    if (_captureLaser) Capturing();
}

// Casts one ray per frame and adds up the time it rests on an enemy. Hitting nothing, or something
// that is no monster, resets the time; an ally pauses it; an enemy adds the frame's duration until
// CAPTURE_TIME is reached.
void CaptureCube::Capturing()
{
    engine::GameObject* laser = _captureLaser.Get();
    engine::PhysicsWorld* physics = GetScene()->GetContext().Get<engine::PhysicsWorld>();
    if (!laser || !physics) return;
    CaptureLaser* look = laser->GetComponent<CaptureLaser>();
    const engine::Transform& beam = laser->GetTransform();
    // The ray starts one unit ahead of the beam's own position. That unit is added back for the
    // visible length, so a hit at distance 4 draws a beam of length 5.
    const engine::Vector3 origin = beam.GetPosition() + beam.Forward();
    const auto hit = physics->Raycast(origin, GetTransform().Up());
    if (!hit) {
        PlaySound("LaserTouchWall", TouchSoundInterval);
        _captureProgression = 0;
        if (look) look->SetLength(look->maxLength);
        return;
    }
    if (look) look->SetLength(hit->distance + 1.0f);
    Monster* monster = nullptr;
    // Colliders without a rigidbody count as no monster. The search goes up through the parents
    // because the body that was hit may sit below the Monster component.
    if (hit->rigidbody) monster = hit->rigidbody->GetGameObject()->GetComponentInParent<Monster>();
    if (const Game* owner = game(); owner && owner->evolutionManager && owner->evolutionManager->IsPlaying())
        Haptic(true);  // the beam of the upgrade's trainer on the stage
    // A cube that still holds a monster to release cannot capture another, whatever its beam hits.
    if (!monster || canInvoke) {
        _captureProgression = 0;
        return;
    }
    if (!monster->isEnemy) return;  // resting on an ally keeps the time gathered
    // Zero marks the first frame of a touch, so the sound is not asked for again while the beam
    // stays on the enemy.
    if (_captureProgression == 0) PlaySound("LaserTouchMonster", TouchSoundInterval);
    Haptic(true);
    _captureProgression += GetTime().GetDeltaTime();
    if (_captureProgression < CAPTURE_TIME) return;
    // Decide ends the beam, so a single beam leads to one decision at most.
    Decide(*monster, hit->point);
}

// Turns a completed contact into a result. Success and Cross act at once; FailMenu leaves the
// choice to the dialog, whose callback may come much later.
void CaptureCube::Decide(Monster& monster, const engine::Vector3& hitPoint)
{
    CaptureManager* captures = captureManager();
    const DataManager* data = dataManager();
    // The slot is looked up first because _captureId may name none; such a cube counts as a normal
    // one.
    const bool isSuper = captures && captures->GetCapture(_captureId) && captures->IsSuperCapture(_captureId);
    const int level = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
    const CaptureOutcome outcome = DecideCapture(monster.CanBeCaptured(), isSuper, level, GetRandom());
    // The monster may be gone by the time the dialog closes. The references then yield null, and
    // Capture and CantCapture both return without doing anything.
    engine::Ref<Monster> target = &monster;
    engine::Ref<engine::GameObject> origin = monster.GetGameObject();
    switch (outcome) {
    case CaptureOutcome::Success: Capture(&monster); break;
    case CaptureOutcome::Cross: CantCapture(hitPoint, origin.Get()); break;
    case CaptureOutcome::FailMenu: {
        engine::Ref<CaptureCube> self = this;
        // forced true captures the monster despite the failed roll; false shows the cross.
        auto onClose = [self, target, origin, hitPoint](bool forced) {
            if (!self) return;
            if (forced)
                self->Capture(target.Get());
            else
                self->CantCapture(hitPoint, origin.Get());
        };
        // Without the dialog the capture counts as declined: the cross shows.
        if (Game* g = game(); g && g->menuFailCapture)
            g->menuFailCapture->Show(_captureId, monster.monsterCustomization.name, onClose);
        else
            onClose(false);
        break;
    }
    }
    // The beam ends for every outcome, even with the dialog still open, since the callback needs
    // only the values it captured.
    EndCapture();
    if (Player* thePlayer = player()) thePlayer->EndCapture();
}

// --- capture and recall ---

void CaptureCube::Capture(Monster* monster)
{
    if (!monster) return;
    engine::Scene* scene = GetScene();
    Player* thePlayer = player();
    if (thePlayer) {
        // The hand stays empty until the effect arrives, when the landing step puts the cube back.
        if (Character* hand = thePlayer->character.Get()) hand->throwable.Reset();
        thePlayer->state = Player::States::ChangingItem;
    }
    PlaySound("ComeBack");
    engine::GameObject* effect = nullptr;
    if (const engine::GameObject* fx = fxCapture.Get()) {
        effect = scene->Instantiate(*fx, monster->GetTransform().GetPosition(), fx->GetTransform().GetRotation(),
                                    CurrentMapObject());
        TintParticles(*effect, monster->monsterCustomization.uiColor);
    }
    const std::string name = monster->monsterCustomization.name;
    // The monster object must outlive this call: its id is read below, and it is passed on to the
    // slot and to the listeners.
    monster->Captured();
    const ResourcesManager* resources = resourcesManager();
    // Stores the species template found by id, not the live monster, and thereby arms the cube for
    // its next throw.
    SetMonsterToSpawn(resources ? resources->GetMonster(monster->monsterId) : nullptr, _captureId);
    CaptureManager* captures = captureManager();
    // Fills the slot before it is fetched for the homeland menu, so the menu is handed the updated
    // slot.
    if (captures) captures->ContainMonster(_captureId, monster);
    if (Game* g = game(); g && g->menuHomeLand && captures)
        if (std::shared_ptr<::Capture> slot = captures->GetCapture(_captureId))
            g->menuHomeLand->ChangeCaptureMonster(slot, true);
    if (AchivementController* achievements = AchivementController::Instance()) {
        achievements->FinishFirstMonster(name);
        achievements->FinishDifMonsters();
    }
    monster->CaptureIndex = _captureId;
    if (Game* theGame = game(); theGame && theGame->menuDrawing) theGame->menuDrawing->ChangeDrawingItemInfo(name);

    engine::Ref<CaptureCube> self = this;
    auto land = [self, effect = engine::Ref<engine::GameObject>(effect)] {
        // The effect belongs to the map, so it is removed even if the cube has disappeared
        // meanwhile.
        if (effect) effect->GetScene()->Destroy(effect.Get());
        if (!self) return;
        if (Player* owner = self->player())
            if (Character* hand = owner->character.Get()) hand->throwable = self.Get();
        self->PlaySound("Gotcha !");
        self->RefreshCubeColor();
    };
    engine::TweenManager* tweens = Tweens(*this);
    // If the effect or the tween manager is missing, landing happens at once, and it also removes
    // an effect that could not fly.
    if (effect && tweens)
        tweens->Jump(effect->GetTransform(), GetTransform().GetPosition(), CaptureFlyHeight, 1, CaptureFlyTime)
            .OnComplete(land);
    else
        land();
    if (thePlayer) ++thePlayer->CaptureNums;
    CaptureInvoke.Invoke(monster);
    AnnounceCapture();
}

// The cross becomes a child of the monster and so moves along with it.
void CaptureCube::CantCapture(const engine::Vector3& hitPoint, engine::GameObject* origin)
{
    const engine::GameObject* cross = pfCross.Get();
    if (!cross || !origin) return;
    const engine::Transform& o = origin->GetTransform();
    const engine::Vector3 back = o.GetRotation() * o.Forward();
    GetScene()->Instantiate(*cross, hitPoint - back, engine::Quaternion(1, 0, 0, 0), origin);
}

bool CaptureCube::CanCapture(const Monster* monster) const
{
    return monster && monster->CanBeCaptured();
}

// Calls a released monster back into the cube. The cube is armed with the species again, the slot
// lets go of the live monster, and the map is told by id. The method itself does not destroy the
// monster.
void CaptureCube::RetrieveMonster(Monster* monster, int id)
{
    if (!monster) return;
    engine::Scene* scene = GetScene();
    PlaySound("ComeBack");
    engine::GameObject* effect = nullptr;
    if (const engine::GameObject* fx = fxCapture.Get()) {
        // Unlike in Capture, the effect hangs under the cube and disappears with it, which is why
        // the callback below checks its reference.
        effect = scene->Instantiate(*fx, monster->GetTransform().GetPosition(), fx->GetTransform().GetRotation(),
                                    GetGameObject());
        TintParticles(*effect, monster->monsterCustomization.uiColor);
    }
    const ResourcesManager* resources = resourcesManager();
    SetMonsterToSpawn(resources ? resources->GetMonster(monster->monsterId) : nullptr, id);
    if (effect) {
        engine::Ref<engine::GameObject> ref = effect;
        if (engine::TweenManager* tweens = Tweens(*this))
            tweens->Jump(effect->GetTransform(), GetTransform().GetPosition(), RecallFlyHeight, 1, RecallFlyTime)
                .OnComplete([ref] {
                    if (ref) ref->GetScene()->Destroy(ref.Get());
                });
        else
            scene->Destroy(effect);
    }
    if (CaptureManager* captures = captureManager()) captures->InitialMonster(id, nullptr);
    if (Game* theGame = game(); theGame && theGame->map) theGame->map->RetrieveMonster(id);
}

// --- feedback ---

void CaptureCube::PlaySound(const char* name, double minInterval, float pitch)
{
    // The manager takes pitch before the interval, the reverse of this method's own order.
    if (platform::GameUtilityManager* nv = nvManager()) nv->PlaySound(name, 1.0f, pitch, minInterval);
}

void CaptureCube::Haptic(bool heavy)
{
    if (platform::GameUtilityManager* nv = nvManager())
        nv->Vibrate(heavy ? platform::HapticType::Heavy : platform::HapticType::Light);
}

// --- the slot bar ---

void CaptureCube::RestoreRememberedHp(Monster& monster)
{
    const Game* theGame = game();
    CaptureManager* captures = captureManager();
    auto* panel = theGame ? dynamic_cast<MenuAllCaptures*>(theGame->menuAllCaptures.Get()) : nullptr;
    if (!panel || !captures) return;
    std::shared_ptr<::Capture> slot = captures->GetCapture(_captureId);
    BtCaptureCube* button = panel->GetBtCaptureCube(_captureId);
    if (!slot || !button) return;
    // Runs before CurMonsterHp is read, so that a value it sets up for this slot is the one used.
    panel->InitHp(slot, monster.maxHp);
    monster.SetHp(button->CurMonsterHp);
}

// Last step of Capture, so handlers that look at the slot find it already filled.
void CaptureCube::AnnounceCapture()
{
    BEmptyCaptureCube::SelectHandler.Invoke(false, std::nullopt);
}
