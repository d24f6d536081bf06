#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/BonusData.h"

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

    // "Data/Resources": the resource manager's scene values, as resource paths.
    struct ResourcesSettings {
        std::string stadiumMap;
        std::string tradeMap;
        std::string captureMap;
        std::string homeLandMap;
        std::string characterPrefab;
        std::string monsterTextAsset;
        int ignoreFirstMapRandom = 0;
        static ResourcesSettings Read(engine::JsonReader& content);
    };

    // "Data/HomeMenu": the levels that grant a free capture slot and the safari buttons' maps.
    struct HomeMenuSettings {
        std::vector<int> UnlockCaptureLevel;
        std::vector<std::string> safaris;
        static HomeMenuSettings Read(engine::JsonReader& content);
    };

    // "Data/SignIn": the sign-in controller's table asset and repeat switch.
    struct SignInSettings {
        std::string dataAsset;
        bool canRepeat = false;
        static SignInSettings Read(engine::JsonReader& content);
    };

    static std::optional<BonusTable> LoadBonusTable(engine::Resources& resources);
    static std::optional<ResourcesSettings> LoadResourcesSettings(engine::Resources& resources);
    static std::optional<HomeMenuSettings> LoadHomeMenu(engine::Resources& resources);
    static std::optional<SignInSettings> LoadSignIn(engine::Resources& resources);
    // "Data/TalentBands": the MonsterTalent asset.
    static std::shared_ptr<const MonsterTalent> LoadTalentBands(engine::Resources& resources);
};
