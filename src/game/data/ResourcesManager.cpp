#include "game/data/ResourcesManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/capture/CaptureManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"

namespace {

// The index wrapped into [0, count); count > 0.
int Wrap(int index, int count)
{
    const int r = index % count;
    return r < 0 ? r + count : r;
}

template <class T>
const T* At(const std::vector<engine::Ref<const T>>& items, int index)
{
    if (items.empty()) return nullptr;
    return items[static_cast<std::size_t>(Wrap(index, static_cast<int>(items.size())))].Get();
}

}  // namespace

void ResourcesManager::Awake()
{
    AResourcesManager::Awake();
    _maps = LoadIterator<Map>("Maps/Map", 0);
    _monsters = LoadIterator<Monster>("Monsters/Monster", 0);
    _displayMonsters = LoadIterator<engine::GameObject>("DisplayMonsters/DisplayMonster", 0, "DisplayMonster");
    _enemyTrainers = LoadIterator<engine::GameObject>("EnemyTrainers/EnemyTrainer", 0, "EnemyTrainer");
    _traders = LoadIterator<engine::GameObject>("Traders/Trader", 0, "Trader");
}

const Monster* ResourcesManager::GetMonster(int monsterId) const
{
    if (monsterId == -1) return nullptr;
    return At(_monsters, monsterId);
}

const Monster* ResourcesManager::GetMonster(std::string_view monsterName) const
{
    for (const auto& monster : _monsters)
        if (monster && monster->monsterCustomization.name == monsterName) return monster.Get();
    return nullptr;
}

const engine::GameObject* ResourcesManager::GetDisplayMonster(int displayIndex) const
{
    return At(_displayMonsters, displayIndex);
}

const engine::GameObject* ResourcesManager::GetEnemyTrainer() const
{
    const DataManager* data = dataManager();
    return GetEnemyTrainer(data ? data->GetLevel() : 1);
}

const engine::GameObject* ResourcesManager::GetEnemyTrainer(int level) const
{
    return At(_enemyTrainers, (level - 1) / LEVELS_BEFORE_STADIUM);
}

const engine::GameObject* ResourcesManager::GetTrader() const
{
    const DataManager* data = dataManager();
    return GetTrader(data ? data->GetLevel() : 1);
}

const engine::GameObject* ResourcesManager::GetTrader(int level) const
{
    return At(_traders, (level - 3) / LEVELS_BEFORE_STADIUM);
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
    int a = L - 1;
    const int r = L % N;
    if (a >= 1 && r == 0) return {MapChoice::Kind::Stadium, 0};
    if (a >= 6 && r == 2 && abTrader) return {MapChoice::Kind::Trade, 0};
    // The special levels before this one are not counted in the ordinary maps' rotation.
    a -= a / N;
    if (abTrader) a -= (L - 3) / N;
    if (r == 4 && a >= 6 && hasEmptySlot) return {MapChoice::Kind::Capture, 0};
    int c = a - a / N;
    if (hasEmptySlot) c -= (a - 4) / N;
    if (c < ordinaryMapCount) return {MapChoice::Kind::Ordinary, c};
    return {MapChoice::Kind::Random, 0};
}

const Map* ResourcesManager::GetMap()
{
    if (const Map* last = _mapLast.Get()) return last;
    const DataManager* data = dataManager();
    const CaptureManager* captures = captureManager();
    if (!data) engine::log::Error("ResourcesManager: no DataManager; the map of level 1 is chosen");
    return GetMap(data ? data->GetLevel() : 1, captures ? captures->GetEmptyCaptureCount() : 0);
}

const Map* ResourcesManager::GetMap(int level, int emptyCaptureCount)
{
    if (const Map* last = _mapLast.Get()) return last;
    const MapChoice choice = ChooseMap(level, emptyCaptureCount >= 1, Game::AbTrader(), static_cast<int>(_maps.size()));
    _mapLast = Resolve(choice);
    return _mapLast.Get();
}

const Map* ResourcesManager::Resolve(const MapChoice& choice)
{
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
        if (choice.index >= 0 && choice.index < static_cast<int>(_maps.size()))
            return _maps[static_cast<std::size_t>(choice.index)].Get();
        engine::log::Error("ResourcesManager: no ordinary map {}; a random one is chosen", choice.index);
        break;
    case MapChoice::Kind::Random:
        break;
    }
    const int count = static_cast<int>(_maps.size());
    if (count == 0) {
        engine::log::Error("ResourcesManager: no ordinary map is loaded");
        return nullptr;
    }
    const int first = ignoreFirstMapRandom >= 0 && ignoreFirstMapRandom < count ? ignoreFirstMapRandom : 0;
    return _maps[static_cast<std::size_t>(GetRandom().Range(first, count))].Get();
}
