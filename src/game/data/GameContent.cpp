#include "game/data/GameContent.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentTables.h"
#include "game/data/EffectTemplateBuilder.h"
#include "game/data/ExhibitionTemplateBuilder.h"
#include "game/data/MapTemplateBuilder.h"
#include "game/data/MonsterTemplateBuilder.h"
#include "game/data/PersonTemplateBuilder.h"
#include "game/data/PropTemplateBuilder.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/data/ThrowableTemplateBuilder.h"
#include "game/homeland/BubbleTemplateBuilder.h"
#include "game/monsters/AThrowable.h"

namespace {

using BuildFunction = std::unique_ptr<engine::GameObject> (*)(engine::JsonReader&, std::string_view, ContentContext&);

engine::Resources::Builder Bind(const std::shared_ptr<ContentContext>& context, BuildFunction build)
{
    return
        [context, build](engine::JsonReader& content, std::string_view path) { return build(content, path, *context); };
}

}  // namespace

void GameContent::RegisterBuilders(engine::Resources& resources)
{
    // Shared by every builder; freed with the last of them, when the Resources goes.
    auto context = std::make_shared<ContentContext>(resources);
    resources.RegisterBuilder("Monsters", Bind(context, &MonsterTemplateBuilder::Build));
    resources.RegisterBuilder("ExhibitionMonsters", Bind(context, &ExhibitionTemplateBuilder::BuildExhibition));
    resources.RegisterBuilder("DisplayMonsters", Bind(context, &ExhibitionTemplateBuilder::BuildDisplay));
    resources.RegisterBuilder("EnemyTrainers", Bind(context, &PersonTemplateBuilder::BuildEnemyTrainer));
    resources.RegisterBuilder("Traders", Bind(context, &PersonTemplateBuilder::BuildTrader));
    resources.RegisterBuilder("Characters", Bind(context, &PersonTemplateBuilder::BuildTrainer));
    resources.RegisterBuilder("Maps", Bind(context, &MapTemplateBuilder::Build));
    resources.RegisterBuilder("Effects", Bind(context, &EffectTemplateBuilder::Build));
    resources.RegisterBuilder("Props", Bind(context, &PropTemplateBuilder::Build));
    resources.RegisterBuilder("Throwables", Bind(context, &ThrowableTemplateBuilder::Build));
    resources.RegisterBuilder("", Bind(context, &BubbleTemplateBuilder::Build));
}

bool GameContent::ConfigureResourcesManager(ResourcesManager& manager, engine::Resources& resources,
                                            const ContentTables::ResourcesSettings& settings)
{
    manager.ignoreFirstMapRandom = settings.ignoreFirstMapRandom;
    manager.stadiumMap = resources.Load<Map>(settings.stadiumMap);
    manager.tradeMap = resources.Load<Map>(settings.tradeMap);
    manager.captureMap = resources.Load<Map>(settings.captureMap);
    manager.rageEffect = resources.Load(settings.rageEffect);
    manager.potionEclat = resources.Load(settings.potionEclat);
    bool complete = manager.stadiumMap && manager.tradeMap && manager.captureMap && manager.rageEffect &&
                    manager.potionEclat;
    manager.throwable.clear();
    for (const ContentTables::NamedTemplate& item : settings.throwable) {
        const engine::GameObject* prefab = resources.Load(item.prefab);
        if (prefab && !prefab->GetComponent<AThrowable>()) {
            engine::log::Error("Data/Resources.json: throwable '{}': {} is not a throwable", item.name, item.prefab);
            prefab = nullptr;
        }
        complete = complete && prefab;
        manager.throwable.push_back({item.name, prefab});
    }
    manager.prefabs.clear();
    for (const ContentTables::NamedTemplate& item : settings.prefabs) {
        const engine::GameObject* prefab = resources.Load(item.prefab);
        complete = complete && prefab;
        manager.prefabs.push_back({item.name, prefab});
    }
    if (!complete) engine::log::Error("Data/Resources.json: some of the resource manager's templates did not load");
    return complete;
}

GameContent::DataServices GameContent::AddDataServices(engine::Scene& scene, engine::Resources& resources,
                                                      const ContentTables::ResourcesSettings* settings,
                                                      engine::GameObject& resourcesRoot)
{
    DataServices services;
    services.resourcesManager = resourcesRoot.AddComponent<ResourcesManager>();
    services.readDataRoot = scene.CreateGameObject("ReadDataManager");
    services.readDataRoot->SetActive(false);  // its Init reads monsterTextAsset, set first
    services.readDataManager = services.readDataRoot->AddComponent<ReadDataManager>();
    if (settings) {
        services.configured = ConfigureResourcesManager(*services.resourcesManager, resources, *settings);
        services.readDataManager->monsterTextAsset = settings->monsterTextAsset;
    }
    return services;
}

std::string GameContent::CheckFolder(const std::filesystem::path& root)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return "the resources folder " + root.string() + " does not exist";
    for (const char* first : {"Maps/Map0.json", "Monsters/Monster0.json"})
        if (!std::filesystem::is_regular_file(root / first, ec))
            return "the resources folder " + root.string() + " holds no " + first;
    return {};
}

std::string GameContent::CheckLoaded(const ResourcesManager& manager)
{
    if (!manager.HasLoadedMaps()) return "no level map (Maps/Map<n>.json) loaded; see the log";
    if (!manager.HasLoadedMonsters()) return "no species (Monsters/Monster<n>.json) loaded; see the log";
    return {};
}
