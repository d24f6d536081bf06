/*
 * Turns the JSON tables under "Data/" and the safari map files into typed values. Most loaders go
 * through LoadWith, which opens the file, runs a read function over it and hands the value out
 * only if the reader holds no error. The read functions therefore record problems and keep going,
 * and their result must not be used before the reader has been checked. Two loaders are more
 * lenient: LoadSafaris drops single maps and LoadGashapon drops single reward rows, keeping the
 * rest.
 */
#include "game/data/ContentTables.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/capture/MonsterTalent.h"
#include "game/data/AResourcesManager.h"
#include "game/data/ContentFields.h"
#include "game/infra/CommonTools.h"
#include "game/monsters/Safari.h"

namespace {

// Reads `file` with `read`; null (logged) when the file is missing or has any error.
template <class T, class Read>
std::optional<T> LoadWith(engine::Resources& resources, std::string_view file, Read&& read)
{
    // Paths are passed without their extension; ".json" is added below only for the name given to
    // the reader.
    std::optional<nlohmann::json> json = AResourcesManager::ReadJson(resources, file);
    if (!json) return std::nullopt;
    engine::JsonReader reader(*json, std::string(file) + ".json");
    T value = read(reader);
    // Checked once after the whole read, so one load can log several bad fields. A single error
    // discards the entire value, including the parts that did read.
    if (!reader.HasErrors()) return value;
    for (const std::string& error : reader.GetErrors()) engine::log::Error("{}", error);
    return std::nullopt;
}

}  // namespace

