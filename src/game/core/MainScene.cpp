/*
 * Boots the main scene: reads the shipped content, creates the services, camera, player, game and
 * menus on inactive roots, wires them together and then activates the roots in a fixed order. The
 * content is a set of optional parts, so the same path serves a scene without resources, which
 * gets empty lists and templates built in code. The results are gathered in Parts as they are
 * made, and later steps read what earlier ones stored there, so the steps cannot be reordered
 * freely. Fields are set before the activation, because that is when the components start.
 */
#include "game/core/MainScene.h"

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/anim2d/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MonsterInventory.h"
#include "game/capture/MonsterNameCanvas.h"
#include "game/capture/MonsterTalent.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/DataManager.h"
#include "game/core/ExhibitionStage.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/MainSceneCanvas.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/core/Player.h"
#include "game/core/SaveFailureNotice.h"
#include "game/core/TrainerTemplate.h"
#include "game/monsters/CaptureCubeTemplates.h"
#include "game/monsters/CombatEffects.h"
#include "game/channel/ChannelCanvas.h"
#include "game/channel/GameBridge.h"
#include "game/data/ContentTables.h"
#include "game/data/GameContent.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/evolution/DisplayMonster.h"
#include "game/homeland/HomeLand.h"
#include "game/homeland/HomeLandMap.h"
#include "game/homeland/HomeLandProducer.h"
#include "game/monsters/VenueMenusBuilder.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

// A root starts inactive so that components can be added and their fields set before they run. The
// loop near the end of Build activates the roots it lists; one that is left out stays off, as
// "Templates" does on purpose.
engine::GameObject* AddRoot(engine::Scene& scene, std::string name)
{
    engine::GameObject* root = scene.CreateGameObject(std::move(name));
    root->SetActive(false);
    return root;
}

// What the scene takes from the shipped content, each file read once. Empty without resources.
struct SceneContent {
    // Null when no resources are installed; the other members then keep their empty defaults.
    // settings and homeMenu can hold a value only when this is set, which is why the helpers below
    // check just those before using it.
    engine::Resources* resources = nullptr;
    std::optional<ContentTables::ResourcesSettings> settings;  // "Data/Resources"
    std::optional<ContentTables::BonusTable> bonus;
    std::shared_ptr<const MonsterTalent> talentBands;
    std::optional<ContentTables::HomeMenuSettings> homeMenu;
    MainSceneCanvas::RewardContent rewards;
    std::optional<std::vector<ContentTables::HomeLandProducerRow>> producers;
};

SceneContent ReadContent(engine::Engine& engine)
{
    SceneContent content;
    content.resources = engine.GetContext().Get<engine::Resources>();
    if (!content.resources) return content;
    engine::Resources& resources = *content.resources;
    GameContent::RegisterBuilders(resources);
    GameContent::PrefetchSpeciesPictures(resources);
    content.settings = ContentTables::LoadResourcesSettings(resources);
    content.bonus = ContentTables::LoadBonusTable(resources);
    content.talentBands = ContentTables::LoadTalentBands(resources);
    content.homeMenu = ContentTables::LoadHomeMenu(resources);
    engine::SkeletonJson::RegisterBuilder(resources, "Skeletons");
    MainSceneCanvas::RewardContent& rewards = content.rewards;
    rewards.resources = &resources;
    rewards.gashapon = ContentTables::LoadGashapon(resources);
    rewards.achievements = ContentTables::LoadAchievements(resources);
    rewards.giftBag = ContentTables::LoadGiftBag(resources);
    if (std::optional<std::vector<StoreItemData>> store = ContentTables::LoadStore(resources)) rewards.store = std::move(*store);
    rewards.signIn = ContentTables::LoadSignIn(resources);
    if (rewards.signIn) {
        // The table is found in two steps: the settings name it, then its text is loaded under
        // that name. If the text is missing, the settings and the name are kept, the error is
        // logged and start-up goes on.
        rewards.signInTableName = rewards.signIn->dataAsset;
        if (std::optional<std::string> table = resources.LoadText(rewards.signIn->dataAsset)) rewards.signInTable = std::move(*table);
        else engine::log::Error("MainScene: no sign-in table at {}; there is nothing to sign", rewards.signIn->dataAsset);
    }
    content.producers = ContentTables::LoadHomeLandProducers(resources);
    // Not fatal: Build hands the null pointer on to the capture manager.
    if (!content.talentBands) engine::log::Error("MainScene: no talent bands; talents are not drawn");
    return content;
}

