/*
 * Boots the whole main scene over the shipped content and checks that its parts are wired together
 * and filled from that content. The fixture's constructor does the boot, and each test then moves
 * the game on with Frames, because the map, the character and the codex only appear once a frame
 * has run. Many expected values are read from the same content tables the game loads, so a change
 * of content does not need a change here. Errors are gathered from the boot onward, and several
 * tests end by requiring that there were none.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineServices.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "engine/anim2d/SkeletonData.h"
#include "engine/anim2d/SkeletonGraphic.h"
#include "engine/render/Sprite.h"
#include "game/channel/GameBridge.h"
#include "game/capture/MenuMonster.h"
#include "game/capture/MenuMonsterFavor.h"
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
#include "game/evolution/DisplayMonster.h"
#include "game/evolution/EvolutionManager.h"
#include "game/evolution/ExhibitionMonster.h"
#include "game/homeland/HomeLand.h"
#include "game/homeland/HomeLandMap.h"
#include "game/homeland/HomeLandProducer.h"
#include "game/homeland/HomeLandResources.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/monsters/AThrowable.h"
#include "game/monsters/BSafari.h"
#include "game/monsters/Egg.h"
#include "game/monsters/EggManager.h"
#include "game/monsters/EnemyTrainer.h"
#include "game/monsters/MapTrade.h"
#include "game/monsters/MapTradeCapture.h"
#include "game/monsters/MenuExchange.h"
#include "game/monsters/Monster.h"
#include "game/rewards/AchivementController.h"
#include "game/rewards/Gashapon.h"
#include "game/rewards/MenuDrawing.h"
#include "game/rewards/MenuShop.h"
#include "game/rewards/SignInController.h"
#include "game/monsters/Safari.h"
#include "game/monsters/Stadium.h"
#include "game/monsters/Trader.h"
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
        // The result is stored instead of asserted because gtest's ASSERT macros cannot be used in
        // a constructor; the first test checks it.
        installed = services.Install(engine, nullptr, options);
        // The channel's file lies beside the content root, not inside it: for a root of a/content
        // the path is a/channel.json.
        const std::filesystem::path channelFile = ContentRoot().parent_path() / "channel.json";
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(channelFile));
        utility = &platform::GameUtilityManager::Install(engine);
        // Build receives only the engine, so the services, the channel SDK and the utility layer
        // have to be installed on it before this call.
        parts = MainScene::Build(engine);
        manager = parts.resourcesManager;
        store = engine.GetContext().Get<engine::PrefStore>();
        settings = ContentTables::LoadResourcesSettings(*engine.GetContext().Get<engine::Resources>());
    }

    // Quit runs in the destructor's body, while the services, the log capture and the scene
    // references are still alive; members are destroyed only after it.
    ~MainSceneContent() override { engine.Quit(); }

    void Frames(int count)
    {
        // The time is advanced after each frame and kept between calls, so the first frame runs at
        // 0 and 30 frames make one second of game time, whatever the real clock does.
        for (int i = 0; i < count; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }

    // The order of the members matters: the engine is constructed first and destroyed last, after
    // everything that was installed on it. The fixed seed makes the game's draws repeat from run
    // to run.
    engine::Engine engine{11};
    // Listens before the constructor's body starts, so errors logged while the scene is being
    // built count in every later check of Errors().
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

    // The statics are compared by identity with what Build returned. Each test builds a new scene,
    // so a static still pointing at an earlier one would fail here.
    EXPECT_EQ(NVBehaviour::GAME.Get(), parts.game);
    EXPECT_EQ(NVBehaviour::DATAMANAGER.Get(), parts.dataManager);
    ASSERT_NE(parts.resourcesManager, nullptr);
    EXPECT_EQ(NVBehaviour::RESOURCESMANAGER.Get(), parts.resourcesManager);
    EXPECT_EQ(NVBehaviour::NVMANAGER, utility);
    EXPECT_EQ(NVBehaviour::PLAYER.Get(), parts.player);
    EXPECT_EQ(NVBehaviour::CAM.Get(), parts.cam);
    EXPECT_EQ(NVBehaviour::CAPTUREMANAGER.Get(), parts.captureManager);
    ASSERT_TRUE(NVBehaviour::HOMELAND);
    EXPECT_EQ(NVBehaviour::HOMELAND->GetGameObject()->GetName(), "HomeLand");

    // Game's menus and managers. The gift-bag controller has no field until its feature is written.
    const Game& game = *parts.game;
    // Listed as their common base so that one loop covers them. A failure prints the position,
    // counted from 0: "menu 5" is menuExchange.
    const std::vector<const AMenu*> menus = {
        game.menuHome.Get(),         game.menuShop.Get(),         game.menuGame.Get(),
        game.menuLose.Get(),         game.menuWin.Get(),          game.menuExchange.Get(),
        game.menuMonster.Get(),      game.menuMonsterFavor.Get(), game.evolutionManager.Get(),
        game.menuDrawing.Get(),      game.menuAllCaptures.Get(),  game.menuFailCapture.Get(),
        game.menuConfirmBack.Get(),  game.menuHomeLand.Get(),     game.gashapon.Get(),
        game.eggManager.Get()};
    for (std::size_t i = 0; i < menus.size(); ++i) EXPECT_NE(menus[i], nullptr) << "menu " << i;
    EXPECT_TRUE(game.showModelPoint);
    EXPECT_TRUE(game.trash);
    ASSERT_TRUE(game.map);
    // The "(Clone)" ending tells the instance placed in the scene from the template it was made
    // from.
    EXPECT_EQ(game.map->GetGameObject()->GetName(), "Map0(Clone)");
    // One sprite per enumerator: a bonus type added without its sprite fails here.
    EXPECT_EQ(game.bonusSprite.size(), EnumNames(BonusType{}).size());
    for (const auto& sprite : game.bonusSprite) EXPECT_NE(sprite, nullptr);

    // The growth stage's scene references.
    const EvolutionManager& stage = *game.evolutionManager;
    // Conditions joined like this fail as a whole, without saying which reference is unset; split
    // them to find it.
    EXPECT_TRUE(stage.cameraPivot && stage.tCharacter && stage.tCamera);
    EXPECT_NE(stage.GetStageCamera(), nullptr);
    EXPECT_TRUE(stage.fxEvolution && stage.fxEvolution2 && stage.fxUpgrade1 && stage.fxUpgrade2);
    EXPECT_TRUE(stage.menuEvolution && stage.tutoEvolution);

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
    // Without this, an empty table on both sides would pass the size check and leave the loop
    // below with nothing to verify.
    ASSERT_FALSE(resources.throwable.empty());
    for (const Throwables& item : resources.throwable) {
        // Must be an ASSERT: the next line dereferences the prefab.
        ASSERT_TRUE(item.prefab) << item.name;
        EXPECT_NE(item.prefab->GetComponent<AThrowable>(), nullptr) << item.name;
        // The lookup by name has to lead back to the item's own prefab, so two items sharing a
        // name but not a prefab cannot both pass.
        EXPECT_EQ(resources.GetThrowable(item.name), item.prefab.Get());
    }
    EXPECT_GT(resources.GetNbLoadedMaps(), 0);
    // The reported count has to agree with the list itself, so a map counted but not kept, or kept
    // but not counted, shows up.
    EXPECT_EQ(resources.GetNbLoadedMaps(), static_cast<int>(resources.GetAllMaps().size()));
    EXPECT_GT(resources.GetNbLoadedMonsters(), 0);
    EXPECT_EQ(resources.GetNbLoadedMonsters(), resources.GetNbMonsters());
    EXPECT_GT(resources.GetNbDisplayMonsters(), 0);
    for (int i = 0; i < resources.GetNbDisplayMonsters(); ++i)
        EXPECT_NE(resources.GetDisplayMonster(i)->GetComponent<DisplayMonster>(), nullptr) << "display rig " << i;
    EXPECT_GT(resources.GetNbEnemyTrainers(), 0);
    EXPECT_GT(resources.GetNbTraders(), 0);

    // The special maps, their people and the egg, with the references their rules use.
    const auto* stadium = resources.stadiumMap->GetGameObject()->GetComponent<Stadium>();
    ASSERT_NE(stadium, nullptr);
    EXPECT_TRUE(stadium->tTrainer && stadium->cinematic.trainercam && stadium->cinematic.transitionCam);
    const auto* trade = resources.tradeMap->GetGameObject()->GetComponent<MapTrade>();
    ASSERT_NE(trade, nullptr);
    EXPECT_TRUE(trade->tTrader && trade->tMonster && trade->tGivenMonster);
    const auto* captureTrade = resources.captureMap->GetGameObject()->GetComponent<MapTradeCapture>();
    ASSERT_NE(captureTrade, nullptr);
    EXPECT_TRUE(captureTrade->tTrader && captureTrade->spCapture && captureTrade->spSuperCapture);
    // Trainers are looked up at every fifth level from 5 to 30; the traders below come two levels
    // after each of the first five, 5 + 2 = 7 up to 25 + 2 = 27.
    for (int level : {5, 10, 15, 20, 25, 30}) {
        const EnemyTrainer* trainer = resources.GetEnemyTrainer(level);
        ASSERT_NE(trainer, nullptr) << level;
        EXPECT_FALSE(trainer->firstname.empty());
        EXPECT_TRUE(trainer->tHand && trainer->tMonstersTeam && trainer->pfCube && trainer->fxSpawn);
        // A trainer without rounds would skip the loops below and pass unchecked.
        ASSERT_FALSE(trainer->rounds.empty());
        for (const EnemyTrainer::Round& round : trainer->rounds)
            for (const auto& monster : round.monstersTeam) EXPECT_TRUE(monster) << trainer->firstname;
    }
    for (int level : {7, 12, 17, 22, 27}) {
        const Trader* trader = resources.GetTrader(level);
        ASSERT_NE(trader, nullptr) << level;
        EXPECT_TRUE(trader->givenMonster && trader->fxSmokePuff) << level;
    }
    const auto* egg = resources.GetPrefab("Egg")->GetComponent<Egg>();
    ASSERT_NE(egg, nullptr);
    EXPECT_TRUE(egg->mesh && egg->fractures);
    EXPECT_FALSE(egg->pfMonstersPool.empty());
    ASSERT_EQ(game.menuHome->bSafaris.size(), 2u);
    for (const auto& button : game.menuHome->bSafaris) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->safariMap);
        // The label is compared with the map's own name, so renaming a map in the content needs no
        // change here, but a button showing another map's name fails.
        EXPECT_EQ(button->tName->GetText(), button->safariMap->mapName);
        EXPECT_FALSE(button->safariMap->monsterPool.empty());
        EXPECT_GT(button->safariMap->roamPoints->GetChildCount(), 0u);
    }
    EXPECT_TRUE(game.menuExchange->bExchange && game.menuExchange->bNo);
    const EggManager& eggs = *game.eggManager;
    EXPECT_TRUE(eggs.bEgg && eggs.egg && eggs.eggFill && eggs.timerEgg && eggs.eggclosion && eggs.cameraPivot);

    // The monster table, from the asset the settings name, one row per species.
    ASSERT_NE(parts.readDataManager, nullptr);
    EXPECT_EQ(ReadDataManager::Instance(), parts.readDataManager);
    EXPECT_EQ(parts.readDataManager->monsterTextAsset, settings->monsterTextAsset);
    // Equal counts catch both a species without a row and a row left behind by a removed species.
    EXPECT_EQ(static_cast<int>(parts.readDataManager->MonsterDataContents.size()), resources.GetNbMonsters());

    EXPECT_EQ(parts.dataManager->GetKey(DataManager::LEVEL), "LEVEL1");
    EXPECT_NE(parts.captureManager->monsterTalent, nullptr);
    engine::Resources& content = *engine.GetContext().Get<engine::Resources>();
    EXPECT_EQ(game.menuHome->UnlockCaptureLevel, ContentTables::LoadHomeMenu(content)->UnlockCaptureLevel);

    // The player's trainer is the one the settings name, with its hand, cubes and animator.
    const Player& player = *parts.player;
    // Compares pointers: the player must hold the very template that the resources return for this
    // path, not a copy of it.
    EXPECT_EQ(player.characterPrefab.Get(), content.Load(settings->characterPrefab));
    EXPECT_EQ(player.monsterInventory.Get(), parts.monsterInventory);
    ASSERT_TRUE(player.character);
    EXPECT_TRUE(player.character->captureCubePos);
    EXPECT_TRUE(player.character->pfCaptureCube);
    EXPECT_TRUE(player.character->pfSuperCaptureCube);
    EXPECT_TRUE(player.character->animator);
    EXPECT_TRUE(parts.cam->Camera);
    EXPECT_TRUE(parts.cam->nvCamera);

    // The home land: a producer per row of its content, in that order, and the valley's map.
    const HomeLand& land = *NVBehaviour::HOMELAND;
    const auto rows = ContentTables::LoadHomeLandProducers(content);
    ASSERT_TRUE(rows);
    // The sizes must match before the loop, which uses one index for both the producers and the
    // rows.
    ASSERT_EQ(land.GetProducerCount(), static_cast<int>(rows->size()));
    for (std::size_t i = 0; i < rows->size(); ++i) {
        // Producer i is checked against row i, so the order of the rows is part of the contract:
        // swapping two rows that differ fails unless the producers swap with them.
        const HomeLandProducer* producer = land.GetHomeLandProducer(static_cast<int>(i));
        ASSERT_NE(producer, nullptr);
        EXPECT_EQ(producer->GetGameObject(), land.GetGameObject()) << "the producers sit on the service's object";
        EXPECT_EQ(producer->workingType, (*rows)[i].workingType);
        EXPECT_EQ(producer->bonusType, (*rows)[i].bonusType);
        EXPECT_EQ(producer->maxCount, (*rows)[i].maxCount);
        EXPECT_EQ(producer->strTitle, (*rows)[i].strTitle);
    }
    ASSERT_TRUE(land.mapTemplate);
    EXPECT_EQ(land.mapTemplate->GetGameObject(), content.Load(settings->homeLandMap));
    const HomeLandMap& valley = *land.mapTemplate;
    EXPECT_TRUE(valley.virtualCamera && valley.camPivot && valley.monsterNode);
    EXPECT_EQ(valley.producers.size(), rows->size());
    // With at least as many points as monsters to place, each monster can have a point of its own.
    EXPECT_GE(static_cast<int>(valley.bornPoint.size()), valley.spwanMonsterCount);

    // The home land's menu and its scene references.
    const MenuHomeLand& menu = *game.menuHomeLand;
    // The references have different types, so each is reduced to whether it is set. The position
    // printed on failure counts from 0: "reference 9" is txtRewardCount.
    const std::vector<bool> references = {
        bool(menu.btnBack),         bool(menu.txtTitle),       bool(menu.txtDes),          bool(menu.objWorkInfo),
        bool(menu.btnDoubleReward), bool(menu.btnReward),      bool(menu.btnClose),        bool(menu.txtLeftTime),
        bool(menu.txtProduceCount), bool(menu.txtRewardCount), bool(menu.btnChangeWorker), bool(menu.btnResign),
        bool(menu.hungerProgressNode), bool(menu.txtName),     bool(menu.imgWorker),       bool(menu.pfWorkItem),
        bool(menu.workItemNode),    bool(menu.homeLandResources), bool(menu.imgStoreFill), bool(menu.txtStoreFill)};
    for (std::size_t i = 0; i < references.size(); ++i) EXPECT_TRUE(references[i]) << "reference " << i;
    EXPECT_FALSE(menu.imgRewards.empty());
    EXPECT_EQ(menu.allWorkItems.size(), parts.captureManager->allCaptures.size()) << "an entry per capture slot";
    // Vectors compare element by element, so the order of these rows counts as well as their
    // presence.
    EXPECT_EQ(menu.homeLandResources->bonusType,
              (std::vector<BonusType>{BonusType::LeafFood, BonusType::MonsterBerry, BonusType::ForestSprings}))
        << "a row for every consumable the bonus event carries";
}

// The reward features take their content: the bridge is published, the gashapon has its table, its
// allowance and its machine with the draw animation, the sign-in its seven days, the achievements
// their five rows; nothing is reported missing.
TEST_F(MainSceneContent, TheRewardFeaturesHaveTheirContent)
{
    Frames(2);
    ASSERT_NE(parts.gameBridge, nullptr);
    EXPECT_EQ(GameBridge::Ins.Get(), parts.gameBridge);

    // The cast gives null when the menu is of another class, so this also checks the type behind
    // the reference.
    const auto* gashapon = dynamic_cast<const Gashapon*>(parts.game->gashapon.Get());
    ASSERT_NE(gashapon, nullptr);
    engine::Resources& content = *engine.GetContext().Get<engine::Resources>();
    const auto table = ContentTables::LoadGashapon(content);
    ASSERT_TRUE(table);
    // Only the number of rewards is compared with the table, not what each one holds.
    EXPECT_EQ(gashapon->gashaponReward.size(), table->gashaponReward.size());
    EXPECT_EQ(gashapon->gashaponTimes.freeTimes, 3);
    ASSERT_TRUE(gashapon->skeletonGraphic);
    ASSERT_TRUE(gashapon->skeletonGraphic->skeletonData);
    EXPECT_GE(gashapon->skeletonGraphic->skeletonData->animations.size(), 2u);
    // Goes down to each picture of each slot, since a skeleton can load while one of its textures
    // is absent; a width of 0 counts as no picture.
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
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // logged messages.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// Walks the enumerators by value from 0, so a type without a row, or a lookup that returns another
// type's row, is reported under the enumerator's name.
TEST_F(MainSceneContent, EveryBonusTypeHasItsRow)
{
    const auto names = EnumNames(BonusType{});
    ASSERT_EQ(parts.game->bonusData.size(), names.size());
    // A generator of its own with a fixed seed keeps the drawn count repeatable and leaves the
    // engine's sequence alone.
    engine::Random random(3);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto type = static_cast<BonusType>(i);
        const BonusData& row = parts.game->GetBonusData(type);
        // The row names its own type, which shows that the lookup did not land on a neighbouring
        // row.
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
    // The key must be absent after the boot; otherwise the check after the frame would not show
    // that the frame wrote it.
    EXPECT_FALSE(store->HasKey("DRAWING1"));
    Frames(1);
    ASSERT_TRUE(store->HasKey("DRAWING1"));
    // The ordered variant keeps the keys as they were written; plain json would sort them by name
    // and lose the order that is compared below.
    const nlohmann::ordered_json drawings = nlohmann::ordered_json::parse(store->GetString("DRAWING1"));
    std::vector<std::string> names;
    for (const auto& [name, caught] : drawings.items()) {
        names.push_back(name);
        EXPECT_EQ(caught, false) << name;
    }
    std::vector<std::string> species;
    for (const auto& monster : manager->GetAllMonster()) species.push_back(monster->monsterCustomization.name);
    // One comparison covers missing, extra and misplaced species. Two species sharing a name would
    // fail too, as the object keeps one entry per key.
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
    // The effects are looked for after one frame, well within the length of the stun.
    Frames(1);
    EXPECT_NE(monster.GetGameObject()->Find("FXKnock(Clone)"), nullptr);
    EXPECT_NE(monster.GetGameObject()->Find("Rage(Clone)"), nullptr);
    // 75 frames at 30 per second are 2.5 s, half a second more than the stun needs to run out.
    Frames(75);  // the stun lasts 2 s
    // Only the stun's effect has to be gone by now; nothing is required of the rage's.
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
    // The expected number comes from the map's file: the enemies of its first step, at index 0.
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
    // 20 frames, two thirds of a second, let the animation settle with the cube in hand before the
    // first measurement.
    Frames(20);
    const AThrowable* cube = character->throwable.Get();
    ASSERT_NE(cube, nullptr);
    const engine::Vector3 forward = character->GetTransform().Forward();
    // Between unit vectors the dot product is the cosine of the angle, so below 0.5 means more
    // than 60 degrees apart. Without this check, a cube that pointed forward all the time would
    // pass the one after the arm rises.
    EXPECT_LT(glm::dot(cube->GetTransform().Up(), forward), 0.5f) << "the arm hangs: the cube points elsewhere";

    // Sets the animator's parameter directly, so the pose is tested without any player input.
    character->animator->SetBool("capturing", true);
    Frames(10);
    // A cosine above 0.99 leaves about 8 degrees between the cube's axis and the trainer's facing.
    EXPECT_GT(glm::dot(cube->GetTransform().Up(), forward), 0.99f);
    EXPECT_GT(cube->GetTransform().GetPosition().y, 1.2f) << "held out at shoulder height";
}

// The display models of the monster menu and the favor prompt: a copy under the show point, at its
// place, at the template's own scale; only the favor prompt's is crying.
TEST_F(MainSceneContent, ExhibitionModelsStandAtTheShowPointAndCryOnlyWhenAsked)
{
    Frames(1);
    Game& game = *parts.game;
    const int last = manager->GetNbMonsters() - 1;
    // Takes the two ends of the id range, 0 and the count minus one, and uses one for each value
    // of the cry flag.
    for (const auto& [id, cry] : {std::pair{0, false}, std::pair{last, true}}) {
        SCOPED_TRACE(id);
        engine::GameObject* model = game.ShowExhibitionMonster(id, cry);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetParent(), game.showModelPoint.Get());
        EXPECT_TRUE(model->IsActiveInHierarchy());
        const ExhibitionMonster* exhibition = model->GetComponent<ExhibitionMonster>();
        ASSERT_NE(exhibition, nullptr);
        // Has to be positive, or a model shrunk to nothing would still pass the scale comparison
        // that follows.
        EXPECT_GT(exhibition->scaleRatio, 0.0f);
        EXPECT_EQ(model->GetTransform().GetLocalScale(), engine::Vector3(exhibition->scaleRatio));
        // A local position of zero puts the model exactly at its parent, the show point.
        EXPECT_EQ(model->GetTransform().GetLocalPosition(), engine::Vector3(0));
        ASSERT_TRUE(exhibition->objTear && exhibition->objBandage);
        // If the copy still referred to the template's objects, the two checks below would read
        // the template's state instead of the model on show.
        EXPECT_TRUE(exhibition->objTear->IsChildOf(*model)) << "the copy's own decorations";
        EXPECT_EQ(exhibition->objTear->IsActiveInHierarchy(), cry);
        EXPECT_EQ(exhibition->objBandage->IsActiveInHierarchy(), cry);
        // No frame runs between the two passes, so the model is removed at once instead of being
        // left under the show point for the next one.
        engine.GetScene().DestroyImmediate(model);
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    // Ids start at 0, so last + 1 is the first one out of range: it yields null and is reported.
    EXPECT_EQ(game.ShowExhibitionMonster(last + 1, false), nullptr);
    // The log was empty just before, so this single error belongs to the refused id.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
