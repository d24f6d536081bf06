/*
 * Runs the trainer's rounds as a loop gated by one flag. While _isActive is true, Update waits for
 * tMonstersTeam to empty; RoundTransition then drops the flag and leads through delayed callbacks
 * to NextRound, Throw, ThrowCube and SpawnMonster, and the first landing raises it again. The team
 * is also empty between rounds and while the first cubes fly, so raising the flag before a monster
 * is released would skip a round. After the last round the loop ends in Defeated, which leaves the
 * flag down.
 */
#include "game/monsters/EnemyTrainer.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/monsters/AnimatorEventLoader.h"
#include "game/monsters/Monster.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

// Where the trainer's animations make their sounds: the swing of the throw and the entrance poses.
constexpr float WooshTime = 0.35f;  // normalised time of the "Invoke" swing
// The clips bear the names of the StartAnim values; a new pose needs its clip listed here to get
// its sounds.
constexpr const char* EntranceClips[] = {"Cap", "Shy", "Laugh", "Cool"};

}  // namespace

int EnemyTrainer::LandingOffset(int index)
{
    int offset = 0;
    // Odd steps go left and even ones right, each a unit longer than the last: 0, then 0 - 1 = -1,
    // then -1 + 2 = 1, then 1 - 3 = -2.
    for (int i = 1; i <= index; ++i) offset += i % 2 == 0 ? i : -i;
    return offset;
}

void EnemyTrainer::Awake()
{
    NVBehaviour::Awake();
    _animator = GetGameObject()->GetComponentInChildren<engine::Animator>();
    engine::Animator* animator = _animator.Get();
    if (!animator || !animator->GetController()) return;
    AnimatorEventLoader* loader = AnimatorEventLoader::BuildBind(*animator, true);
    // The clip events test this Ref, so one that fires after the trainer is destroyed does
    // nothing.
    engine::Ref<EnemyTrainer> self = this;
    loader->AddEvent(loader->GetClip("Invoke"), WooshTime, [self] {
        if (self) self->PlayWooshSound();
    });
    for (const char* clip : EntranceClips)
        loader->AddEvent(loader->GetClip(clip), 0.0f, [self] {
            if (self) self->StartAnimationSound();
        });
}

void EnemyTrainer::RemapRefs(const engine::RefRemap& remap)
{
    remap(tMonstersTeam);
    remap(tHand);
    remap(pfCube);
    remap(fxSpawn);
    remap(_animator);
}

void EnemyTrainer::Update()
{
    // Children are counted, so a monster leaves the round by leaving this parent; tMonstersTeam
    // must be set for a round to end.
    if (_isActive && tMonstersTeam && tMonstersTeam->GetChildCount() == 0) RoundTransition();
}

void EnemyTrainer::Active()
{
    if (!_isActive) _isActive = true;
}

void EnemyTrainer::RoundTransition()
{
    // Dropped first, or Update would come back here on every frame of the delays that follow.
    _isActive = false;
    // _currentRound starts at -1: with two rounds, -1 and 0 go on to another round and 1 ends in
    // defeat. With no rounds the first call already does.
    if (_currentRound + 1 >= static_cast<int>(rounds.size())) {
        Defeated();
        return;
    }
    if (Game* g = game(); g && g->map) g->map->RetrieveAllMonsters();
    InvokeCallback(RetrieveDelay, [this] { NextRound(); });
}

void EnemyTrainer::NextRound()
{
    ++_currentRound;
    Reaction();
    // The callback reads _currentRound when the delay ends, not now, so the number must not move
    // in between; the lowered _isActive keeps Update from starting another transition meanwhile.
    InvokeCallback(THROW_DELAY, [this] {
        onNextRound.Invoke();
        Throw(rounds[static_cast<std::size_t>(_currentRound)].monstersTeam);
    });
}

void EnemyTrainer::Reaction()
{
    // When round 0 begins, the trainer has not lost anything yet.
    if (_currentRound <= 0) return;
    // With isMan set and a draw of 2, this plays ManDefeat2.
    PlaySound(fmt::format("{}{}", isMan ? "ManDefeat" : "WomanDefeat", GetRandom().Range(1, 4)));
    PlaySound("PublicEnjoyLittle");
    if (_animator) _animator->SetTrigger("Angry");
}

void EnemyTrainer::Throw(const std::vector<engine::Ref<const Monster>>& team)
{
    if (_animator) _animator->SetTrigger("Invoke");
    _roundVoicePlayed = false;
    engine::Scene* scene = GetScene();
    const engine::Transform& t = GetTransform();
    int thrown = 0;
    for (const engine::Ref<const Monster>& member : team) {
        // An empty entry takes no landing slot: for A, empty, B, A lands straight ahead and B 5
        // units to the left of it.
        if (!member) continue;
        const engine::Vector3 landing = t.GetPosition() + t.Forward() * ThrowDistance +
                                        t.Right() * (ThrowSpacing * static_cast<float>(LandingOffset(thrown)));
        ++thrown;
        // Without a cube or a hand there is no flight: the monster appears at its landing point
        // and the round is active right away.
        if (!pfCube || !tHand) {
            SpawnMonster(*member, landing);
            _isActive = true;
            continue;
        }
        engine::GameObject* cube = scene->Instantiate(*pfCube, tHand.Get());
        cube->GetTransform().SetLocalPosition({0, 0, 0});
        cube->SetActive(true);  // the template's look is kept inactive
        engine::Ref<engine::GameObject> held = cube;
        engine::Ref<const Monster> species = member;
        // The landing point was fixed at the throw, but the cube or the template may be gone after
        // the hold, so both are tested again.
        InvokeCallback(CubeHoldTime, [this, held, species, landing] {
            if (held && species) ThrowCube(*held, *species, landing);
        });
    }
    if (thrown == 0) {
        // Nothing to throw: the round is over as soon as it began.
        engine::log::Warn("{}: round {} has no monster to throw; it is skipped", GetGameObject()->GetName(),
                          _currentRound);
        _isActive = true;
    }
}

