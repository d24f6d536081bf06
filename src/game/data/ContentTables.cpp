#include "game/data/ContentTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/capture/MonsterTalent.h"
#include "game/data/AResourcesManager.h"
#include "game/data/ContentFields.h"
#include "game/monsters/Safari.h"

namespace {

// Reads `file` with `read`; null (logged) when the file is missing or has any error.
template <class T, class Read>
std::optional<T> LoadWith(engine::Resources& resources, std::string_view file, Read&& read)
{
    std::optional<nlohmann::json> json = AResourcesManager::ReadJson(resources, file);
    if (!json) return std::nullopt;
    engine::JsonReader reader(*json, std::string(file) + ".json");
    T value = read(reader);
    if (!reader.HasErrors()) return value;
    for (const std::string& error : reader.GetErrors()) engine::log::Error("{}", error);
    return std::nullopt;
}

BonusType ReadBonusType(engine::JsonReader& row, const char* key)
{
    const auto names = EnumNames(BonusType{});
    return row.GetEnum<BonusType>(key, {{names[0], BonusType::MonsterBerry},
                                        {names[1], BonusType::Monster},
                                        {names[2], BonusType::ForestSprings},
                                        {names[3], BonusType::LeafFood},
                                        {names[4], BonusType::GeneralCapture},
                                        {names[5], BonusType::AdvancedCapture},
                                        {names[6], BonusType::GeneralMonster},
                                        {names[7], BonusType::RareMonster}});
}

}  // namespace

ContentTables::BonusTable ContentTables::BonusTable::Read(engine::JsonReader& content, engine::Resources& resources)
{
    BonusTable table;
    std::vector<engine::JsonReader> rows = content.GetArray("bonusData");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::JsonReader& row = rows[i];
        BonusData data;
        data.BonusType = ReadBonusType(row, "BonusType");
        if (static_cast<std::size_t>(data.BonusType) != i) row.Fail("BonusType", "rows must follow the enum order");
        data.Name = row.GetString("Name");
        data.Icon = resources.LoadSprite(row.GetString("Icon"));
        data.LargeIcon = resources.LoadSprite(row.GetString("LargeIcon"));
        data.RoundIcon = resources.LoadSprite(row.GetString("RoundIcon"));
        data.addCount = ContentFields::IntArray(row, "addCount");
        data.RewardCount = row.GetInt("RewardCount");
        data.Des = row.GetString("Des");
        table.bonusData.push_back(std::move(data));
    }
    if (rows.size() != EnumNames(BonusType{}).size())
        content.Fail("bonusData", "expected one row per bonus type, found " + std::to_string(rows.size()));
    for (const std::string& path : ContentFields::StringArray(content, "bonusSprite"))
        table.bonusSprite.push_back(resources.LoadSprite(path));
    return table;
}

ContentTables::ResourcesSettings ContentTables::ResourcesSettings::Read(engine::JsonReader& content)
{
    ResourcesSettings settings;
    settings.stadiumMap = content.GetString("stadiumMap");
    settings.tradeMap = content.GetString("tradeMap");
    settings.captureMap = content.GetString("captureMap");
    settings.homeLandMap = content.GetString("homeLandMap");
    settings.characterPrefab = content.GetString("characterPrefab");
    settings.monsterTextAsset = content.GetString("monsterTextAsset");
    settings.ignoreFirstMapRandom = content.GetInt("ignoreFirstMapRandom");
    if (settings.ignoreFirstMapRandom < 0) content.Fail("ignoreFirstMapRandom", "expected 0 or more");
    settings.rageEffect = content.GetString("rageEffect");
    settings.potionEclat = content.GetString("potionEclat");
    for (auto [key, list] : {std::pair{"throwable", &settings.throwable}, std::pair{"prefabs", &settings.prefabs}})
        for (engine::JsonReader& item : content.GetArray(key))
            list->push_back({item.GetString("name"), item.GetString("prefab")});
    return settings;
}

