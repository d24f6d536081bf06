#include "game/core/MainScene.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/capture/CaptureLinks.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MonsterInventory.h"
#include "game/capture/MonsterNameCanvas.h"
#include "game/capture/MonsterTalent.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/MainSceneCanvas.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/core/MenuLinks.h"
#include "game/core/Player.h"
#include "game/core/QvCanvasLink.h"
#include "game/core/TrainerTemplate.h"
#include "game/monsters/CaptureCubeTemplates.h"
#include "game/channel/ChannelCanvas.h"
#include "game/data/GameContent.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/MonsterLinks.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

engine::GameObject* AddRoot(engine::Scene& scene, std::string name)
{
    engine::GameObject* root = scene.CreateGameObject(std::move(name));
    root->SetActive(false);
    return root;
}

// The links of the folders whose services are not written yet; a test may have installed its own.
void InstallLinks(engine::Engine& engine)
{
    engine::Context& context = engine.GetContext();
    if (!context.Get<QvCanvasLink>()) QvCanvasLink::Install(engine);
    if (!context.Get<CaptureLinks>()) CaptureLinks::Install(engine);
    if (!context.Get<MonsterLinks>()) MonsterLinks::Install(engine);
    if (!context.Get<MenuLinks>()) MenuLinks::Install(engine);
}

engine::GameObject* BuildTemplates(engine::Scene& scene, MainScene::Options& options)
{
    // Inactive, so that nothing under it ever runs; copies of its children are active.
    engine::GameObject* holder = AddRoot(scene, "Templates");
    if (!options.captureCubeTemplate || !options.superCaptureCubeTemplate) {
        // The cubes and their effects name each other: they stay together under the holder.
        CaptureCubeTemplates::Set cubes = CaptureCubeTemplates::Build();
        engine::GameObject* captureCube = scene.Adopt(std::move(cubes.captureCube), holder);
        engine::GameObject* superCaptureCube = scene.Adopt(std::move(cubes.superCaptureCube), holder);
        for (auto* effect : {&cubes.laser, &cubes.capture, &cubes.spawn, &cubes.cross})
            if (*effect) scene.Adopt(std::move(*effect), holder);
        if (!options.captureCubeTemplate) options.captureCubeTemplate = captureCube;
        if (!options.superCaptureCubeTemplate) options.superCaptureCubeTemplate = superCaptureCube;
    }
    if (!options.characterTemplate) {
        engine::GameObject* trainer = scene.Adopt(TrainerTemplate::Build(), holder);
        Character* character = trainer->GetComponent<Character>();
        character->pfCaptureCube = options.captureCubeTemplate;
        character->pfSuperCaptureCube = options.superCaptureCubeTemplate;
        options.characterTemplate = trainer;
    }
    return holder;
}

