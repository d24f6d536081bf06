/*
 * Runs a level map's bookkeeping of released allies and answers who is on the field. Two lists
 * drive it: myCaptures holds the allies that are out now, and myTempCaptures every capture
 * released since the map began, so that their cube buttons can be reset at the end. Enemies are
 * not stored but collected from the current step on each query, while an ally's monster is looked
 * up through the CaptureManager by capture id. Awake prepares the player and an empty team,
 * releases and recalls edit the lists, and OnDestroy gives the buttons back.
 */
#include "game/core/Map.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/monsters/AMonsterBehaviour.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"

namespace {
// Measured between the object's world position and the point.
float Distance(const engine::GameObject& object, const engine::Vector3& position)
{
    return glm::distance(object.GetTransform().GetPosition(), position);
}
}  // namespace

void Map::Awake()
{
    NVBehaviour::Awake();
    ResetAllyTeam();
    const engine::GameObject* self = GetGameObject();
    // A map without children gets null steps; GetStepMonsters then returns an empty list, and the
    // queries built on it find no enemy.
    steps = self->GetChildCount() > 0 ? self->GetChild(0)->GetComponent<Steps>() : nullptr;
    Player* p = player();
    if (!p) return;
    p->Reset();
    // Stopped before the position is set, because a tween still moving the player would carry it
    // away from the origin again.
    if (auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>()) tweens->KillAll(*p->GetGameObject());
    p->GetTransform().SetPosition({0, 0, 0});
    // Read after Reset, which gives the player a new character; a pointer taken earlier could be
    // the old one.
    if (Character* c = p->character.Get()) {
        c->GetTransform().SetPosition({0, 0, 0});
        c->GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    }
}

void Map::Start()
{
    // Drops allies added between Awake and Start. Only myCaptures is emptied, so such a capture
    // would still have its cube button reset.
    ResetAllyTeam();
}

void Map::OnDestroy()
{
    NVBehaviour::OnDestroy();
    ResetAllSpawnCube();  // also while quitting
}

void Map::RemapRefs(const engine::RefRemap& remap)
{
    remap(steps);
}

namespace {

// The active monsters at or below `object`, in hierarchy order. A monster holds no other monster,
// so its own parts (dozens of objects each) are not searched: every monster of a step asks for its
// foes, and that search must not grow with the parts of all the others.
void CollectMonsters(const engine::GameObject& object, std::vector<Monster*>& out)
{
    // An inactive object hides its whole subtree, so monsters that are switched off are not
    // counted as foes.
    if (!object.IsActiveInHierarchy()) return;
    if (Monster* monster = object.GetComponent<Monster>()) {
        out.push_back(monster);
        return;
    }
    for (const auto& child : object.GetChildren()) CollectMonsters(*child, out);
}

}  // namespace

std::vector<Monster*> Map::GetStepMonsters() const
{
    // The list is rebuilt on every call and holds raw pointers: use it at once and do not keep it
    // across frames.
    const Step* current = steps ? steps->step() : nullptr;
    if (!current) return {};
    std::vector<Monster*> monsters;
    CollectMonsters(*current->GetGameObject(), monsters);
    return monsters;
}

bool Map::IsAnyMonsterCapturable() const
{
    const std::vector<Monster*> monsters = GetStepMonsters();
    return std::any_of(monsters.begin(), monsters.end(), [](const Monster* m) { return m->CanBeCaptured(); });
}

// An id without a capture, or a missing manager, changes nothing.
void Map::AddAllyMonsterAt(int captureId)
{
    CaptureManager* captures = captureManager();
    std::shared_ptr<Capture> capture = captures ? captures->GetCapture(captureId) : nullptr;
    if (!capture) return;
    // Each list is checked on its own. A capture that was recalled and is released again has left
    // myCaptures but is still in myTempCaptures, so it is added to the first list only.
    for (auto* list : {&myCaptures, &myTempCaptures})
        if (std::find(list->begin(), list->end(), capture) == list->end()) list->push_back(capture);
}

// Counts active objects, not living monsters: a knocked-out ally that is still shrinking counts
// until its object is switched off.
int Map::NbAlliesRemaining() const
{
    const CaptureManager* captures = captureManager();
    if (!captures) return 0;
    return static_cast<int>(std::count_if(myCaptures.begin(), myCaptures.end(), [&](const auto& capture) {
        const Monster* monster = captures->GetInitialMonster(capture->Id);
        return monster && monster->GetGameObject()->IsActiveInHierarchy();
    }));
}

// Looks for the same Capture object, not for an equal id, and needs a monster instance but not an
// active one.
bool Map::IsMonsterOnMap(const std::shared_ptr<Capture>& capture) const
{
    const CaptureManager* captures = captureManager();
    return capture && captures && std::find(myCaptures.begin(), myCaptures.end(), capture) != myCaptures.end() &&
           captures->GetInitialMonster(capture->Id);
}