// The home menu's scene data where the caller gave none: the content's, else none.
void SetHomeMenuData(const SceneContent& content, MainScene::Options& options)
{
    // After this function both options hold a value, and Build dereferences them without a check.
    // An empty list given by the caller counts as given and is not replaced by the content's.
    if (!options.unlockCaptureLevel)
        options.unlockCaptureLevel = content.homeMenu ? content.homeMenu->UnlockCaptureLevel : std::vector<int>{};
    if (!options.safaris)
        options.safaris = content.homeMenu ? ContentTables::LoadSafaris(*content.resources, content.homeMenu->safaris)
                                           : std::vector<HomeMenuBuilder::Safari>{};
}

// The trainer's template: the content's, or where there is none (or it did not load), the one built
// in code with its cubes under the inactive "Templates" holder.
const engine::GameObject* CharacterTemplate(engine::Scene& scene, const SceneContent& content,
                                            engine::GameObject& holder)
{
    // A load that gives null falls through to the trainer built in code, so a missing prefab does
    // not leave the player without a template.
    if (content.settings)
        if (const engine::GameObject* trainer = content.resources->Load(content.settings->characterPrefab))
            return trainer;
    // The cubes and their effects name each other: they stay together under the holder.
    CaptureCubeTemplates::Set cubes = CaptureCubeTemplates::Build();
    // Adopt takes the object over from the set, so the scene owns it from here on and the raw
    // pointer serves only as a link.
    engine::GameObject* captureCube = scene.Adopt(std::move(cubes.captureCube), &holder);
    engine::GameObject* superCaptureCube = scene.Adopt(std::move(cubes.superCaptureCube), &holder);
    // The list holds pointers to the set's own handles, because they have to be moved from. An
    // effect that is null is skipped.
    for (auto* effect : {&cubes.laser, &cubes.capture, &cubes.spawn, &cubes.cross})
        if (*effect) scene.Adopt(std::move(*effect), &holder);
    engine::GameObject* trainer = scene.Adopt(TrainerTemplate::Build(), &holder);
    Character* character = trainer->GetComponent<Character>();
    // The links use the pointers returned by Adopt, since the handles in the set have been moved
    // from by now.
    character->pfCaptureCube = captureCube;
    character->pfSuperCaptureCube = superCaptureCube;
    return trainer;
}

// The home land service on its (still inactive) root, with a producer per row of the content and
// the valley's map; without content it has neither.
HomeLand* AddHomeLand(engine::GameObject& root, const SceneContent& content)
{
    auto* land = root.AddComponent<HomeLand>();
    if (content.producers) {
        for (const ContentTables::HomeLandProducerRow& row : *content.producers) {
            // The producers are separate components on the home land's own object, one for each
            // row, and the list keeps the order of the rows.
            auto* producer = root.AddComponent<HomeLandProducer>();
            producer->workingType = row.workingType;
            producer->bonusType = row.bonusType;
            producer->requiredUnlockTimes = row.requiredUnlockTimes;
            producer->produceIntervalTimes = row.produceIntervalTimes;
            producer->produceCount = row.produceCount;
            producer->consumeCount = row.consumeCount;
            producer->maxCount = row.maxCount;
            producer->strTitle = row.strTitle;
            producer->strDes = row.strDes;
            land->homeLandProducers.emplace_back(producer);
        }
    }
    if (content.settings) {
        // If this gives null, the error is logged and the scene is still built, with a home land
        // that has no map template.
        land->mapTemplate = content.resources->Load<HomeLandMap>(content.settings->homeLandMap);
        if (!land->mapTemplate)
            engine::log::Error("MainScene: {} is not a home land map", content.settings->homeLandMap);
    }
    return land;
}

