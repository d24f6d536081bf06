#pragma once

#include <filesystem>
#include <string>

#include "game/data/ContentTables.h"

namespace engine {
class Context;
class GameObject;
class Resources;
class Scene;
}  // namespace engine
class ReadDataManager;
class ResourcesManager;

// The game's content, as the scene builder sets it up. In order:
//   1. RegisterBuilders(resources), once, before anything loads a template;
//   2. the settings of "Data/Resources" (ContentTables::LoadResourcesSettings);
//   3. AddDataServices: the ResourcesManager on its (still inactive) object and the
//      ReadDataManager on a new inactive one, configured from the settings;
//   4. the objects activated in that order: the manager's Awake counts the numbered templates
//      (each is built on first use, the rest over the next frames), the holder's Init loads the
//      monster table;
//   5. CheckLoaded(manager): whether a game can be played on what loaded.
class GameContent {
public:
    // Template builders for every content folder: "Monsters", "ExhibitionMonsters",
    // "DisplayMonsters", "EnemyTrainers", "Traders", "Characters", "Maps", "Effects", "Props",
    // "Throwables" and the top-level pooled templates ("Bubble"). Registering again replaces them.
    static void RegisterBuilders(engine::Resources& resources);
    // The special maps, ignoreFirstMapRandom, the rage effect, the potion burst and the named
    // throwable and prefab lists from `settings`; false (logged) when one of them does not load
    // (what loaded is still set).
    static bool ConfigureResourcesManager(ResourcesManager& manager, engine::Resources& resources,
                                          const ContentTables::ResourcesSettings& settings);
    struct DataServices {
        ResourcesManager* resourcesManager = nullptr;
        ReadDataManager* readDataManager = nullptr;
        engine::GameObject* readDataRoot = nullptr;  // "ReadDataManager", a root of the scene, inactive
        bool configured = false;  // there were settings, and every template they name loaded
    };
    // The resource manager added on `resourcesRoot` (inactive) and the monster table's holder on a
    // new inactive root, both given their scene values from `settings` (ConfigureResourcesManager,
    // monsterTextAsset); without settings they keep none (the loader has logged why).
    static DataServices AddDataServices(engine::Scene& scene, engine::Resources& resources,
                                        const ContentTables::ResourcesSettings* settings,
                                        engine::GameObject& resourcesRoot);

    // Why the resources folder `root` cannot hold a game: it is not a folder, or its first level
    // map or first species file is missing. Empty when it can be tried.
    static std::string CheckFolder(const std::filesystem::path& root);
    // Why no game can be played on what the manager loaded: no level map or no species is left.
    // Empty when one can.
    static std::string CheckLoaded(const ResourcesManager& manager);
};
