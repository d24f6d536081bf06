/*
 * Runs a timed monster hunt from spawning to verdict. Start fills the current step with random
 * species and gives each monster a roaming mind that asks this map for its next point. Entering
 * Playing starts the countdown, whose end calls OnTimeUp to settle the run by the player's
 * catches. The time bar and the game's state event both hold callbacks into this map, so
 * OnDestroyNotQuitting withdraws them.
 */
#include "game/monsters/Safari.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/core/MenuGame.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/core/TimeBar.h"
#include "game/monsters/AMonsterBehaviour.h"
#include "game/monsters/Monster.h"
#include "game/monsters/RoamingBehaviour.h"

namespace {
// The boost of a safari monster: sturdy (hp x 3 over the talent's share) and quick on its feet.
constexpr float SafariHp = 3;
constexpr float SafariSpeed = 3;
constexpr float SafariAttack = 1;
constexpr float SafariTalent = 100;
constexpr int SafariLevel = 1;
}  // namespace

void Safari::RemapRefs(const engine::RefRemap& remap)
{
    Map::RemapRefs(remap);
    remap(roamPoints);
}

engine::GameObject* Safari::GetRoamPoint() const
{
    const engine::GameObject* points = roamPoints.Get();
    if (!points || points->GetChildCount() == 0) return nullptr;
    const int count = static_cast<int>(points->GetChildCount());
    // With 5 children the draw gives an index from 0 to 4; the upper end is excluded.
    return points->GetChild(static_cast<std::size_t>(GetRandom().Range(0, count)));
}

void Safari::Start()
{
    Map::Start();
    // Spawning comes first so that the sweep over the steps' children also reaches the new
    // monsters.
    SpawnMonsters();
    if (steps)
        for (Monster* monster : steps->GetGameObject()->GetComponentsInChildren<Monster>()) MakeRoam(*monster);
    if (Game* g = game())
        _stateListener = g->onStateChange.AddListener(this, [this](GameStates state) { OnGameStateChange(state); });
}

void Safari::SpawnMonsters()
{
    // Empty references in monsterPool are dropped here, so the draw below cannot land on one.
    std::vector<const Monster*> pool;
    for (const auto& species : monsterPool)
        if (species) pool.push_back(species.Get());
    Step* step = steps ? steps->step() : nullptr;
    if (pool.empty() || !step) {
        engine::log::Error("Safari {}: no species to spawn or no step; the hunt is empty", mapName);
        return;
    }
    engine::Scene* scene = GetScene();
    for (int i = 0; i < SpawnCount; ++i) {
        const Monster* species = pool[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(pool.size())))];
        const engine::GameObject* point = GetRoamPoint();
        // Without a roam point the monster appears at the map's own position.
        const engine::Vector3 at = point ? point->GetTransform().GetPosition() : GetTransform().GetPosition();
        engine::GameObject* created = scene->Instantiate(*species->GetGameObject(), at,
                                                         species->GetTransform().GetRotation(), step->GetGameObject());
        if (Monster* monster = created->GetComponent<Monster>()) monster->ShowName(-1);
    }
}

void Safari::MakeRoam(Monster& monster)
{
    engine::Scene* scene = GetScene();
    // The old behaviour goes at once, so the monster does not have two minds giving it orders.
    if (AMonsterBehaviour* own = monster.aMonsterBehaviour.Get()) scene->DestroyImmediate(own);
    auto* roaming = monster.GetGameObject()->AddComponent<RoamingBehaviour>();
    // A Ref rather than a bare pointer: a monster that outlives the map gets no point instead of
    // reaching into a dead one.
    engine::Ref<Safari> self = this;
    roaming->getRoamPoint = [self]() -> engine::GameObject* { return self ? self->GetRoamPoint() : nullptr; };
    monster.aMonsterBehaviour = roaming;
    monster.BoostStats(false, SafariHp, SafariSpeed, SafariAttack, SafariTalent, SafariLevel);
    monster.isEnemy = true;
}

void Safari::OnGameStateChange(GameStates state)
{
    if (state != GameStates::Playing) return;
    const Game* g = game();
    if (const MenuGame* menu = g ? g->menuGame.Get() : nullptr; menu && menu->timeBanner)
        menu->timeBanner->Display(SAFARI_TIME, [this] { OnTimeUp(); });
    if (LevelNumController* label = LevelNumController::Instance()) label->Show(mapName);
}

void Safari::OnTimeUp()
{
    const Player* p = player();
    Steps* progress = steps.Get();
    if (!progress) return;
    // A missing player counts as no catch. One catch is enough to win, and only a win hides the
    // level label here.
    if (!p || p->CaptureNums <= 0) {
        progress->SafariLose();
        return;
    }
    progress->LevelWin();
    if (LevelNumController* label = LevelNumController::Instance()) label->Hide();
}

void Safari::OnDestroyNotQuitting()
{
    const Game* g = game();
    if (const MenuGame* menu = g ? g->menuGame.Get() : nullptr; menu && menu->timeBanner) {
        // Cancelled first, so that OnTimeUp is not called on a destroyed map.
        menu->timeBanner->Cancel();
        menu->timeBanner->Hide();
    }
    if (Game* owner = game()) owner->onStateChange.RemoveListener(_stateListener);
    Map::OnDestroyNotQuitting();
}