void Map::RetrieveMonster(int id)
{
    // The entry in myTempCaptures stays, so the cube button is still reset when the map goes.
    std::erase_if(myCaptures, [id](const auto& capture) { return capture->Id == id; });
}

void Map::RetrieveAllMonsters()
{
    if (NbAlliesRemaining() == 0) return;
    Player* p = player();
    Character* character = p ? p->character.Get() : nullptr;
    if (!character || !character->pfCaptureCube) return;
    // The map may be gone when the callback runs, so it holds a Ref and gives up if that has
    // become null.
    engine::Ref<Map> self(this);
    character->ChangeItem(*character->pfCaptureCube, -1, [self](AThrowable* item) {
        Map* map = self.Get();
        auto* cube = dynamic_cast<CaptureCube*>(item);
        CaptureManager* captures = map ? map->captureManager() : nullptr;
        if (!map || !cube || !captures) return;
        // Every living ally comes back (each recall drops its entry). A knocked-out ally only loses
        // its entry: one still shrinking finishes its death, which reports the knock-out.
        const std::vector<std::shared_ptr<Capture>> allies = map->myCaptures;
        // Walks the copy: a recall erases from myCaptures, which would invalidate an iterator over
        // that list.
        for (const auto& ally : allies) {
            Monster* monster = captures->GetInitialMonster(ally->Id);
            if (monster && monster->isAlive()) cube->RetrieveMonster(monster, ally->Id);
        }
        map->myCaptures.clear();
        // The bar chooses its slot only after the ally list has been emptied.
        if (Player* owner = map->player(); owner && owner->monsterInventory)
            owner->monsterInventory->SelectFirstButtonAvailable();
    });
}

void Map::RefreshAggros()
{
    const CaptureManager* captures = captureManager();
    // Both sides are gathered before the first Aggro call, so the set of monsters asked is fixed
    // whatever the calls change.
    std::vector<Monster*> monsters = GetStepMonsters();
    if (captures)
        for (const auto& capture : myCaptures)
            if (Monster* ally = captures->GetInitialMonster(capture->Id)) monsters.push_back(ally);
    for (Monster* monster : monsters)
        if (AMonsterBehaviour* behaviour = monster->aMonsterBehaviour.Get()) behaviour->Aggro();
}

Monster* Map::GetFirstMonster() const
{
    const CaptureManager* captures = captureManager();
    if (!captures) return nullptr;
    for (const auto& capture : myCaptures)
        if (Monster* monster = captures->GetInitialMonster(capture->Id); monster && monster->isAlive()) return monster;
    return nullptr;
}

engine::GameObject* Map::GetClosestAllyMonster(const engine::Vector3& position) const
{
    if (NbAlliesRemaining() == 0) return nullptr;
    // Needed besides the count above: an ally can be active yet knocked out, and then no living
    // first monster exists.
    Monster* first = GetFirstMonster();
    if (!first) return nullptr;
    // Every ally is measured against the first monster, not against the best so far.
    const float firstDistance = Distance(*first->GetGameObject(), position);
    engine::GameObject* choice = first->GetGameObject();
    const CaptureManager* captures = captureManager();
    for (const auto& capture : myCaptures) {
        const Monster* monster = captures->GetInitialMonster(capture->Id);
        if (monster && Distance(*monster->GetGameObject(), position) < firstDistance) choice = monster->GetGameObject();
    }
    // With allies at distances 5, 2 and 4 in release order this is the third: both 2 and 4 are
    // under 5, and the later one replaces the earlier.
    return choice;
}

engine::GameObject* Map::GetClosestEnemyMonster(const engine::Vector3& position) const
{
    const std::vector<Monster*> monsters = GetStepMonsters();
    if (monsters.empty()) return nullptr;
    const Monster* choice = monsters.front();  // whatever its state
    float choiceDistance = Distance(*choice->GetGameObject(), position);
    for (const Monster* monster : monsters) {
        const float distance = Distance(*monster->GetGameObject(), position);
        // The strict comparison keeps the earlier monster on a tie. It also keeps a first monster
        // that is dead at distance 3 when the nearest living one is at 5.
        if (monster->isAlive() && distance < choiceDistance) {
            choice = monster;
            choiceDistance = distance;
        }
    }
    return choice->GetGameObject();
}

void Map::ResetAllyTeam()
{
    myCaptures = {};
}

void Map::ResetAllSpawnCube()
{
    const Game* g = game();
    // Game or the panel may already be gone, for instance while quitting; the list is then just
    // cleared. A second call finds it empty and does nothing.
    if (auto* panel = g ? g->menuAllCaptures.Get() : nullptr)
        for (const auto& capture : myTempCaptures) panel->ResetCube(capture);
    myTempCaptures.clear();
}