Cam* BuildCam(engine::Scene& scene)
{
    engine::GameObject* root = AddRoot(scene, "Cam");
    // The camera sits on a child, so its tag and start position belong to that object and not to
    // the root that carries Cam.
    engine::GameObject* cameraObject = root->CreateChild("MainCamera");
    cameraObject->SetTag("MainCamera");
    // Where the camera starts before the trainer's virtual camera takes it over.
    cameraObject->GetTransform().SetPosition({0.4f, 2.8f, -3.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The display rigs draw their models into pictures of their own.
    camera->cullingMask &= ~engine::Camera::LayerBit(DisplayMonster::MonsterDisplayLayer);
    // Clearing single bits leaves the other layers visible. With this bit still set, the main
    // camera would draw the exhibition models into the game view.
    camera->cullingMask &= ~engine::Camera::LayerBit(ExhibitionStage::Layer);  // seen in their menus only
    auto* cam = root->AddComponent<Cam>();
    cam->Camera = camera;
    return cam;
}

void BuildLight(engine::Scene& scene)
{
    // Build looks the light up by this name to activate it. If the two names differ, the lookup
    // finds nothing, the null is skipped without a message and the light stays off.
    engine::GameObject* light = AddRoot(scene, "Directional Light");
    light->GetTransform().SetEulerAngles({50, -30, 0});
    light->AddComponent<engine::Light>();
}

}  // namespace

MainScene::Parts MainScene::Build(engine::Engine& engine)
{
    return Build(engine, Options{});
}

MainScene::Parts MainScene::Build(engine::Engine& engine, Options options)
{
    engine::Scene& scene = engine.GetScene();
    const SceneContent content = ReadContent(engine);
    SetHomeMenuData(content, options);
    Parts parts;

    engine::GameObject* managerRoot = AddRoot(scene, "GameManager");
    parts.gameManager = managerRoot->AddComponent<GameManager>();
    // Null when the platform layer is not installed.
    parts.gameManager->nvManager = engine.GetContext().Get<platform::GameUtilityManager>();

    engine::GameObject* dataRoot = AddRoot(scene, "DataManager");
    parts.dataManager = dataRoot->AddComponent<DataManager>();
    dataRoot->AddComponent<SaveFailureNotice>();
    engine::GameObject* resourcesRoot = AddRoot(scene, "ResourcesManager");
    engine::GameObject* readDataRoot = nullptr;  // with the content only
    if (content.resources) {
        // The settings go in as a pointer because they can be missing even when the resources are
        // installed.
        const GameContent::DataServices services = GameContent::AddDataServices(
            scene, *content.resources, content.settings ? &*content.settings : nullptr, *resourcesRoot);
        parts.resourcesManager = services.resourcesManager;
        parts.readDataManager = services.readDataManager;
        readDataRoot = services.readDataRoot;
    } else {
        // Empty until a test registers its templates (AddMonster, AddMap); the scene's services
        // reach it through the registry either way.
        parts.resourcesManager = resourcesRoot->AddComponent<ResourcesManager>();
    }
    engine::GameObject* captureRoot = AddRoot(scene, "CaptureManager");
    parts.captureManager = captureRoot->AddComponent<CaptureManager>();
    parts.captureManager->monsterTalent = content.talentBands;
    engine::GameObject* homeLandRoot = AddRoot(scene, "HomeLand");
    engine::GameObject* bridgeRoot = AddRoot(scene, "GameBridge");
    parts.gameBridge = bridgeRoot->AddComponent<GameBridge>();
    // Filled while its root is inactive, so the producers and the map template are in place when
    // HomeLand starts.
    HomeLand* homeLand = AddHomeLand(*homeLandRoot, content);

    parts.cam = BuildCam(scene);
    // Needs the camera built just above. A name canvas that the engine already has is kept, so no
    // second one is made.
    if (!engine.GetContext().Get<MonsterNameCanvas>()) MonsterNameCanvas::Build(engine, *parts.cam->Camera);

    parts.templates = AddRoot(scene, "Templates");  // inactive: nothing under it ever runs
    engine::GameObject* playerRoot = AddRoot(scene, "Player");
    parts.player = playerRoot->AddComponent<Player>();
    // Must come after the "Templates" holder is created, since a trainer and cubes built in code
    // are placed under it.
    parts.player->characterPrefab = CharacterTemplate(scene, content, *parts.templates);

    BuildLight(scene);
    parts.player->fxStrike = scene.Adopt(CombatEffects::BuildStrike(), parts.templates);

    engine::GameObject* gameRoot = AddRoot(scene, "Game");
    parts.game = gameRoot->AddComponent<Game>();
    // Without the bonus table the game keeps its own defaults for both fields.
    if (content.bonus) {
        parts.game->bonusData = content.bonus->bonusData;
        parts.game->bonusSprite = content.bonus->bonusSprite;
    }
    parts.game->showModelPoint = gameRoot->CreateChild("ShowModelPoint");
    ExhibitionStage::Build(*parts.game->showModelPoint);
    parts.game->trash = gameRoot->CreateChild("Trash");

    if (!options.menuArt) options.menuArt = std::make_shared<MenuArt>();
    // A copy, because the content is const. A table or gift bag given in the options then replaces
    // the content's, while signInTableName stays as the content set it.
    MainSceneCanvas::RewardContent rewards = content.rewards;
    if (options.signInTable) rewards.signInTable = *options.signInTable;
    if (options.giftBag) rewards.giftBag = *options.giftBag;
    // Takes the parts made so far and fills in more of them: the monster inventory, the egg
    // manager and the home menu used by the next lines are not set anywhere above. It therefore
    // has to run after Game is created and before those lines.
    engine::GameObject* canvasRoot = MainSceneCanvas::Build(scene, parts, *options.menuArt, *options.safaris, rewards);
    parts.player->monsterInventory = parts.monsterInventory;
    VenueMenusBuilder::BuildHatchingScene(scene, *parts.game->eggManager);
    parts.game->menuHome->UnlockCaptureLevel = *options.unlockCaptureLevel;

    GameManager& manager = *parts.gameManager;
    // The manager's links are set before the loop below, because its root is the first to be
    // activated. That loop skips null entries, such as readDataRoot when there is no content.
    manager.game = parts.game;
    manager.dataManager = parts.dataManager;
    manager.player = parts.player;
    manager.cam = parts.cam;
    manager.captureManager = parts.captureManager;
    manager.resourcesManager = parts.resourcesManager;
    manager.homeLand = homeLand;

    // GameManager first, then in the order in which the services need each other: the resource
    // manager loads its templates and the monster table's holder its table as they are activated.
    for (engine::GameObject* root : {managerRoot, dataRoot, resourcesRoot, readDataRoot, captureRoot, homeLandRoot,
                                     bridgeRoot, parts.cam->GetGameObject(), playerRoot, scene.Find("Directional Light"),
                                     canvasRoot, gameRoot})
        if (root) root->SetActive(true);

    // Runs after the activation, and needs both the option and an installed channel SDK; otherwise
    // the scene is returned without a channel canvas.
    if (options.channelCanvas && engine.GetContext().Get<platform::ChannelSdk>()) {
        ChannelCanvas::Options channel;
        if (content.resources) channel.dataFolder = content.resources->GetRoot().parent_path();
        // The object is looked up by name below the home menu. If it is not found, the option
        // keeps its default and the channel canvas is built all the same.
        if (engine::GameObject* target = parts.game->menuHome->GetGameObject()->Find("miniVideoTarget"))
            channel.miniVideoTarget = engine::RectTransform::Of(*target);
        ChannelCanvas::Build(engine, channel);
    }
    return parts;
}
