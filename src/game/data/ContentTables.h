#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/capture/WorkingType.h"
#include "game/core/BonusData.h"
#include "game/core/HomeMenuBuilder.h"
#include "game/rewards/AchievementDatas.h"
#include "game/rewards/GashaponReward.h"
#include "game/rewards/GashaponTimes.h"
#include "game/rewards/GiftBagContent.h"
#include "game/rewards/StoreItemData.h"

namespace engine {
class JsonReader;
class Resources;
struct Sprite;
}  // namespace engine
class MonsterTalent;

// Typed loaders of the features' scene data in "Data/*.json", each with its explicit fields.
// Every Load reads the file from the resources, logs its errors with the file and the field, and
// yields nothing when there is any (the caller keeps its defaults); Read is the same on a reader.
class ContentTables {
public:
    // "Data/BonusData": the row of every bonus type and the small icons, both in enum order.
    struct BonusTable {
        std::vector<BonusData> bonusData;                          // Game.bonusData
        std::vector<std::shared_ptr<engine::Sprite>> bonusSprite;  // Game.bonusSprite
        static BonusTable Read(engine::JsonReader& content, engine::Resources& resources);
    };

    // A template of a named list: {"name": ..., "prefab": resource path}.
    struct NamedTemplate {
        std::string name;
        std::string prefab;
    };

    // "Data/Resources": the scene values of the resource manager (the special maps, the effects and
    // the named throwables and prefabs), of the player (its character) and of the monster table's
    // holder, as resource paths.
    struct ResourcesSettings {
        std::string stadiumMap;
        std::string tradeMap;
        std::string captureMap;
        std::string homeLandMap;
        std::string characterPrefab;   // Player.characterPrefab
        std::string monsterTextAsset;  // ReadDataManager.monsterTextAsset
        int ignoreFirstMapRandom = 0;
        std::string rageEffect;
        std::string potionEclat;
        std::vector<NamedTemplate> throwable;
        std::vector<NamedTemplate> prefabs;
        static ResourcesSettings Read(engine::JsonReader& content);
    };

    // "Data/HomeMenu": the levels that grant a free capture slot and the safari buttons' maps.
    struct HomeMenuSettings {
        std::vector<int> UnlockCaptureLevel;
        std::vector<std::string> safaris;  // resource paths of the safari maps
        static HomeMenuSettings Read(engine::JsonReader& content);
    };

    // "Data/SignIn": the sign-in controller's table asset and repeat switch.
    struct SignInSettings {
        std::string dataAsset;
        bool canRepeat = false;
        static SignInSettings Read(engine::JsonReader& content);
    };

    // "Data/Gashapon": the reward table and the free allowance. A row that does not read (an unknown
    // type, a count or weight below 0) is reported with the file and the row and left out; weights
    // that do not sum to 100 are reported (CommonTools.Log "扭蛋机奖励概率不对" and a line naming the
    // file and the rows' weights), and the table draws by the weights as they are.
    struct GashaponSettings {
        std::vector<GashaponReward> gashaponReward;
        GashaponTimes gashaponTimes;
    };

    // A BonusType field named as in the enum ("LeafFood").
    static BonusType ReadBonusType(engine::JsonReader& content, const char* key);

    // "Data/HomeLandProducers": one row per home-land producer, in producer-index order, with the
    // configured values of HomeLandProducer. Each work place once (never None); the interval, the
    // counts and the capacity positive; the unlock videos not negative.
    struct HomeLandProducerRow {
        WorkingType workingType = WorkingType::None;
        BonusType bonusType = BonusType::LeafFood;
        int requiredUnlockTimes = 0;
        float produceIntervalTimes = 0;
        int produceCount = 0;
        int consumeCount = 0;
        int maxCount = 0;
        std::string strTitle;
        std::string strDes;
    };
    static std::vector<HomeLandProducerRow> ReadHomeLandProducers(engine::JsonReader& content);

    static std::optional<BonusTable> LoadBonusTable(engine::Resources& resources);
    static std::optional<std::vector<HomeLandProducerRow>> LoadHomeLandProducers(engine::Resources& resources);
    static std::optional<ResourcesSettings> LoadResourcesSettings(engine::Resources& resources);
    static std::optional<HomeMenuSettings> LoadHomeMenu(engine::Resources& resources);
    // The home menu's button of each safari map: the map file's `name` (default: its path),
    // `levelUnlock` (default 1) and `unlockedBy` (default UnlimitedSafari), and the map's template.
    // A path that is refused, does not read or does not build a safari is logged and left out.
    static std::vector<HomeMenuBuilder::Safari> LoadSafaris(engine::Resources& resources,
                                                            const std::vector<std::string>& paths);
    // "Data/GiftBag": the gift bag's period, distributions and popup delays.
    static std::optional<GiftBagContent> LoadGiftBag(engine::Resources& resources);
    // "Data/Store": the store's items in grid order.
    static std::optional<std::vector<StoreItemData>> LoadStore(engine::Resources& resources);
    static std::optional<SignInSettings> LoadSignIn(engine::Resources& resources);
    static std::optional<GashaponSettings> LoadGashapon(engine::Resources& resources);
    static std::optional<AchievementDatas> LoadAchievements(engine::Resources& resources);
    // "Data/TalentBands": the MonsterTalent asset.
    static std::shared_ptr<const MonsterTalent> LoadTalentBands(engine::Resources& resources);
};
