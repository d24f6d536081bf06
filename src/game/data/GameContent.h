#pragma once

namespace engine {
class Context;
class Resources;
}  // namespace engine
class ReadDataManager;
class ResourcesManager;

// The game's content, as the scene builder sets it up. In order:
//   1. RegisterBuilders(resources), once, before anything loads a template;
//   2. the ResourcesManager component added on its (still inactive) object, then
//      ConfigureResourcesManager(manager, resources) for its scene values;
//   3. the object activated: its Awake loads every numbered template;
//   4. LinkServices(context, manager, readData), so that the monsters, captures and cubes reach
//      the templates and the monster table (ReadDataManager::Instance() once it exists).
class GameContent {
public:
    // Template builders for every content folder: "Monsters", "ExhibitionMonsters",
    // "DisplayMonsters", "EnemyTrainers", "Traders", "Characters" and "Maps". Registering again
    // replaces them.
    static void RegisterBuilders(engine::Resources& resources);
    // stadiumMap, tradeMap, captureMap and ignoreFirstMapRandom from "Data/Resources"; false
    // (logged) when the file or one of its maps does not load (what loaded is still set).
    static bool ConfigureResourcesManager(ResourcesManager& manager, engine::Resources& resources);
    // Points MonsterLinks (species templates, prefabs, rage effect, potion burst) and CaptureLinks
    // (monster table rows) at the data services, for those links that are installed. The services
    // must outlive the links' use; a destroyed one answers none.
    static void LinkServices(engine::Context& context, ResourcesManager& manager, ReadDataManager* readData);
};