BonusType ContentTables::ReadBonusType(engine::JsonReader& row, const char* key)
{
    // The texts come from EnumNames, but they are paired with the enumerators by position. A type
    // added to or moved within the enum needs the same change in this list, or a text would select
    // the wrong type.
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

std::vector<ContentTables::HomeLandProducerRow> ContentTables::ReadHomeLandProducers(engine::JsonReader& content)
{
    std::vector<HomeLandProducerRow> rows;
    std::vector<engine::JsonReader> items = content.GetArray("homeLandProducers");
    for (engine::JsonReader& item : items) {
        HomeLandProducerRow row;
        // None is left out of the choices, so a row cannot name it as its work place.
        row.workingType = item.GetEnum<WorkingType>("workingType", {{"Food", WorkingType::Food},
                                                                    {"Fruit", WorkingType::Fruit},
                                                                    {"Spring", WorkingType::Spring}});
        row.bonusType = ReadBonusType(item, "bonusType");
        row.requiredUnlockTimes = item.GetInt("requiredUnlockTimes");
        row.produceIntervalTimes = item.GetFloat("produceIntervalTimes");
        row.produceCount = item.GetInt("produceCount");
        row.consumeCount = item.GetInt("consumeCount");
        row.maxCount = item.GetInt("maxCount");
        row.strTitle = item.GetString("strTitle");
        row.strDes = item.GetString("strDes");
        if (row.requiredUnlockTimes < 0) item.Fail("requiredUnlockTimes", "expected 0 or more");
        // Written as a negation so that NaN is refused along with zero and negative values; a
        // plain `<= 0` would let NaN through.
        if (!(row.produceIntervalTimes > 0)) item.Fail("produceIntervalTimes", "expected a positive number");
        // The field name travels with each value so that the error names the right field. Zero is
        // refused for all three, unlike requiredUnlockTimes, where 0 is valid.
        for (const auto& [key, value] : {std::pair{"produceCount", row.produceCount},
                                         std::pair{"consumeCount", row.consumeCount},
                                         std::pair{"maxCount", row.maxCount}})
            if (value <= 0) item.Fail(key, "expected a positive number");
        // Runs before the row is added, so a row is never compared with itself. Every earlier
        // match is reported: with three Food rows, the second records one error and the third
        // records two.
        for (const HomeLandProducerRow& earlier : rows)
            if (earlier.workingType == row.workingType)
                item.Fail("workingType", "a second producer of this work place");
        // A row with errors is added as well, which keeps the later rows at their positions in the
        // file. LoadWith throws the whole list away afterwards if anything was recorded.
        rows.push_back(std::move(row));
    }
    return rows;
}

ContentTables::BonusTable ContentTables::BonusTable::Read(engine::JsonReader& content, engine::Resources& resources)
{
    BonusTable table;
    std::vector<engine::JsonReader> rows = content.GetArray("bonusData");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::JsonReader& row = rows[i];
        BonusData data;
        data.BonusType = ReadBonusType(row, "BonusType");
        // Keeps a type's numeric value equal to its row index, so the table can be indexed by
        // type. This also rules out duplicates, since two rows of one type cannot both match their
        // index. Swapping two rows of a correct table records two errors, one for each.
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
    // The order check above passes for a table that merely stops early, so the number of rows is
    // compared too. Together the two checks mean that each type has exactly one row.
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
    // Both lists have the same row shape, so one loop fills them through pointers to the members
    // of settings. The entries keep their order in the file.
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

ContentTables::SignInSettings ContentTables::SignInSettings::Read(engine::JsonReader& content)
{
    SignInSettings settings;
    settings.dataAsset = content.GetString("dataAsset");
    settings.canRepeat = content.GetBool("canRepeat");
    return settings;
}

std::optional<ContentTables::BonusTable> ContentTables::LoadBonusTable(engine::Resources& resources)
{
    // A lambda is needed because LoadWith passes only the reader, while this read also loads
    // sprites from the resources. Loaders whose read function takes just the reader pass it
    // directly.
    return LoadWith<BonusTable>(resources, "Data/BonusData",
                                [&](engine::JsonReader& reader) { return BonusTable::Read(reader, resources); });
}

std::optional<ContentTables::ResourcesSettings> ContentTables::LoadResourcesSettings(engine::Resources& resources)
{
    return LoadWith<ResourcesSettings>(resources, "Data/Resources", &ResourcesSettings::Read);
}

std::optional<std::vector<ContentTables::HomeLandProducerRow>> ContentTables::LoadHomeLandProducers(
    engine::Resources& resources)
{
    return LoadWith<std::vector<HomeLandProducerRow>>(resources, "Data/HomeLandProducers", &ReadHomeLandProducers);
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
        // Each map file is read on its own, so an error in one is logged and costs only that
        // button. The result can be shorter than `paths`, and an index into one does not carry
        // over to the other.
        auto button = LoadWith<HomeMenuBuilder::Safari>(resources, path, [&](engine::JsonReader& map) {
            HomeMenuBuilder::Safari safari{map.GetString("name", path), map.GetInt("levelUnlock", 1)};
            // Asked for only when present, so a file without the field keeps the default of the
            // Safari struct instead of recording an error.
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
        // The same path is used twice: above as plain JSON for the button's fields, here as the
        // built template. The template is requested only after the fields have read without
        // errors.
        const engine::GameObject* map = resources.Load(path);
        // A template that did not load and one without a Safari component both end as null here,
        // so the single check below covers them.
        button->safariMap = map ? map->GetComponent<Safari>() : nullptr;
        if (!button->safariMap) {
            engine::log::Error("{}: not a safari map; its button is left out", path);
            continue;
        }
        safaris.push_back(*button);
    }
    return safaris;
}

std::optional<GiftBagContent> ContentTables::LoadGiftBag(engine::Resources& resources)
{
    return LoadWith<GiftBagContent>(resources, "Data/GiftBag", &GiftBagContent::Read);
}

std::optional<std::vector<StoreItemData>> ContentTables::LoadStore(engine::Resources& resources)
{
    return LoadWith<std::vector<StoreItemData>>(
        resources, "Data/Store", [&](engine::JsonReader& reader) { return StoreItemData::Read(reader, resources); });
}

std::optional<ContentTables::SignInSettings> ContentTables::LoadSignIn(engine::Resources& resources)
{
    return LoadWith<SignInSettings>(resources, "Data/SignIn", &SignInSettings::Read);
}

std::optional<ContentTables::GashaponSettings> ContentTables::LoadGashapon(engine::Resources& resources)
{
    static constexpr std::string_view File = "Data/Gashapon";
    // Does not use LoadWith, because there one bad row would reject the whole file. The work is
    // split instead: errors in the allowance or a missing reward array reject the file, while
    // errors in a row reject only that row.
    std::optional<nlohmann::json> json = AResourcesManager::ReadJson(resources, File);
    if (!json) return std::nullopt;
    GashaponSettings settings;
    const std::string file = std::string(File) + ".json";
    {
        engine::JsonReader reader(*json, file);
        engine::JsonReader times = reader.GetObject("gashaponTimes");
        settings.gashaponTimes.freeTimes = times.GetInt("freeTimes");
        settings.gashaponTimes.countDownSeconds = times.GetFloat("countDownSeconds");
        if (settings.gashaponTimes.freeTimes < 0) times.Fail("freeTimes", "expected 0 or more");
        if (settings.gashaponTimes.countDownSeconds < 0) times.Fail("countDownSeconds", "expected 0 or more");
        // Has is tested first because operator[] on a non-const JSON object inserts a null member
        // when the key is missing.
        if (!reader.Has("gashaponReward") || !(*json)["gashaponReward"].is_array())
            reader.Fail("gashaponReward", "expected an array of rows");
        if (reader.HasErrors()) {
            for (const std::string& error : reader.GetErrors()) engine::log::Error("{}", error);
            return std::nullopt;
        }
    }
    // Each row on its own reader: a row that does not read is left out, the others stay.
    const nlohmann::json& rows = (*json)["gashaponReward"];
    std::string weights;
    int sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are counted from 0 in the messages, so "row 2" is the third entry of the array.
        const std::string row = fmt::format("{} row {}", file, i);
        engine::JsonReader reader(rows[i], row);
        GashaponReward reward;
        reward.bonusType = ReadBonusType(reader, "bonusType");
        reward.count = reader.GetInt("count");
        reward.prop = reader.GetInt("prop");
        if (reward.count < 0) reader.Fail("count", "expected 0 or more");
        // A weight of 0 is valid: the row stays in the table and adds nothing to the sum.
        if (reward.prop < 0) reader.Fail("prop", "expected a weight of 0 or more");
        if (reader.HasErrors()) {
            for (const std::string& error : reader.GetErrors()) engine::log::Error("{}; the row is left out", error);
            // Skips the additions below as well, so a row left out does not count towards the sum.
            // With weights 50, 30 and 20 and an unreadable second row, the sum is 70 and the
            // listed weights are "50, 20".
            continue;
        }
        settings.gashaponReward.push_back(reward);
        // The separator is left off while the text is still empty, giving "50, 30, 20" without a
        // leading comma.
        weights += fmt::format("{}{}", weights.empty() ? "" : ", ", reward.prop);
        sum += reward.prop;
    }
    // The editor's check of the table, as its designers read it.
    if (sum != 100) {
        CommonTools::Log("扭蛋机奖励概率不对");
        engine::log::Error("{}: field 'gashaponReward': the weights sum to {}, not 100 ({}); each row is drawn with "
                           "its weight over that sum", file, sum, weights);
    } else {
        CommonTools::Log("扭蛋机奖励概率正确");
    }
    return settings;
}

std::optional<AchievementDatas> ContentTables::LoadAchievements(engine::Resources& resources)
{
    return LoadWith<AchievementDatas>(resources, "Data/Achievements",
                                      [&](engine::JsonReader& reader) { return AchievementDatas::Read(reader, resources); });
}

std::shared_ptr<const MonsterTalent> ContentTables::LoadTalentBands(engine::Resources& resources)
{
    std::optional<MonsterTalent> bands = LoadWith<MonsterTalent>(resources, "Data/TalentBands", &MonsterTalent::Read);
    // Failure becomes a null pointer rather than an empty optional, so callers test the pointer.
    // The bands are moved into one const object that its holders can share but not change.
    return bands ? std::make_shared<const MonsterTalent>(std::move(*bands)) : nullptr;
}
