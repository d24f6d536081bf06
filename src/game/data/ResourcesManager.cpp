/*
 * Serves the game's templates and decides which map a level plays. Awake opens five numbered
 * series, Update then builds them bit by bit over the frames, and the getters fetch by index or
 * name. For maps, ChooseMap turns the level into a kind and an index without touching any state,
 * Resolve turns that into a template, and GetMap remembers the result in _mapLast, so that
 * repeated calls agree.
 */
#include "game/data/ResourcesManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/capture/CaptureManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"

namespace {

// The index wrapped into [0, count); count > 0.
int Wrap(int index, int count)
{
    // The remainder takes the sign of the index in C++, hence the correction: with count 5, index
    // 7 gives 2, and -1 gives -1 and then 4.
    const int r = index % count;
    return r < 0 ? r + count : r;
}

// The item at `index` modulo the count or, when that one did not load, the next one that did
// (cyclically); null only when none loaded.
template <class T>
const T* LoadedAt(TemplateSeries<T>& items, int index)
{
    const int count = items.Count();
    if (count == 0) return nullptr;
    // With 4 items and index 6 the start is 2 and the places are tried in the order 2, 3, 0, 1.
    const int start = Wrap(index, count);
    for (int step = 0; step < count; ++step)
        if (const T* item = items.Get((start + step) % count)) return item;
    return nullptr;
}

// Puts `item` at `index`, the places below it that hold nothing staying empty.
template <class T>
void PutAt(TemplateSeries<T>& items, int index, const T& item, std::string_view call)
{
    if (index < 0) {
        engine::log::Error("ResourcesManager.{}: index {} is below 0; left out", call, index);
        return;
    }
    items.Put(index, item);
}

}  // namespace

void ResourcesManager::Awake()
{
    AResourcesManager::Awake();
    if (!GetScene()->GetContext().Get<engine::Resources>()) {
        // A scene built without the resources folder: its templates are registered (AddMonster, AddMap).
        engine::log::Info("ResourcesManager: no resources folder; no template is loaded");
        return;
    }
    engine::Resources& resources = *GetResources();
    _maps.Open(resources, "Maps/Map", "Map");
    _monsters.Open(resources, "Monsters/Monster", "Monster");
    _displayMonsters.Open(resources, "DisplayMonsters/DisplayMonster", "DisplayMonster");
    _enemyTrainers.Open(resources, "EnemyTrainers/EnemyTrainer", "EnemyTrainer");
    _traders.Open(resources, "Traders/Trader", "Trader");
}

void ResourcesManager::Update()
{
    // Building waits until this many updates have passed.
    if (_quietFrames > 0) {
        --_quietFrames;
        return;
    }
    // The || stops at the first series whose BuildNext returns true, so a later series gets its
    // turn once those before it return false. This spreads the work over frames, with maps first.
    if (_maps.BuildNext() || _monsters.BuildNext() || _displayMonsters.BuildNext() || _enemyTrainers.BuildNext() ||
        _traders.BuildNext())
        return;
    SetEnabled(false);  // every template is built: nothing left to think about
}

void ResourcesManager::BuildAll()
{
    // Goes through the series in one call, without regard to _quietFrames.
    _maps.All();
    _monsters.All();
    _displayMonsters.All();
    _enemyTrainers.All();
    _traders.All();
}

const Monster* ResourcesManager::GetMonster(int monsterId) const
{
    // -1 stands for no monster and must be caught before wrapping, which would turn it into the
    // last species. The count test keeps Wrap from dividing by zero.
    if (monsterId == -1 || _monsters.Count() == 0) return nullptr;
    // A species whose file did not load is none: another species in its place would be a monster
    // the player never caught.
    return _monsters.Get(Wrap(monsterId, _monsters.Count()));
}

void ResourcesManager::AddMonster(int id, const Monster& species)
{
    PutAt(_monsters, id, species, "AddMonster");
}

void ResourcesManager::AddMap(int index, const Map& map)
{
    PutAt(_maps, index, map, "AddMap");
}

const Monster* ResourcesManager::GetMonster(std::string_view monsterName) const
{
    // Asks for the whole series, unlike the lookup by id. Places that did not load are null and
    // skipped; the first match wins.
    for (const auto& monster : _monsters.All())
        if (monster && monster->monsterCustomization.name == monsterName) return monster.Get();
    return nullptr;
}

const engine::GameObject* ResourcesManager::GetDisplayMonster(int displayIndex) const
{
    return LoadedAt(_displayMonsters, displayIndex);
}

const EnemyTrainer* ResourcesManager::GetEnemyTrainer() const
{
    const DataManager* data = dataManager();
    return GetEnemyTrainer(data ? data->GetLevel() : 1);
}

const EnemyTrainer* ResourcesManager::GetEnemyTrainer(int level) const
{
    // With N for LEVELS_BEFORE_STADIUM, levels 1 to N share trainer 0 and N + 1 to 2N trainer 1.
    // Past the last trainer, LoadedAt starts over.
    return LoadedAt(_enemyTrainers, (level - 1) / LEVELS_BEFORE_STADIUM);
}

const Trader* ResourcesManager::GetTrader() const
{
    const DataManager* data = dataManager();
    return GetTrader(data ? data->GetLevel() : 1);
}

