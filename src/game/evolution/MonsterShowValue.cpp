#include "game/evolution/MonsterShowValue.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/data/MonsterDataContent.h"
#include "game/data/ReadDataManager.h"
#include "game/monsters/Monster.h"

namespace {

constexpr int UltimateShownLevel = 11;
constexpr double HpShownFactor = 1.5 * 10;  // hit points read 15 times the base value at factor 1
constexpr double DamageShownFactor = 10;
constexpr double RangeShownFactor = 30;
constexpr double UltimateCoolDown = 0.85;  // an ultimate monster waits 85 % of its cool-down
constexpr double UltimateReach = 1;        // and reaches one unit further

// The table's multipliers and the base values are floats: 60 / 1.2f lands a hair under 50. A figure
// is therefore grown by a millionth before it is truncated, so that a product whose decimal value
// is a whole number shows that number; no real stat sits that close below a whole one.
std::int32_t Truncate(double value)
{
    return static_cast<std::int32_t>(std::trunc(value * (1 + 1e-6)));
}

// Talent 0 gives 0.8, talent 100 gives 1.3.
double TalentFactor(int talent)
{
    return talent * 0.005 + 0.8;
}

double Multiple(const MonsterDataContent* row, bool finalForm, bool ultimate, int level)
{
    if (!row) {
        engine::log::Error("MonsterShowValue: no row of the monster table; multiple 1");
        return 1.0;
    }
    return row->GetUpgradeMultiple(finalForm, ultimate, level);
}

}  // namespace

const MonsterDataContent* MonsterShowValue::RowOf(const Monster& monster)
{
    ReadDataManager* table = ReadDataManager::Instance();
    return table && monster.GetGameObject() ? table->GetContent(*monster.GetGameObject()) : nullptr;
}

MonsterShowValue& MonsterShowValue::GetCurrentValues(const Monster& monster, Capture& capture)
{
    return GetCurrentValues(monster, capture, RowOf(monster));
}

MonsterShowValue& MonsterShowValue::GetDifValue(const Monster& monster, Capture& capture)
{
    return GetDifValue(monster, capture, RowOf(monster));
}

void MonsterShowValue::SetStats(const Monster& monster, bool ultimate, double scale)
{
    Hp = Truncate(scale * monster.hp * HpShownFactor);
    Damage = Truncate(scale * monster.damages * DamageShownFactor);
    AttackSpeed = Truncate(60.0 / (monster.attackSpeed * (ultimate ? UltimateCoolDown : 1.0)));
    Range = Truncate((monster.range + (ultimate ? UltimateReach : 0.0)) * RangeShownFactor);
}

MonsterShowValue& MonsterShowValue::GetCurrentValues(const Monster& monster, Capture& capture,
                                                     const MonsterDataContent* row)
{
    const double factor = TalentFactor(capture.MonsterTalent);
    const bool finalForm = !monster.evolutions.nextEvolution;
    Level = capture.Ultimate ? UltimateShownLevel : CaptureManager::GetLevel(capture);
    const double multiple = Multiple(row, finalForm, capture.Ultimate, Level);
    SetStats(monster, capture.Ultimate, multiple * factor);
    return *this;
}

MonsterShowValue& MonsterShowValue::GetDifValue(const Monster& monster, Capture& capture, const MonsterDataContent* row)
{
    const double factor = TalentFactor(capture.MonsterTalent);
    const bool finalForm = !monster.evolutions.nextEvolution;
    Level = CaptureManager::GetLevel(capture);
    const double gain =
        Multiple(row, finalForm, capture.Ultimate, Level + 1) - Multiple(row, finalForm, capture.Ultimate, Level);
    SetStats(monster, capture.Ultimate, gain * factor);
    return *this;
}
