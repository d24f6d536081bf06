#include <gtest/gtest.h>

#include "engine/app/EngineServices.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "engine/anim2d/SkeletonData.h"
#include "engine/anim2d/SkeletonGraphic.h"
#include "engine/render/Sprite.h"
#include "game/channel/GameBridge.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/MainScene.h"
#include "game/core/Map.h"
#include "game/core/MenuConfirmBack.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/core/MenuLose.h"
#include "game/core/MenuWin.h"
#include "game/core/Player.h"
#include "game/data/ContentTables.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/rewards/MenuDrawing.h"
#include "game/rewards/MenuShop.h"
#include "game/monsters/AThrowable.h"
#include "game/monsters/Monster.h"
#include "game/rewards/AchivementController.h"
#include "game/rewards/Gashapon.h"
#include "game/rewards/SignInController.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"
#include "ContentFixture.h"

namespace {

// The main scene booted as main.cpp boots it: the engine's services of the game over the shipped
// resources, the simulated channel SDK and the game-utility layer, then MainScene::Build with no
// options. Only what main lets a run choose differs: the seed, a store in memory, a clock that
// moves only when told, the channel's packaged settings.
class MainSceneContent : public ::testing::Test {
protected:
    MainSceneContent()
    {
        engine::EngineServicesOptions options;
        options.resourceRoot = ContentRoot();
        options.mute = true;
        options.manualClock = true;
        installed = services.Install(engine, nullptr, options);
        const std::filesystem::path channelFile = ContentRoot().parent_path() / "channel.json";
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(channelFile));
        utility = &platform::GameUtilityManager::Install(engine);
        parts = MainScene::Build(engine);
        manager = parts.resourcesManager;
        store = engine.GetContext().Get<engine::PrefStore>();
        settings = ContentTables::LoadResourcesSettings(*engine.GetContext().Get<engine::Resources>());
    }

