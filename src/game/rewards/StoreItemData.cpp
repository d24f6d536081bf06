/*
 * Turns the "items" array into store items, one per row and in the same order. The kind is read
 * first and decides which other fields are read; the rest keep the defaults of the struct. A value
 * out of range is reported on its row and the item is still added, so a caller has to look at the
 * recorded faults before relying on the list.
 */
#include "game/rewards/StoreItemData.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/data/ContentTables.h"

std::vector<StoreItemData> StoreItemData::Read(engine::JsonReader& content, engine::Resources& resources)
{
    std::vector<StoreItemData> items;
    for (engine::JsonReader& row : content.GetArray("items")) {
        StoreItemData item;
        item.kind = row.GetEnum<Kind>("kind", {{"BtStoreRewards", Kind::BtStoreRewards},
                                               {"BtStoreMonster", Kind::BtStoreMonster},
                                               {"BtFoodRewards", Kind::BtFoodRewards},
                                               {"BtFruitRewards", Kind::BtFruitRewards},
                                               {"BtSpringRewards", Kind::BtSpringRewards}});
        using R = BtStoreRewards::RewardType;
        // The three packs are not counted: their videoTimes stays 1 and is not read from the row.
        if (item.kind == Kind::BtStoreRewards || item.kind == Kind::BtStoreMonster) {
            item.videoTimes = row.GetInt("videoTimes");
            if (item.videoTimes < 1) row.Fail("videoTimes", "expected 1 or more");
        }
        // Each kind has its own case, so a new one needs a case here and its name in the table
        // above.
        switch (item.kind) {
        case Kind::BtStoreRewards:
            item.rewardType = row.GetEnum<R>("rewardType", {{"UnlimitedSafari", R::UnlimitedSafari},
                                                            {"UnlimitedCityPark", R::UnlimitedCityPark},
                                                            {"NoAds", R::NoAds},
                                                            {"NoAdsPremium", R::NoAdsPremium}});
            item.title = row.GetString("title");
            item.des = row.GetString("des");
            item.icon = resources.LoadSprite(row.GetString("icon"));
            break;
        case Kind::BtStoreMonster:
            item.dislayIndex = row.GetInt("dislayIndex");
            item.unlockedMonster = row.GetInt("unlockedMonster");
            // Both numbers accept 0; -1 is reported.
            if (item.dislayIndex < 0) row.Fail("dislayIndex", "expected 0 or more");
            if (item.unlockedMonster < 0) row.Fail("unlockedMonster", "expected a species id");
            break;
        case Kind::BtFoodRewards:
        case Kind::BtFruitRewards:
        case Kind::BtSpringRewards: item.bonusType = ContentTables::ReadBonusType(row, "bonusType"); break;
        }
        items.push_back(std::move(item));
    }
    return items;
}