ContentTables::HomeMenuSettings ContentTables::HomeMenuSettings::Read(engine::JsonReader& content)
{
    HomeMenuSettings settings;
    settings.UnlockCaptureLevel = ContentFields::IntArray(content, "UnlockCaptureLevel");
    settings.safaris = ContentFields::StringArray(content, "safaris");
    return settings;
}

ContentTables::GiftBagPeriod ContentTables::GiftBagPeriod::Read(engine::JsonReader& content)
{
    engine::JsonReader period = content.GetObject("rewardDate");
    GiftBagPeriod dates;
    dates.start = engine::DateTime(period.GetInt("startRewardYear"), period.GetInt("startRewardMonth"),
                                   period.GetInt("startRewardDay"));
    dates.finish = engine::DateTime(period.GetInt("finishRewardYear"), period.GetInt("finishRewardMonth"),
                                    period.GetInt("finishRewardDay"));
    return dates;
}

ContentTables::SignInSettings ContentTables::SignInSettings::Read(engine::JsonReader& content)
{
    SignInSettings settings;
    settings.dataAsset = content.GetString("dataAsset");
    settings.canRepeat = content.GetBool("canRepeat");
    return settings;
}

std::optional<ContentTables::BonusTable> ContentTables::LoadBonusTable(engine::Resources& resources)
{
    return LoadWith<BonusTable>(resources, "Data/BonusData",
                                [&](engine::JsonReader& reader) { return BonusTable::Read(reader, resources); });
}

std::optional<ContentTables::ResourcesSettings> ContentTables::LoadResourcesSettings(engine::Resources& resources)
{
    return LoadWith<ResourcesSettings>(resources, "Data/Resources", &ResourcesSettings::Read);
}

std::optional<ContentTables::HomeMenuSettings> ContentTables::LoadHomeMenu(engine::Resources& resources)
{
    return LoadWith<HomeMenuSettings>(resources, "Data/HomeMenu", &HomeMenuSettings::Read);
}

std::vector<HomeMenuBuilder::Safari> ContentTables::LoadSafaris(engine::Resources& resources,
                                                                const std::vector<std::string>& paths)
{
    std::vector<HomeMenuBuilder::Safari> safaris;
    using RewardType = BSafari::RewardType;
    for (const std::string& path : paths) {
        auto button = LoadWith<HomeMenuBuilder::Safari>(resources, path, [&](engine::JsonReader& map) {
            HomeMenuBuilder::Safari safari{map.GetString("name", path), map.GetInt("levelUnlock", 1)};
            if (map.Has("unlockedBy"))
                safari.unlockedBy =
                    map.GetEnum<RewardType>("unlockedBy", {{"None", RewardType::None},
                                                           {"UnlimitedSafari", RewardType::UnlimitedSafari},
                                                           {"UnlimitedCityPark", RewardType::UnlimitedCityPark},
                                                           {"NoAds", RewardType::NoAds},
                                                           {"NoAdsPremium", RewardType::NoAdsPremium}});
            return safari;
        });
        if (!button) continue;
        const engine::GameObject* map = resources.Load(path);
        button->safariMap = map ? map->GetComponent<Safari>() : nullptr;
        if (!button->safariMap) {
            engine::log::Error("{}: not a safari map; its button is left out", path);
            continue;
        }
        safaris.push_back(*button);
    }
    return safaris;
}

std::optional<ContentTables::GiftBagPeriod> ContentTables::LoadGiftBagPeriod(engine::Resources& resources)
{
    return LoadWith<GiftBagPeriod>(resources, "Data/GiftBag", &GiftBagPeriod::Read);
}

std::optional<ContentTables::SignInSettings> ContentTables::LoadSignIn(engine::Resources& resources)
{
    return LoadWith<SignInSettings>(resources, "Data/SignIn", &SignInSettings::Read);
}

std::shared_ptr<const MonsterTalent> ContentTables::LoadTalentBands(engine::Resources& resources)
{
    std::optional<MonsterTalent> bands = LoadWith<MonsterTalent>(resources, "Data/TalentBands", &MonsterTalent::Read);
    return bands ? std::make_shared<const MonsterTalent>(std::move(*bands)) : nullptr;
}