void EnemyTrainer::ThrowCube(engine::GameObject& cube, const Monster& monsterTemplate, const engine::Vector3& landing)
{
    // The cubes of a round are all held for the same time; the flag lets the first one speak for
    // the rest.
    if (!_roundVoicePlayed) {
        _roundVoicePlayed = true;
        PlaySound("Launch");
        PlaySound(fmt::format("{}{}", isMan ? "TrainerLaunchMan" : "TrainerLaunchWoman", GetRandom().Range(1, 3)));
    }
    // The cube leaves the hand before its tweens start, or the hand's movement would carry it off
    // its path.
    cube.SetParent(CurrentMapObject(), true);
    auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    engine::Ref<engine::GameObject> flying = &cube;
    engine::Ref<const Monster> species = &monsterTemplate;
    engine::Ref<EnemyTrainer> self = this;
    auto land = [self, flying, species] {
        EnemyTrainer* trainer = self.Get();
        engine::GameObject* object = flying.Get();
        if (!trainer || !object) return;
        // The monster joins the team in the same call that raises _isActive, so Update cannot find
        // the team empty in between. If the template is gone the flag still rises, and the round
        // can end.
        if (species) trainer->SpawnMonster(*species, object->GetTransform().GetPosition());
        trainer->_isActive = true;
        engine::Scene* scene = trainer->GetScene();
        // The spin and the scaling last as long as the jump and may not have finished yet, so they
        // are stopped before their object goes.
        if (auto* all = scene->GetContext().Get<engine::TweenManager>()) all->KillAll(*object);
        scene->Destroy(object);
    };
    // Without tweens the cube lands at once, so the round still gets under way.
    if (!tweens) {
        cube.GetTransform().SetPosition(landing);
        land();
        return;
    }
    engine::Transform& ct = cube.GetTransform();
    tweens->LocalRotate(ct, {720, 0, 0}, CubeFlightTime, engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear);
    tweens->Scale(ct, 3.0f, CubeFlightTime);
    // Only the jump calls land; the three tweens share one duration, so the two turns and the
    // growth end with it.
    tweens->Jump(ct, landing, CubeJumpHeight, 1, CubeFlightTime).SetEase(engine::Ease::InSine).OnComplete(land);
}

void EnemyTrainer::SpawnMonster(const Monster& monsterTemplate, const engine::Vector3& spawnPoint)
{
    engine::Scene* scene = GetScene();
    // This parent is what Update counts, so a monster placed under another one does not hold the
    // round open.
    engine::GameObject* parent = tMonstersTeam ? tMonstersTeam.Get() : GetGameObject();
    // Facing where the trainer faces: at the player.
    engine::GameObject* created =
        scene->Instantiate(*monsterTemplate.GetGameObject(), spawnPoint, GetTransform().GetRotation(), parent);
    if (Monster* monster = created->GetComponent<Monster>()) {
        // Set before Active, so the monster is already an enemy when it is activated.
        monster->isEnemy = true;
        const Game* g = game();
        if (g && g->state() == GameStates::Playing) monster->Active();
        monster->ShowName(-1);
    }
    PlaySound("CallMonster");
    if (const engine::GameObject* burst = fxSpawn.Get())
        scene->Destroy(scene->Instantiate(*burst, GetTransform().GetPosition(), engine::Quaternion(1, 0, 0, 0),
                                          CurrentMapObject()),
                       SpawnFxLifetime);
}

void EnemyTrainer::Defeated()
{
    if (_animator) _animator->SetTrigger("Defeated");
    PlaySound("PublicEnjoy");
    // Listeners hear of the defeat now, LeaveDelay before the trainer leaves the step.
    onDefeat.Invoke();
    InvokeCallback(LeaveDelay, [this] {
        if (engine::GameObject* map = CurrentMapObject()) GetGameObject()->SetParent(map, true);
    });
}

void EnemyTrainer::StartAnimation()
{
    if (!_animator) return;
    _animator->SetTrigger("Start");
    _animator->SetInteger("StartRandom", static_cast<int>(startAnimation));
}

void EnemyTrainer::PlayWooshSound()
{
    PlaySound("Woosh");
}

void EnemyTrainer::StartAnimationSound()
{
    PlaySound("Woosh");
    PlaySound(isMan ? "TrainerBattleMan" : "TrainerBattleWoman");
}

void EnemyTrainer::PlaySound(const std::string& name)
{
    if (platform::GameUtilityManager* utility = nvManager()) utility->PlaySound(name);
}

engine::GameObject* EnemyTrainer::CurrentMapObject() const
{
    const Game* g = game();
    // Null while there is no map; Defeated then leaves the trainer where it stands.
    return g && g->map ? g->map->GetGameObject() : nullptr;
}
