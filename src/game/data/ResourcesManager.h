#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Map.h"
#include "game/data/AResourcesManager.h"
#include "game/data/TemplateSeries.h"
#include "game/monsters/EnemyTrainer.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Safari.h"
#include "game/monsters/Throwables.h"
#include "game/monsters/Trader.h"

// Holds every numbered template of the game, hands them out by id and chooses the map of each
// level. A monster's id everywhere is its index here, the number of its resource path.
//
// Display monsters are kept as their root objects.
//
// A numbered file that did not load leaves an empty place in its array, so that every later number
// stays its index (a species id, a map index). Nothing hands such a place out: GetMonster answers
// none for it, the map choice plays a random map that loaded instead, and the display monsters,
// trainers and traders give the next one that loaded.
//
// Lifecycle: the scene builder sets the scene values (the special maps, ignoreFirstMapRandom, the
// effects and the throwable and prefab lists) before the object is activated; Awake runs the
// registry step and counts the files of each series (maps, monsters, display monsters, enemy
// trainers, traders) without reading them. A template is built the first time a getter asks for it
// (the getters stay const: building fills a cache), and from the second frame on Update builds one
// more a frame, in that order, until every one is built (the launch splash covers those frames), so
// that a level never waits for its templates; a broken file is reported when it is built. The
// arrays never change otherwise, except that a scene built without the resources folder (tests,
// benchmarks) registers its species and maps with AddMonster and AddMap. mapLast lives until it is
// cleared (a won level, the trade map moving on, a skipped level); it is not saved.
class ResourcesManager : public AResourcesManager {
    ENGINE_COMPONENT(ResourcesManager)
public:
    static constexpr int LEVELS_BEFORE_STADIUM = 5;  // the period of the special levels

    // A named template of the scene's prefab list.
    struct Dictionary {
        std::string name;
        engine::Ref<const engine::GameObject> prefab;
    };

    // Where GetMap's choice falls, before it is turned into a template.
    struct MapChoice {
        enum class Kind { Ordinary, Random, Stadium, Trade, Capture };
        Kind kind = Kind::Ordinary;
        int index = 0;  // the ordinary map's index (Ordinary only)
        bool operator==(const MapChoice&) const = default;
    };

    // --- scene values ---
    engine::Ref<const Map> stadiumMap;
    engine::Ref<const Map> tradeMap;
    engine::Ref<const Map> captureMap;
    int ignoreFirstMapRandom = 0;  // lowest map index a random choice may return
    engine::Ref<const engine::GameObject> rageEffect;
    engine::Ref<const engine::GameObject> potionEclat;
    std::vector<Throwables> throwable;
    std::vector<Dictionary> prefabs;  // "Egg", "FXKnock"

    // Nothing for -1 (the empty id); otherwise the template at monsterId modulo their number
    // (nothing when that species did not load).
    const Monster* GetMonster(int monsterId) const;
    // The first template whose monsterCustomization.name is exactly `monsterName`.
    const Monster* GetMonster(std::string_view monsterName) const;
    // Registers a species template (owned by the caller, outliving its use here) as species `id`;
    // the ids below it that hold none stay empty places. For scenes built without the resources
    // folder.
    void AddMonster(int id, const Monster& species);
    // The same for an ordinary map at `index` of the rotation.
    void AddMap(int index, const Map& map);
    // By id, with an empty place for a species that did not load (every one built).
    const std::vector<engine::Ref<const Monster>>& GetAllMonster() const { return _monsters.All(); }
    int GetNbMonsters() const { return _monsters.Count(); }  // ids 0 .. count - 1; nothing is built
    int GetNbLoadedMonsters() const { return _monsters.CountLoaded(); }
    const std::vector<engine::Ref<const Map>>& GetAllMaps() const { return _maps.All(); }
    int GetNbLoadedMaps() const { return _maps.CountLoaded(); }
    // Whether at least `count` species / ordinary maps load, building them in id order only until
    // that many have.
    bool HasLoadedMonsters(int count = 1) const { return _monsters.LoadsAtLeast(count); }
    bool HasLoadedMaps(int count = 1) const { return _maps.LoadsAtLeast(count); }
    // Builds every numbered template not built yet, as the frames at home do one at a time.
    void BuildAll();
    // The display rig at displayIndex modulo their number.
    const engine::GameObject* GetDisplayMonster(int displayIndex) const;
    // The stadium opponent of the saved level: index ((level - 1) / 5) modulo their number.
    const EnemyTrainer* GetEnemyTrainer() const;
    const EnemyTrainer* GetEnemyTrainer(int level) const;
    // The trader of the saved level: index ((level - 3) / 5) modulo their number.
    const Trader* GetTrader() const;
    const Trader* GetTrader(int level) const;
    int GetNbDisplayMonsters() const { return _displayMonsters.Count(); }
    int GetNbEnemyTrainers() const { return _enemyTrainers.Count(); }
    int GetNbTraders() const { return _traders.Count(); }
    // The prefab of the first record named exactly `name`, or nothing.
    const engine::GameObject* GetThrowable(std::string_view name) const;
    const engine::GameObject* GetPrefab(std::string_view name) const;

    // The map of the current level (saved level, empty slots of CaptureManager): mapLast while it
    // is set, otherwise a new choice that becomes mapLast. Game.Reset() instantiates it.
    const Map* GetMap();
    // The same for a given level and empty-slot count.
    const Map* GetMap(int level, int emptyCaptureCount);
    // The rotation rule alone, for `ordinaryMapCount` ordinary maps. A level below 1 is taken as 1.
    static MapChoice ChooseMap(int level, bool hasEmptySlot, bool abTrader, int ordinaryMapCount);

    const Map* mapLast() const { return _mapLast.Get(); }
    void mapLast(const Map* map) { _mapLast = map; }
    // The safari map chosen from the home screen (the safari buttons set it; the home menu and the
    // safari result menu read it).
    const Safari* curSafari() const { return _curSafari.Get(); }
    void curSafari(const Safari* map) { _curSafari = map; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The level's templates after the choice; null (logged) when that kind has none.
    const Map* Resolve(const MapChoice& choice);
    const Map* RandomMap();

    engine::Ref<const Map> _mapLast;
    // Built on first use, behind const getters.
    mutable TemplateSeries<Map> _maps;
    mutable TemplateSeries<Monster> _monsters;
    mutable TemplateSeries<engine::GameObject> _displayMonsters;
    mutable TemplateSeries<EnemyTrainer> _enemyTrainers;
    mutable TemplateSeries<Trader> _traders;
    int _quietFrames = 1;  // the first frame at home builds nothing more than it asks for
    engine::Ref<const Safari> _curSafari;
};
