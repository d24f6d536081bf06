#include "game/data/GameContent.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "game/capture/CaptureLinks.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentTables.h"
#include "game/data/ExhibitionTemplateBuilder.h"
#include "game/data/MapTemplateBuilder.h"
#include "game/data/MonsterTemplateBuilder.h"
#include "game/data/PersonTemplateBuilder.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/MonsterLinks.h"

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
}

bool GameContent::ConfigureResourcesManager(ResourcesManager& manager, engine::Resources& resources)
{
    const std::optional<ContentTables::ResourcesSettings> settings = ContentTables::LoadResourcesSettings(resources);
    if (!settings) return false;
    manager.ignoreFirstMapRandom = settings->ignoreFirstMapRandom;
    manager.stadiumMap = resources.Load<Map>(settings->stadiumMap);
    manager.tradeMap = resources.Load<Map>(settings->tradeMap);
    manager.captureMap = resources.Load<Map>(settings->captureMap);
    return manager.stadiumMap && manager.tradeMap && manager.captureMap;
}

void GameContent::LinkServices(engine::Context& context, ResourcesManager& manager, ReadDataManager* readData)
{
    engine::Ref<ResourcesManager> resources(&manager);
    if (auto* links = context.Get<MonsterLinks>()) {
        links->getMonster = [resources](int id) { return resources ? resources->GetMonster(id) : nullptr; };
        links->getPrefab = [resources](std::string_view name) {
            return resources ? resources->GetPrefab(name) : nullptr;
        };
        links->rageEffect = [resources] { return resources ? resources->rageEffect.Get() : nullptr; };
        links->potionEclat = [resources] { return resources ? resources->potionEclat.Get() : nullptr; };
    }
    if (auto* links = context.Get<CaptureLinks>(); links && readData) {
        engine::Ref<ReadDataManager> table(readData);
        links->getMonsterRow = [table](const Monster& monster) -> const MonsterDataContent* {
            return table && monster.GetGameObject() ? table->GetContent(*monster.GetGameObject()) : nullptr;
        };
    }
}
