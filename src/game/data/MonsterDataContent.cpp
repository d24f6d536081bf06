/*
 * Parses one row of the monster table and turns a monster's level and form into a stat factor.
 * Parsing stops at the first bad column it detects, with an error in the log; fields set before
 * that keep their new values, so a row that returned false must not be used.
 */
#include "game/data/MonsterDataContent.h"

#include "engine/core/Log.h"
#include "game/infra/CommonTools.h"

bool MonsterDataContent::GetFromTxtData(const std::vector<std::string>& rowData)
{
    if (rowData.size() < 5) {
        engine::log::Error("monster table: a row has {} columns, at least 5 are needed", rowData.size());
        return false;
    }
    ID = rowData[0];
    Des = rowData[1];
    const auto ultimate = CommonTools::TryParseFloat(rowData[2]);
    if (!ultimate) {
        engine::log::Error("monster table: {}: UltimateValues '{}' is not a number", ID, rowData[2]);
        return false;
    }
    UltimateValues = *ultimate;
    auto notEnv = CommonTools::SplitFloatBySign(rowData[3], '|');
    if (!notEnv) {
        engine::log::Error("monster table: {}: the level multipliers '{}' do not parse", ID, rowData[3]);
        return false;
    }
    ListUpValuesNotEnv = std::move(*notEnv);
    UpTimesNotEnv = static_cast<int>(ListUpValuesNotEnv.size());
    const auto upTimesEnv = CommonTools::TryParseInt(rowData[4]);
    if (!upTimesEnv || *upTimesEnv < 0) {
        engine::log::Error("monster table: {}: UpTimesEnv '{}' is not a count", ID, rowData[4]);
        return false;
    }
    UpTimesEnv = *upTimesEnv;
    // The count fixes the row's width: UpTimesEnv = 3 needs 5 + 3 = 8 columns. Extra columns are
    // ignored.
    if (rowData.size() < 5 + static_cast<std::size_t>(UpTimesEnv)) {
        engine::log::Error("monster table: {}: {} final-form multipliers announced, {} given", ID, UpTimesEnv,
                           rowData.size() - 5);
        return false;
    }
    // Cleared first, so that parsing into the same object again does not append to the old list.
    ListUpValuesEnv.clear();
    for (int i = 0; i < UpTimesEnv; ++i)
        ListUpValuesEnv.push_back(CommonTools::StringConverFloat(rowData[5 + static_cast<std::size_t>(i)]));
    return true;
}

float MonsterDataContent::GetUpgradeMultiple(bool hasEnv, bool hasUltimate, int level) const
{
    // The ultimate value replaces the level's multiplier, whatever the level or form.
    if (hasUltimate) return UltimateValues / 100.0f;
    const std::vector<float>& list = hasEnv ? ListUpValuesEnv : ListUpValuesNotEnv;
    // Levels count from 1 and values are percentages: with {100, 150}, level 2 reads index 1 and
    // gives 1.5. A level outside the list is logged and leaves the stats unchanged.
    if (level - 1 >= 0 && level - 1 < static_cast<int>(list.size())) return list[static_cast<std::size_t>(level - 1)] / 100.0f;
    engine::log::Error("Beyond Limit");
    return 1.0f;
}
