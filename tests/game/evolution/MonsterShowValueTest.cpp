/*
 * Checks the five whole numbers MonsterShowValue gives for a captured monster: level, hp, damage,
 * attack speed and range. Species, Row and Slot build the inputs by hand, and ExpectStats compares
 * the result with figures worked out in the case tables. One table covers the current values,
 * another the gain from one more level, and the last test covers the fallbacks. The expected
 * figures rest on the multipliers in Row, so the two must change together.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/capture/Capture.h"
#include "game/data/MonsterDataContent.h"
#include "game/evolution/MonsterShowValue.h"
#include "game/monsters/Monster.h"

namespace {

// A catalogue model of the stats the cases give, detached from any scene; `final` species have no
// next form and read the final-form multipliers.
std::unique_ptr<engine::GameObject> Species(float hp, float damages, float coolDown, float reach, bool final)
{
    auto object = std::make_unique<engine::GameObject>("Monster7");
    auto* monster = object->AddComponent<Monster>();
    monster->hp = hp;
    monster->damages = damages;
    monster->attackSpeed = coolDown;
    monster->range = reach;
    // This id alone makes the species final or not: -1 stands for no next form, and 8 for one that
    // evolves.
    monster->evolutions.nextEvolution.id = final ? -1 : 8;
    return object;
}

// Not-final multipliers 100, 120, 150; final-form ones 100, 100, 130; ultimate 150.
MonsterDataContent Row()
{
    MonsterDataContent row;
    row.UltimateValues = 150;
    // Entries are percentages read by level, starting at level 1: at level 2 the 120 turns 195 hp
    // into 234.
    row.ListUpValuesNotEnv = {100, 120, 150};
    row.UpTimesNotEnv = 3;
    row.ListUpValuesEnv = {100, 100, 130};
    row.UpTimesEnv = 3;
    return row;
}

Capture Slot(int talent, int level, bool ultimate)
{
    Capture capture(1, 1, 7);
    capture.MonsterTalent = talent;
    capture.Level = level;
    capture.Ultimate = ultimate;
    return capture;
}

// Fractions are cut off, not rounded, before they reach these integers: 292.5 hp is expected as
// 292 and 33.8 damage as 33.
struct Stats {
    int level, hp, damage, attackSpeed, range;
};

// EXPECT, unlike ASSERT, carries on, so one run reports each field that differs. Failures point
// into this helper, which is why the table tests name their case with SCOPED_TRACE.
void ExpectStats(const MonsterShowValue& value, const Stats& expected)
{
    EXPECT_EQ(value.Level, expected.level);
    EXPECT_EQ(value.Hp, expected.hp);
    EXPECT_EQ(value.Damage, expected.damage);
    EXPECT_EQ(value.AttackSpeed, expected.attackSpeed);
    EXPECT_EQ(value.Range, expected.range);
}

struct CurrentCase {
    const char* name;
    float hp, damages, coolDown, reach;
    bool final;
    int talent, level;
    bool ultimate;
    Stats expected;
};

TEST(MonsterShowValueTest, CurrentValuesFollowTalentLevelAndUltimateState)
{
    // The talent factor is 0.8 at talent 0, 1.05 at 50 and 1.3 at 100, and it scales hp and damage
    // but not attack speed or range. The final form at level 3 takes 130 from its own list: 1.3 x
    // 195 = 253.5, shown as 253.
    const CurrentCase cases[] = {
        // factor 1.3, multiple 1: hp 1.3 x 15 x 10, damage 1.3 x 2 x 10, 60 / 1.5, 2 x 30
        {"talent 100 at level 1", 10, 2, 1.5f, 2, false, 100, 1, false, {1, 195, 26, 40, 60}},
        // 1.5 x 195 = 292.5; 60 / (1.5 x 0.85) = 47.06; (2 + 1) x 30
        {"the same slot ultimate: level 11", 10, 2, 1.5f, 2, false, 100, 1, true, {11, 292, 39, 47, 90}},
        {"ultimate ignores the stored level", 10, 2, 1.5f, 2, true, 100, 3, true, {11, 292, 39, 47, 90}},
        {"talent 0: factor 0.8", 10, 2, 1.5f, 2, false, 0, 1, false, {1, 120, 16, 40, 60}},
        {"talent 50: factor 1.05, 157.5 truncated", 10, 2, 1.5f, 2, false, 50, 1, false, {1, 157, 21, 40, 60}},
        {"level 3 reads the third multiplier", 10, 2, 1.5f, 2, false, 100, 3, false, {3, 292, 39, 40, 60}},
        {"a final form reads its own list", 10, 2, 1.5f, 2, true, 100, 3, false, {3, 253, 33, 40, 60}},
        {"a stored level 0 reads as 1", 10, 2, 1.5f, 2, false, 100, 0, false, {1, 195, 26, 40, 60}},
        // Float base values whose decimal products are whole: 1.3 x 14 x 15 is 273, 60 / 1.2 is 50, 2.1 x 30 is 63.
        {"whole figures stay whole", 14, 0.7f, 1.2f, 2.1f, false, 100, 1, false, {1, 273, 9, 50, 63}},
    };
    const MonsterDataContent row = Row();
    for (const CurrentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto species = Species(c.hp, c.damages, c.coolDown, c.reach, c.final);
        Capture slot = Slot(c.talent, c.level, c.ultimate);
        MonsterShowValue value;
        MonsterShowValue& result = value.GetCurrentValues(*species->GetComponent<Monster>(), slot, &row);
        EXPECT_EQ(&result, &value) << "the one instance is filled and returned";
        ExpectStats(value, c.expected);
    }
}

struct DifCase {
    const char* name;
    bool final;
    int talent, level;
    bool ultimate;
    Stats expected;
};

TEST(MonsterShowValueTest, DifValueIsTheGainOfOneMoreLevel)
{
    // Only hp and damage are gains; the other three fields keep the slot's present figures. From
    // level 2 to 3 the hp gain is (1.5 - 1.2) x 195 = 58.5, shown as 58.
    const DifCase cases[] = {
        // (1.2 - 1.0) x 195 = 39; (1.2 - 1.0) x 26 = 5.2
        {"level 1 to 2 of a form that evolves", false, 100, 1, false, {1, 39, 5, 40, 60}},
        {"level 2 to 3", false, 100, 2, false, {2, 58, 7, 40, 60}},
        {"two equal multipliers gain nothing", true, 100, 1, false, {1, 0, 0, 40, 60}},
        // Ultimate: both levels read the ultimate multiplier; the level shown is the slot's.
        {"an ultimate slot gains nothing at its own level", true, 100, 3, true, {3, 0, 0, 47, 90}},
        {"talent 0", false, 0, 1, false, {1, 24, 3, 40, 60}},
    };
    const MonsterDataContent row = Row();
    for (const DifCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto species = Species(10, 2, 1.5f, 2, c.final);
        Capture slot = Slot(c.talent, c.level, c.ultimate);
        MonsterShowValue value;
        ExpectStats(value.GetDifValue(*species->GetComponent<Monster>(), slot, &row), c.expected);
    }
}

TEST(MonsterShowValueTest, WithoutARowOrPastTheListTheMultipleIsOneAndLogged)
{
    const MonsterDataContent row = Row();
    const auto species = Species(10, 2, 1.5f, 2, false);
    const Monster& monster = *species->GetComponent<Monster>();
    MonsterShowValue value;

    Capture past = Slot(100, 4, false);  // three not-final multipliers
    // The count may already be above zero, so it is read right before each call, and exactly one
    // new error must follow.
    auto errors = engine::log::GetCount(engine::log::Level::Error);
    ExpectStats(value.GetCurrentValues(monster, past, &row), {4, 195, 26, 40, 60});
    EXPECT_EQ(engine::log::GetCount(engine::log::Level::Error), errors + 1);

    // With the row, level 2 would show 234 hp, so 195 proves the multiple fell back to 1. The same
    // value object is filled again, so nothing from the level 4 call may remain.
    Capture slot = Slot(100, 2, false);
    errors = engine::log::GetCount(engine::log::Level::Error);
    ExpectStats(value.GetCurrentValues(monster, slot, nullptr), {2, 195, 26, 40, 60});
    EXPECT_EQ(engine::log::GetCount(engine::log::Level::Error), errors + 1);
}

}  // namespace