    ~MainSceneContent() override { engine.Quit(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }

    engine::Engine engine{11};
    LogCapture log;
    engine::EngineServices services;
    bool installed = false;
    platform::GameUtilityManager* utility = nullptr;
    engine::PrefStore* store = nullptr;
    engine::Ref<ResourcesManager> manager;
    std::optional<ContentTables::ResourcesSettings> settings;
    MainScene::Parts parts;
    double time = 0;
};

TEST_F(MainSceneContent, EveryServiceAndSceneReferenceIsSet)
{
    ASSERT_TRUE(installed);
    ASSERT_TRUE(settings);
    Frames(1);  // the first frame enters Home, which builds the map and the character

    EXPECT_EQ(NVBehaviour::GAME.Get(), parts.game);
    EXPECT_EQ(NVBehaviour::DATAMANAGER.Get(), parts.dataManager);
    ASSERT_NE(parts.resourcesManager, nullptr);
    EXPECT_EQ(NVBehaviour::RESOURCESMANAGER.Get(), parts.resourcesManager);
    EXPECT_EQ(NVBehaviour::NVMANAGER, utility);
    EXPECT_EQ(NVBehaviour::PLAYER.Get(), parts.player);
    EXPECT_EQ(NVBehaviour::CAM.Get(), parts.cam);
    EXPECT_EQ(NVBehaviour::CAPTUREMANAGER.Get(), parts.captureManager);
    EXPECT_EQ(NVBehaviour::HOMELAND.Get(), nullptr) << "no home land is built until the home land is written";

    // Game's menus and managers. The egg manager, the stat preview and the gift-bag controller have no
    // field until their features are written.
    const Game& game = *parts.game;
    const std::vector<const AMenu*> menus = {
        game.menuHome.Get(),         game.menuShop.Get(),         game.menuGame.Get(),
        game.menuLose.Get(),         game.menuWin.Get(),          game.menuExchange.Get(),
        game.menuMonster.Get(),      game.menuMonsterFavor.Get(), game.evolutionManager.Get(),
        game.menuDrawing.Get(),      game.menuAllCaptures.Get(),  game.menuFailCapture.Get(),
        game.menuConfirmBack.Get(),  game.menuHomeLand.Get(),     game.gashapon.Get()};
    for (std::size_t i = 0; i < menus.size(); ++i) EXPECT_NE(menus[i], nullptr) << "menu " << i;
    EXPECT_TRUE(game.showModelPoint);
    EXPECT_TRUE(game.trash);
    ASSERT_TRUE(game.map);
    EXPECT_EQ(game.map->GetGameObject()->GetName(), "Map0(Clone)");
    EXPECT_EQ(game.bonusSprite.size(), EnumNames(BonusType{}).size());
    for (const auto& sprite : game.bonusSprite) EXPECT_NE(sprite, nullptr);

    // ResourcesManager's scene values and templates.
    const ResourcesManager& resources = *manager;
    EXPECT_TRUE(resources.stadiumMap);
    EXPECT_TRUE(resources.tradeMap);
    EXPECT_TRUE(resources.captureMap);
    EXPECT_EQ(resources.ignoreFirstMapRandom, settings->ignoreFirstMapRandom);
    EXPECT_TRUE(resources.rageEffect);
    EXPECT_TRUE(resources.potionEclat);
    EXPECT_NE(resources.GetPrefab("FXKnock"), nullptr);
    EXPECT_NE(resources.GetPrefab("Egg"), nullptr);
    ASSERT_EQ(resources.throwable.size(), settings->throwable.size());
    ASSERT_FALSE(resources.throwable.empty());
    for (const Throwables& item : resources.throwable) {
        ASSERT_TRUE(item.prefab) << item.name;
        EXPECT_NE(item.prefab->GetComponent<AThrowable>(), nullptr) << item.name;
        EXPECT_EQ(resources.GetThrowable(item.name), item.prefab.Get());
    }
    EXPECT_GT(resources.GetNbLoadedMaps(), 0);
    EXPECT_EQ(resources.GetNbLoadedMaps(), static_cast<int>(resources.GetAllMaps().size()));
    EXPECT_GT(resources.GetNbLoadedMonsters(), 0);
    EXPECT_EQ(resources.GetNbLoadedMonsters(), resources.GetNbMonsters());
    EXPECT_GT(resources.GetNbDisplayMonsters(), 0);
    EXPECT_GT(resources.GetNbEnemyTrainers(), 0);
    EXPECT_GT(resources.GetNbTraders(), 0);

    // The monster table, from the asset the settings name, one row per species.
    ASSERT_NE(parts.readDataManager, nullptr);
    EXPECT_EQ(ReadDataManager::Instance(), parts.readDataManager);
    EXPECT_EQ(parts.readDataManager->monsterTextAsset, settings->monsterTextAsset);
    EXPECT_EQ(static_cast<int>(parts.readDataManager->MonsterDataContents.size()), resources.GetNbMonsters());

    EXPECT_EQ(parts.dataManager->GetKey(DataManager::LEVEL), "LEVEL1");
    EXPECT_NE(parts.captureManager->monsterTalent, nullptr);
    engine::Resources& content = *engine.GetContext().Get<engine::Resources>();
    EXPECT_EQ(game.menuHome->UnlockCaptureLevel, ContentTables::LoadHomeMenu(content)->UnlockCaptureLevel);

    // The player's trainer is the one the settings name, with its hand, cubes and animator.
    const Player& player = *parts.player;
    EXPECT_EQ(player.characterPrefab.Get(), content.Load(settings->characterPrefab));
    EXPECT_EQ(player.monsterInventory.Get(), parts.monsterInventory);
    ASSERT_TRUE(player.character);
    EXPECT_TRUE(player.character->captureCubePos);
    EXPECT_TRUE(player.character->pfCaptureCube);
    EXPECT_TRUE(player.character->pfSuperCaptureCube);
    EXPECT_TRUE(player.character->animator);
    EXPECT_TRUE(parts.cam->Camera);
    EXPECT_TRUE(parts.cam->nvCamera);
}

// The reward features take their content: the bridge is published, the gashapon has its table, its
// allowance and its machine with the draw animation, the sign-in its seven days, the achievements
// their five rows; nothing is reported missing.
TEST_F(MainSceneContent, TheRewardFeaturesHaveTheirContent)
{
    Frames(2);
    ASSERT_NE(parts.gameBridge, nullptr);
    EXPECT_EQ(GameBridge::Ins.Get(), parts.gameBridge);

    const auto* gashapon = dynamic_cast<const Gashapon*>(parts.game->gashapon.Get());
    ASSERT_NE(gashapon, nullptr);
    engine::Resources& content = *engine.GetContext().Get<engine::Resources>();
    const auto table = ContentTables::LoadGashapon(content);
    ASSERT_TRUE(table);
    EXPECT_EQ(gashapon->gashaponReward.size(), table->gashaponReward.size());
    EXPECT_EQ(gashapon->gashaponTimes.freeTimes, 3);
    ASSERT_TRUE(gashapon->skeletonGraphic);
    ASSERT_TRUE(gashapon->skeletonGraphic->skeletonData);
    EXPECT_GE(gashapon->skeletonGraphic->skeletonData->animations.size(), 2u);
    for (const engine::SlotData& slot : gashapon->skeletonGraphic->skeletonData->slots)
        for (const engine::RegionAttachment& picture : slot.attachments)
            EXPECT_TRUE(picture.sprite && picture.sprite->texture && picture.sprite->texture->GetWidth() > 0) << slot.name;

    ASSERT_NE(parts.signIn, nullptr);
    EXPECT_EQ(SignInController::Instance(), parts.signIn);
    EXPECT_EQ(parts.signIn->_listSignInItems.size(), 7u);
    EXPECT_FALSE(parts.signIn->canRepeat);
    ASSERT_NE(parts.achievements, nullptr);
    EXPECT_EQ(AchivementController::Instance(), parts.achievements);
    for (const char* type : {"Monster", "AllMonster", "AdvancedCapture", "Video", "FullLevel"})
        EXPECT_NE(parts.achievements->FindItem(type), nullptr) << type;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(MainSceneContent, EveryBonusTypeHasItsRow)
{
    const auto names = EnumNames(BonusType{});
    ASSERT_EQ(parts.game->bonusData.size(), names.size());
    engine::Random random(3);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto type = static_cast<BonusType>(i);
        const BonusData& row = parts.game->GetBonusData(type);
        EXPECT_EQ(row.BonusType, type) << names[i];
        EXPECT_FALSE(row.Name.empty()) << names[i];
        EXPECT_FALSE(row.Des.empty()) << names[i];
        EXPECT_TRUE(row.Icon && row.LargeIcon && row.RoundIcon) << names[i];
        EXPECT_FALSE(row.addCount.empty()) << names[i];
        EXPECT_GT(row.AddCount(random), 0) << names[i];
        EXPECT_FALSE(row.AddDes().empty()) << names[i];
    }
}

// The first frame reads the codex as its menu's Init would: a fresh install stores every species
// that loaded, in id order, as not caught yet.
TEST_F(MainSceneContent, AFreshInstallsCodexHoldsEverySpeciesNotCaught)
{
    EXPECT_FALSE(store->HasKey("DRAWING1"));
    Frames(1);
    ASSERT_TRUE(store->HasKey("DRAWING1"));
    const nlohmann::ordered_json drawings = nlohmann::ordered_json::parse(store->GetString("DRAWING1"));
    std::vector<std::string> names;
    for (const auto& [name, caught] : drawings.items()) {
        names.push_back(name);
        EXPECT_EQ(caught, false) << name;
    }
    std::vector<std::string> species;
    for (const auto& monster : manager->GetAllMonster()) species.push_back(monster->monsterCustomization.name);
    EXPECT_EQ(names, species);
}

// The stun and the rage of a monster show the content's effects.
TEST_F(MainSceneContent, AStunnedOrEnragedMonsterShowsItsEffect)
{
    Frames(2);
    ASSERT_TRUE(parts.game->map);
    std::vector<Monster*> wild = parts.game->map->GetStepMonsters();
    ASSERT_FALSE(wild.empty());
    Monster& monster = *wild.front();
    monster.Stun();
    monster.Rage();
    Frames(1);
    EXPECT_NE(monster.GetGameObject()->Find("FXKnock(Clone)"), nullptr);
    EXPECT_NE(monster.GetGameObject()->Find("Rage(Clone)"), nullptr);
    Frames(75);  // the stun lasts 2 s
    EXPECT_EQ(monster.GetGameObject()->Find("FXKnock(Clone)"), nullptr);
}

TEST_F(MainSceneContent, TheFirstHomeFrameShowsLevelOnesMapWithItsMonsters)
{
    ASSERT_TRUE(manager);
    Frames(3);

    EXPECT_EQ(parts.game->state(), GameStates::Home);
    ASSERT_TRUE(parts.game->map);
    EXPECT_EQ(parts.game->map->GetGameObject()->GetName(), "Map0(Clone)");
    const nlohmann::json map0 = ReadContentJson("Maps/Map0");
    EXPECT_EQ(parts.game->map->GetStepMonsters().size(), map0["steps"][0]["enemies"].size());
    ASSERT_TRUE(parts.player->character);
    EXPECT_EQ(parts.player->character->GetGameObject()->GetName(), "Trainer(Clone)");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// The beam goes along the held cube's up axis: once the trainer's arm has risen to aim, that axis
// must point where the trainer faces, or the beam misses what the player aims at.
TEST_F(MainSceneContent, TheTrainerAimsAHeldCubeWhereItFaces)
{
    Frames(3);
    Character* character = parts.player->character.Get();
    ASSERT_NE(character, nullptr);
    character->ChangeItem(*character->pfCaptureCube, -1);
    Frames(20);
    const AThrowable* cube = character->throwable.Get();
    ASSERT_NE(cube, nullptr);
    const engine::Vector3 forward = character->GetTransform().Forward();
    EXPECT_LT(glm::dot(cube->GetTransform().Up(), forward), 0.5f) << "the arm hangs: the cube points elsewhere";

    character->animator->SetBool("capturing", true);
    Frames(10);
    EXPECT_GT(glm::dot(cube->GetTransform().Up(), forward), 0.99f);
    EXPECT_GT(cube->GetTransform().GetPosition().y, 1.2f) << "held out at shoulder height";
}

}  // namespace
