#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/monsters/AMonsterBehaviour.h"
#include "game/monsters/AgentController.h"
#include "MonsterFixture.h"

namespace monsters_test {
namespace {

class BoostStatsTest : public MonsterFixture {
protected:
    // A fresh copy of a species in the scene, away from the step (an ally), after its first frame.
    Monster* Spawn(int id, const Vector3& position = {0, 0, 5})
    {
        GameObject* object = scene().Instantiate(*catalogue[static_cast<std::size_t>(id)], position,
                                                 engine::Quaternion(1, 0, 0, 0), game->map->GetGameObject());
        Step();
        return object->GetComponent<Monster>();
    }
};

// Table row: what the slot gives and what the template's 10 hp and 2 damage become.
struct BoostCase {
    const char* name;
    int speciesId;  // 0 can still evolve (the not-final list); 1 is a final form (the final list)
    bool isUltimate;
    float hpMultiplier;
    float talent;
    int level;
    float expectedHp;
    float expectedDamages;
};

TEST_F(BoostStatsTest, MultipliesTheTemplateByTalentLevelAndUltimateState)
{
    species[0].hp = 10;
    species[0].damages = 2;
    species[1].hp = 10;
    species[1].damages = 2;
    Boot({});
    // Species 0 has a next form: the not-final list {20, 40, 60}; species 1 none: the final list {30, 50}.
    const BoostCase cases[] = {
        // talent 100: factor 1.3; level 1 of the not-final list: multiple 0.2 -> 10 x (1.3 x 1.5 + 0.2)
        {"the documented example", 0, false, 1.5f, 100, 1, 21.5f, 2 * (1.3f + 0.2f)},
        {"talent 0 gives factor 0.8", 0, false, 1.5f, 0, 3, 10 * (0.8f * 1.5f + 0.6f), 2 * (0.8f + 0.6f)},
        {"a final form reads the final list", 1, false, 1.5f, 100, 2, 10 * (1.3f * 1.5f + 0.5f), 2 * (1.3f + 0.5f)},
        {"ultimate: UltimateValues / 100 whatever the level", 0, true, 1.5f, 100, 9, 10 * (1.95f + 1.5f),
         2 * (1.3f + 1.5f)},
        {"a level beyond the list: multiple 1", 0, false, 3.0f, 100, 4, 10 * (3.9f + 1.0f), 2 * (1.3f + 1.0f)},
    };
    for (const BoostCase& c : cases) {
        SCOPED_TRACE(c.name);
        Monster* monster = Spawn(c.speciesId);
        monster->BoostStats(&row, c.isUltimate, c.hpMultiplier, 3, 1, c.talent, c.level);
        EXPECT_NEAR(monster->hp, c.expectedHp, 1e-4f);
        EXPECT_FLOAT_EQ(monster->maxHp, monster->hp);
        EXPECT_NEAR(monster->damages, c.expectedDamages, 1e-4f);
        EXPECT_FLOAT_EQ(monster->attackSpeedRatio, c.isUltimate ? 0.85f : 1.0f);
        EXPECT_FLOAT_EQ(monster->rangeExtra, c.isUltimate ? 1.0f : 0.0f);
    }
}

TEST_F(BoostStatsTest, ALevelBeyondTheListLogsBeyondLimit)
{
    Boot({});
    Monster* monster = Spawn(0);
    const auto errors = engine::log::GetCount(engine::log::Level::Error);
    monster->BoostStats(&row, false, 1.5f, 3, 1, 50, 4);
    EXPECT_EQ(engine::log::GetCount(engine::log::Level::Error), errors + 1);
}

TEST_F(BoostStatsTest, OnlyMeleeMonstersRunFasterAndKeepTheSpeedAsInitial)
{
    species[0].range = 3.0f;  // melee: the rule includes 3
    species[0].speed = 2.0f;
    species[1].range = 3.5f;
    species[1].speed = 2.0f;
    Boot({});
    Monster* melee = Spawn(0);
    Monster* ranged = Spawn(1, {4, 0, 5});
    melee->BoostStats(&row, false, 1.5f, 3, 1, 100, 1);
    ranged->BoostStats(&row, false, 1.5f, 3, 1, 100, 1);

    EXPECT_NEAR(melee->agentController->GetSpeed(), 1.3f * 2.0f * 3, 1e-4f);
    EXPECT_NEAR(melee->agentController->GetInitialSpeed(), 1.3f * 2.0f * 3, 1e-4f);
    EXPECT_FLOAT_EQ(ranged->agentController->GetSpeed(), 2.0f);

    // The boosted speed is what an attack's end restores.
    melee->agentController->SetSpeed(0, false, -1);
    melee->agentController->ResetSpeed();
    EXPECT_NEAR(melee->agentController->GetAgent()->GetSpeed(), 7.8f, 1e-4f);
}

TEST_F(BoostStatsTest, UltimateReachGrowsAgainstMonstersOnlyAndItsCoolDownShrinks)
{
    species[0].range = 2.0f;
    species[0].attackSpeed = 1.0f;
    Boot({});
    Monster* ultimate = Spawn(0, {0, 0, 10});
    Monster* plain = Spawn(0, {6, 0, 10});
    Monster* target = Spawn(1, {0, 0, 12.5f});  // 2.5 from the ultimate one
    ultimate->BoostStats(&row, true, 1.5f, 3, 1, 50, 1);
    plain->BoostStats(&row, false, 1.5f, 3, 1, 50, 1);

    ultimate->aMonsterBehaviour->target(target->GetGameObject());
    EXPECT_TRUE(ultimate->IsTargetInRange()) << "2.5 < range 2 + 1";
    target->GetGameObject()->GetTransform().SetPosition({0, 0, 13.0f});
    EXPECT_FALSE(ultimate->IsTargetInRange()) << "strictly less than the reach";

    // Against the player the reach is the player's rangeLose, extra or not (the player is at the
    // origin, 10 away; rangeLose widened so that only the extra would decide).
    ultimate->aMonsterBehaviour->target(player->GetGameObject());
    player->rangeLose = 10.5f;
    EXPECT_TRUE(ultimate->IsTargetInRange());
    player->rangeLose = 9.5f;
    EXPECT_FALSE(ultimate->IsTargetInRange()) << "rangeExtra does not reach the player";

    // The cool-down: attackSpeed x 0.85 for the ultimate monster, x 1 otherwise.
    for (Monster* m : {ultimate, plain}) {
        m->Active();
        m->aMonsterBehaviour->SetEnabled(false);  // the behaviour would attack again at once
        m->Attack();
        EXPECT_FALSE(m->canAttack);
    }
    StepSeconds(0.8f);
    EXPECT_FALSE(ultimate->canAttack);
    StepSeconds(0.1f);  // 0.9 s
    EXPECT_TRUE(ultimate->canAttack);
    EXPECT_FALSE(plain->canAttack);
    StepSeconds(0.15f);  // 1.05 s
    EXPECT_TRUE(plain->canAttack);
}

}  // namespace
}  // namespace monsters_test
