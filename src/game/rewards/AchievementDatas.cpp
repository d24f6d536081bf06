/*
 * Reads the achievement rows from JSON into a checked list and serves them as a map by type. Read
 * fills the list row by row and reports faults to the reader as it goes. The map is filled from
 * the list at the first lookup, so the list has to be complete before then.
 */
#include "game/rewards/AchievementDatas.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/data/ContentTables.h"

const OrderedDictionary<std::string, AchievementData>& AchievementDatas::DicAchiData() const
{
    // _built is not reset here, so a later change of listAchiDatas does not reach the map.
    if (!_built) {
        _built = true;
        for (const AchievementData& data : listAchiDatas) _dicAchiData.Add(data.type, data);
    }
    return _dicAchiData;
}

AchievementDatas AchievementDatas::Read(engine::JsonReader& content, engine::Resources& resources)
{
    AchievementDatas datas;
    for (engine::JsonReader& row : content.GetArray("listAchiDatas")) {
        AchievementData data;
        data.type = row.GetEnum<std::string>("type", {{"Monster", "Monster"},
                                                      {"AllMonster", "AllMonster"},
                                                      {"AdvancedCapture", "AdvancedCapture"},
                                                      {"Video", "Video"},
                                                      {"FullLevel", "FullLevel"}});
        for (const AchievementData& earlier : datas.listAchiDatas)
            if (earlier.type == data.type) row.Fail("type", "a second entry of '" + data.type + "'");
        data.condition = row.GetInt("condition");
        // A step of 0 would make every target 0, and a tier would be claimable without progress.
        if (data.condition < 1) row.Fail("condition", "expected 1 or more");
        data.max = row.GetInt("max");
        // A max of 1 is accepted, but such a row starts as over, since the first tier is already k
        // = 1.
        if (data.max < 1) row.Fail("max", "expected 1 or more");
        data.rewardType = ContentTables::ReadBonusType(row, "rewardType");
        data.rewardCount = row.GetInt("rewardCount");
        data.icon = resources.LoadSprite(row.GetString("icon"));
        data.des = row.GetString("des");
        data.rewardSp = resources.LoadSprite(row.GetString("rewardSp"));
        datas.listAchiDatas.push_back(std::move(data));
    }
    return datas;
}