Cam* BuildCam(engine::Scene& scene)
{
    engine::GameObject* root = AddRoot(scene, "Cam");
    engine::GameObject* cameraObject = root->CreateChild("MainCamera");
    cameraObject->SetTag("MainCamera");
    // Where the camera starts before the trainer's virtual camera takes it over.
    cameraObject->GetTransform().SetPosition({0.4f, 2.8f, -3.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* cam = root->AddComponent<Cam>();
    cam->Camera = camera;
    return cam;
}

// The authored talent bands of the resources, or none (logged) when absent or unreadable.
std::shared_ptr<const MonsterTalent> LoadTalentBands(engine::Engine& engine)
{
    const auto* resources = engine.GetContext().Get<engine::Resources>();
    if (!resources) return nullptr;
    const std::filesystem::path file = resources->GetRoot() / "Data" / "TalentBands.json";
    std::ifstream in(file);
    if (!in) {
        engine::log::Error("MainScene: {} not found; talents are not drawn", file.string());
        return nullptr;
    }
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false, true);
    if (json.is_discarded()) {
        engine::log::Error("MainScene: {} is not JSON", file.string());
        return nullptr;
    }
    engine::JsonReader reader(json, file.string());
    auto bands = std::make_shared<MonsterTalent>(MonsterTalent::Read(reader));
    for (const std::string& error : reader.GetErrors()) engine::log::Error("{}", error);
    return bands;
}

// A JSON file of the resources, or discarded JSON (logged) when absent or unreadable.
nlohmann::json ReadResourceJson(const engine::Resources& resources, const std::string& path)
{
    const std::filesystem::path file = resources.GetRoot() / (path + ".json");
    std::ifstream in(file);
    if (!in) {
        engine::log::Error("MainScene: {} not found", file.string());
        return nlohmann::json::value_t::discarded;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false, true);
    if (json.is_discarded()) engine::log::Error("MainScene: {} is not JSON", file.string());
    return json;
}

// The home menu's scene data of the resources ("Data/HomeMenu.json"), where the caller gave none.
void LoadHomeMenu(engine::Engine& engine, MainScene::Options& options)
{
    const auto* resources = engine.GetContext().Get<engine::Resources>();
    const nlohmann::json home = resources ? ReadResourceJson(*resources, "Data/HomeMenu") : nlohmann::json();
    const auto field = [&](const char* key) -> const nlohmann::json* {
        if (!home.is_object() || !home.contains(key)) return nullptr;
        if (home[key].is_array()) return &home[key];
        engine::log::Error("MainScene: Data/HomeMenu.json: field '{}' is not an array", key);
        return nullptr;
    };
    if (!options.unlockCaptureLevel) {
        options.unlockCaptureLevel.emplace();
        if (const nlohmann::json* levels = field("UnlockCaptureLevel"))
            for (const nlohmann::json& level : *levels)
                if (level.is_number_integer()) options.unlockCaptureLevel->push_back(level.get<int>());
    }
    if (!options.safaris) {
        options.safaris.emplace();
        if (const nlohmann::json* paths = field("safaris"))
            for (const nlohmann::json& path : *paths) {
                if (!path.is_string()) continue;
                const nlohmann::json map = ReadResourceJson(*resources, path.get<std::string>());
                if (!map.is_object()) continue;
                engine::JsonReader reader(map, path.get<std::string>() + ".json");
                options.safaris->push_back({reader.GetString("name", path.get<std::string>()), reader.GetInt("levelUnlock", 1)});
                for (const std::string& error : reader.GetErrors()) engine::log::Error("{}", error);
            }
    }
}

// The shipped content behind the scene, when the caller chose no map: see MainScene. Returns the
// resource manager, added to the still inactive `holder`.
ResourcesManager* InstallContent(engine::Engine& engine, engine::GameObject& holder, MainScene::Options& options)
{
    auto* resources = engine.GetContext().Get<engine::Resources>();
    if (options.getMap || !resources) return nullptr;
    GameContent::RegisterBuilders(*resources);
    auto* manager = holder.AddComponent<ResourcesManager>();
    if (!GameContent::ConfigureResourcesManager(*manager, *resources))
        engine::log::Error("MainScene: the special maps of Data/Resources did not all load");
    engine::Ref<ResourcesManager> chooser = manager;
    options.getMap = [chooser]() -> const engine::GameObject* {
        const Map* map = chooser ? chooser->GetMap() : nullptr;
        return map ? map->GetGameObject() : nullptr;
    };
    if (!options.clearMapLast)
        options.clearMapLast = [chooser] {
            if (chooser) chooser->mapLast(nullptr);
        };
    if (!options.characterTemplate) options.characterTemplate = resources->Load("Characters/Trainer");
    return manager;
}

// The gift bag's offer dates ("Data/GiftBag.json" rewardDate): from the start date's midnight to the
// finish date's midnight, on the game's clock (GiftBagButton.IsInLimitDate, until the gift bag is
// written). None without the resources, the file or a clock.
std::function<bool()> GiftBagDates(engine::Engine& engine)
{
    const auto* resources = engine.GetContext().Get<engine::Resources>();
    const nlohmann::json bag = resources ? ReadResourceJson(*resources, "Data/GiftBag") : nlohmann::json();
    if (!bag.is_object() || !bag.contains("rewardDate") || !bag["rewardDate"].is_object()) return {};
    engine::JsonReader period(bag["rewardDate"], "Data/GiftBag.json");
    const engine::DateTime start(period.GetInt("startRewardYear"), period.GetInt("startRewardMonth"),
                                 period.GetInt("startRewardDay"));
    const engine::DateTime finish(period.GetInt("finishRewardYear"), period.GetInt("finishRewardMonth"),
                                  period.GetInt("finishRewardDay"));
    for (const std::string& error : period.GetErrors()) engine::log::Error("{}", error);
    if (period.HasErrors()) return {};
    engine::Engine* owner = &engine;
    return [owner, start, finish] {
        const auto* clock = owner->GetContext().Get<engine::Clock>();
        if (!clock) return false;
        const engine::DateTime now = clock->Now();
        return now >= start && now <= finish;
    };
}

// Points the links' calls that the caller left unset at the menus and panels of the scene.
void WireMenus(engine::Engine& engine, MainScene::Parts& parts, const MainSceneCanvas::Panels& panels)
{
    engine::Context& context = engine.GetContext();
    engine::Ref<Game> game = parts.game;
    MenuLinks& menuLinks = *context.Get<MenuLinks>();
    engine::Ref<AMenu> signIn = panels.signIn, achievements = panels.achievements, giftBag = panels.giftBag;
    // The stand-in panels have nothing to claim: no dot, and the sign-in never opens by itself.
    if (!menuLinks.showSignIn) {
        menuLinks.showSignIn = [signIn] {
            if (signIn) signIn->Display();
        };
        if (!menuLinks.hasSignInToday) menuLinks.hasSignInToday = [] { return true; };
    }
    if (!menuLinks.showAchievements)
        menuLinks.showAchievements = [achievements] {
            if (achievements) achievements->Display();
        };
    if (!menuLinks.isGiftBagInLimitDate) menuLinks.isGiftBagInLimitDate = GiftBagDates(engine);
    if (MenuHome* home = game->menuHome.Get(); home && home->giftBagButton)
        if (auto* button = home->giftBagButton->GetGameObject()->GetComponent<engine::Button>())
            button->onClick.AddListener(home, [giftBag] {
                if (giftBag) giftBag->Display();
            });

    MonsterLinks& monsterLinks = *context.Get<MonsterLinks>();
    if (!monsterLinks.showFailCapture)
        monsterLinks.showFailCapture = [game](int captureId, const std::string& name, std::function<void(bool)> onClose) {
            if (game && game->menuFailCapture)
                game->menuFailCapture->Show(captureId, name, std::move(onClose));
            else if (onClose)
                onClose(false);
        };

    CaptureLinks& captureLinks = *context.Get<CaptureLinks>();
    if (!captureLinks.runGameClickInvoke)
        captureLinks.runGameClickInvoke = [game] {
            if (!game || !game->menuGame || !game->menuGame->clickInvoke) return;
            std::function<void()> invoke = std::move(game->menuGame->clickInvoke);
            game->menuGame->clickInvoke = nullptr;
            invoke();
        };
    if (!captureLinks.runHomeTutoInvoke)
        captureLinks.runHomeTutoInvoke = [game] {
            if (!game || !game->menuHome || !game->menuHome->tutoInvoke) return;
            std::function<void()> invoke = std::move(game->menuHome->tutoInvoke);
            game->menuHome->tutoInvoke = nullptr;
            invoke();
        };
}

void BuildLight(engine::Scene& scene)
{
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
    InstallLinks(engine);
    LoadHomeMenu(engine, options);
    Parts parts;

    engine::GameObject* managerRoot = AddRoot(scene, "GameManager");
    parts.gameManager = managerRoot->AddComponent<GameManager>();
    parts.gameManager->nvManager = engine.GetContext().Get<platform::GameUtilityManager>();

    engine::GameObject* dataRoot = AddRoot(scene, "DataManager");
    parts.dataManager = dataRoot->AddComponent<DataManager>();
    engine::GameObject* resourcesRoot = AddRoot(scene, "ResourcesManager");
    parts.resourcesManager = InstallContent(engine, *resourcesRoot, options);
    engine::GameObject* captureRoot = AddRoot(scene, "CaptureManager");
    parts.captureManager = captureRoot->AddComponent<CaptureManager>();
    parts.captureManager->monsterTalent = options.monsterTalent ? options.monsterTalent : LoadTalentBands(engine);
    engine::GameObject* homeLandRoot = AddRoot(scene, "HomeLand");

    parts.cam = BuildCam(scene);
    if (!engine.GetContext().Get<MonsterNameCanvas>()) MonsterNameCanvas::Build(engine, *parts.cam->Camera);

    parts.templates = BuildTemplates(scene, options);
    engine::GameObject* playerRoot = AddRoot(scene, "Player");
    parts.player = playerRoot->AddComponent<Player>();
    parts.player->characterPrefab = options.characterTemplate;

    BuildLight(scene);

    engine::GameObject* gameRoot = AddRoot(scene, "Game");
    parts.game = gameRoot->AddComponent<Game>();
    parts.game->getMap = std::move(options.getMap);
    parts.game->clearMapLast = std::move(options.clearMapLast);
    parts.game->bonusData = std::move(options.bonusData);
    parts.game->showModelPoint = gameRoot->CreateChild("ShowModelPoint");
    parts.game->trash = gameRoot->CreateChild("Trash");

    MainSceneCanvas::Panels panels;
    if (!options.menuArt) options.menuArt = std::make_shared<MenuArt>();
    engine::GameObject* canvasRoot = MainSceneCanvas::Build(scene, parts, *options.menuArt, *options.safaris, panels);
    parts.player->monsterInventory = parts.monsterInventory;
    parts.game->menuHome->UnlockCaptureLevel = *options.unlockCaptureLevel;
    WireMenus(engine, parts, panels);

    GameManager& manager = *parts.gameManager;
    manager.game = parts.game;
    manager.dataManager = parts.dataManager;
    manager.player = parts.player;
    manager.cam = parts.cam;
    manager.captureManager = parts.captureManager;
    manager.resourcesManager = parts.resourcesManager;

    // GameManager first, then in the order in which the services need each other.
    for (engine::GameObject* root : {managerRoot, dataRoot, resourcesRoot, captureRoot, homeLandRoot,
                                     parts.cam->GetGameObject(), playerRoot, scene.Find("Directional Light"),
                                     canvasRoot, gameRoot})
        root->SetActive(true);

    if (parts.resourcesManager) {
        // The monster table, and the links of the monsters and slot buttons to the templates.
        auto* readData = scene.CreateGameObject("ReadDataManager")->AddComponent<ReadDataManager>();
        GameContent::LinkServices(engine.GetContext(), *parts.resourcesManager, readData);
    }
    if (options.channelCanvas && engine.GetContext().Get<platform::ChannelSdk>()) {
        ChannelCanvas::Options channel;
        if (const auto* resources = engine.GetContext().Get<engine::Resources>())
            channel.dataFolder = resources->GetRoot().parent_path();
        if (engine::GameObject* target = parts.game->menuHome->GetGameObject()->Find("miniVideoTarget"))
            channel.miniVideoTarget = engine::RectTransform::Of(*target);
        ChannelCanvas::Build(engine, channel);
    }
    return parts;
}