const Trader* ResourcesManager::GetTrader(int level) const
{
    // Trades fall on levels kN + 2, with N as in ChooseMap, which gives (kN - 1) / N = k - 1:
    // level N + 2 meets trader 0 and 2N + 2 trader 1.
    return LoadedAt(_traders, (level - 3) / LEVELS_BEFORE_STADIUM);
}

const engine::GameObject* ResourcesManager::GetThrowable(std::string_view name) const
{
    for (const Throwables& item : throwable)
        if (item.name == name) return item.prefab.Get();
    return nullptr;
}

const engine::GameObject* ResourcesManager::GetPrefab(std::string_view name) const
{
    for (const Dictionary& item : prefabs)
        if (item.name == name) return item.prefab.Get();
    return nullptr;
}

ResourcesManager::MapChoice ResourcesManager::ChooseMap(int level, bool hasEmptySlot, bool abTrader,
                                                        int ordinaryMapCount)
{
    constexpr int N = LEVELS_BEFORE_STADIUM;
    const int L = std::max(level, 1);  // levels count from 1; below it the rule would index backwards
    // The number of levels before this one; the steps below reduce it, so the order of the tests
    // matters.
    int a = L - 1;
    const int r = L % N;
    if (a >= 1 && r == 0) return {MapChoice::Kind::Stadium, 0};
    if (a >= 6 && r == 2 && abTrader) return {MapChoice::Kind::Trade, 0};
    // The special levels before this one are not counted in the ordinary maps' rotation.
    a -= a / N;
    // Counts the trade levels already passed: at L = N + 2 the quotient is still 0, at N + 3 it is
    // 1.
    if (abTrader) a -= (L - 3) / N;
    // Here 6 is compared with the reduced count, not with L - 1 as for the trade. Level 4 has a =
    // 3 and is too early even with an empty slot.
    if (r == 4 && a >= 6 && hasEmptySlot) return {MapChoice::Kind::Capture, 0};
    int c = a - a / N;
    if (hasEmptySlot) c -= (a - 4) / N;
    // With 12 ordinary maps, c = 11 plays the last one and c = 12 switches to random maps.
    if (c < ordinaryMapCount) return {MapChoice::Kind::Ordinary, c};
    return {MapChoice::Kind::Random, 0};
}

const Map* ResourcesManager::GetMap()
{
    // Tested here as well as in the overload, so a remembered map needs no managers and logs no
    // error about a missing one.
    if (const Map* last = _mapLast.Get()) return last;
    const DataManager* data = dataManager();
    const CaptureManager* captures = captureManager();
    if (!data) engine::log::Error("ResourcesManager: no DataManager; the map of level 1 is chosen");
    return GetMap(data ? data->GetLevel() : 1, captures ? captures->GetEmptyCaptureCount() : 0);
}

const Map* ResourcesManager::GetMap(int level, int emptyCaptureCount)
{
    if (const Map* last = _mapLast.Get()) return last;
    const MapChoice choice = ChooseMap(level, emptyCaptureCount >= 1, Game::AbTrader(), _maps.Count());
    // If Resolve yields null nothing is remembered, and the next call chooses again.
    _mapLast = Resolve(choice);
    return _mapLast.Get();
}

const Map* ResourcesManager::Resolve(const MapChoice& choice)
{
    // A special map that is not set gives null and no substitute; the breaks of the ordinary and
    // random kinds lead to RandomMap.
    switch (choice.kind) {
    case MapChoice::Kind::Stadium:
        if (!stadiumMap) engine::log::Error("ResourcesManager: no stadium map is set");
        return stadiumMap.Get();
    case MapChoice::Kind::Trade:
        if (!tradeMap) engine::log::Error("ResourcesManager: no trade map is set");
        return tradeMap.Get();
    case MapChoice::Kind::Capture:
        if (!captureMap) engine::log::Error("ResourcesManager: no capture-trade map is set");
        return captureMap.Get();
    case MapChoice::Kind::Ordinary:
        if (choice.index < 0 || choice.index >= _maps.Count()) {
            engine::log::Error("ResourcesManager: no ordinary map {}; a random one is chosen", choice.index);
            break;
        }
        if (const Map* map = _maps.Get(choice.index)) return map;
        engine::log::Warn("ResourcesManager: map {} did not load; a random map is played instead", choice.index);
        break;
    case MapChoice::Kind::Random:
        break;
    }
    return RandomMap();
}

const Map* ResourcesManager::RandomMap()
{
    // Drawn among the maps that loaded, from ignoreFirstMapRandom on when any of those loaded.
    const std::vector<engine::Ref<const Map>>& maps = _maps.All();
    std::vector<const Map*> pool;
    // The clamp matters because a negative value cast to size_t would become huge and skip the
    // whole list. The limit counts places, loaded or not: with 5 maps, a limit of 3 and map 3 not
    // loaded, the pool is map 4 alone.
    for (std::size_t i = static_cast<std::size_t>(std::max(ignoreFirstMapRandom, 0)); i < maps.size(); ++i)
        if (maps[i]) pool.push_back(maps[i].Get());
    if (pool.empty())
        for (const auto& map : maps)
            if (map) pool.push_back(map.Get());
    if (pool.empty()) {
        engine::log::Error("ResourcesManager: no ordinary map is loaded");
        return nullptr;
    }
    // The pool has at least one map here. The upper bound has to be exclusive, as pool.size() is
    // not a valid index.
    return pool[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(pool.size())))];
}
