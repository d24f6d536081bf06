/*
 * Runs the valley inside a booted HomeLandWorld and checks how its monsters roam and how its
 * camera answers touches. The setup order is fixed: level and slots are saved, the world boots,
 * the home land is entered, and only then are monsters or the map looked up. The tests then
 * advance time with Frames, Seconds and Press before they read positions, goals or the camera
 * angle.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "HomeLandWorld.h"
#include "engine/render/VirtualCamera.h"
#include "game/homeland/HomeLandRoamingBehaviour.h"
#include "game/homeland/Producer.h"
#include "game/monsters/AggressiveBehaviour.h"
#include "game/monsters/Monster.h"

namespace {

std::vector<Monster*> Roamers(const HomeLandWorld& world)
{
    return world.map()->monsterNode->GetComponentsInChildren<Monster>();
}

// Up to 20 of the player's monsters, each drawn once, wander the valley; working ones too.
TEST(HomeLandMonsters, TwentyOfTheCollectionRoamTheValley)
{
    struct Case {
        int owned;
        std::size_t roaming;
    };
    for (const Case c : {Case{25, 20}, Case{3, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.owned);
        HomeLandWorld world;
        world.SaveLevel(5);
        // 25 species that differ, so each monster tells which slot it came from.
        std::vector<HomeLandWorld::Slot> slots;
        // The first 18 ids run 0, 3, up to 51 and the rest 54, 56, up to 66, so none repeats and a
        // set of ids exposes a monster drawn twice.
        for (int i = 0; i < c.owned; ++i) slots.push_back({i < 18 ? i * 3 : 54 + (i - 18) * 2});
        if (c.owned > 0) slots[0].work = WorkingType::Food;
        // The case without monsters saves one slot holding -1 instead of an empty list.
        if (c.owned == 0) slots.push_back({-1});
        world.SaveSlots(slots);
        world.Boot();
        ASSERT_TRUE(world.EnterHomeLand());
        const std::vector<Monster*> monsters = Roamers(world);
        ASSERT_EQ(monsters.size(), c.roaming);
        std::set<int> species;
        for (Monster* monster : monsters) {
            species.insert(monster->monsterId);
            EXPECT_NE(monster->GetComponent<HomeLandRoamingBehaviour>(), nullptr);
            EXPECT_EQ(monster->GetComponent<AggressiveBehaviour>(), nullptr) << "the fighting mind is gone";
            EXPECT_EQ(monster->aMonsterBehaviour.Get(), monster->GetComponent<HomeLandRoamingBehaviour>());
            EXPECT_TRUE(monster->isActive);
        }
        EXPECT_EQ(species.size(), monsters.size()) << "no monster twice";
        if (monsters.empty()) continue;

        // They walk from point to point and never stop for long.
        std::vector<engine::Vector3> before;
        for (Monster* monster : monsters) before.push_back(monster->GetTransform().GetPosition());
        world.Seconds(3);
        int moved = 0;
        // Each comparison adds 1 for a monster now more than 2 units from where it stood, so a
        // single idle one makes the total fall short.
        for (std::size_t i = 0; i < monsters.size(); ++i)
            moved += glm::distance(before[i], monsters[i]->GetTransform().GetPosition()) > 2.0f;
        EXPECT_EQ(moved, static_cast<int>(monsters.size()));
        EXPECT_EQ(world.log.Errors(), std::vector<std::string>{});
    }
}

TEST(HomeLandMonsters, AMonsterThatReachesItsPointHeadsForAnotherAtOnce)
{
    HomeLandWorld world;
    world.SaveLevel(5);
    world.SaveSlots({{0}});
    world.Boot();
    ASSERT_TRUE(world.EnterHomeLand());
    Monster& monster = *Roamers(world).front();
    auto& mind = *monster.GetComponent<HomeLandRoamingBehaviour>();
    world.Frames(2);
    // The set starts with the first goal, so four entries mean three changes to new points. A
    // repeated goal adds nothing, and the loop gives up after 1200 frames, 40 s at 30 frames a
    // second.
    std::set<const engine::GameObject*> targets{mind.target()};
    for (int i = 0; i < 30 * 40 && targets.size() < 4; ++i) {
        world.Frames(1);
        targets.insert(mind.target());
        EXPECT_TRUE(mind.roaming);
    }
    EXPECT_GE(targets.size(), 4u) << "three points reached within 40 s";
    EXPECT_EQ(targets.count(world.map()->bornPoint.back().Get()), 0u) << "the last spawn point is never a goal";
}

class HomeLandCameraTest : public ::testing::Test {
protected:
    // When an ASSERT fails here, GoogleTest skips the test body, so the tests do not run with map
    // still null.
    void SetUp() override
    {
        world.SaveLevel(5);
        world.SaveSlots({{0}});
        world.Boot();
        ASSERT_TRUE(world.EnterHomeLand());
        map = world.map();
        // This is the screen position of a point 3 units above the producer's origin, taken at the
        // starting angle; once the camera turns, it no longer matches the building.
        farm = world.OnScreen(map->GetProducer(0)->GetTransform().GetPosition() + engine::Vector3(0, 3, 0));
    }

    HomeLandWorld world;
    HomeLandMap* map = nullptr;
    engine::Vector2 farm;
};

TEST_F(HomeLandCameraTest, ADragTurnsTheCameraUpToTheValleysEdgeAndItEasesBack)
{
    EXPECT_FLOAT_EQ(map->GetCameraAngle(), 232);
    // 0.1 degree a pixel: 200 pixels turn it 20 degrees.
    world.Press({100, 900}, {300, 900}, 10);
    EXPECT_NEAR(map->GetCameraAngle(), 252, 1.5) << "eased back a little in the frame of the lift";
    // These 600 pixels ask for 60 more degrees from about 252, yet the angle must stop at
    // camMaxAngleY, with 2 degrees allowed for easing back.
    world.Press({100, 900}, {700, 900}, 10);
    EXPECT_LE(map->GetCameraAngle(), map->camMaxAngleY);
    EXPECT_GT(map->GetCameraAngle(), map->camMaxAngleY - 2);
    world.Frames(1);
    const engine::Vector3 eye = map->virtualCamera->GetTransform().GetPosition();
    EXPECT_LT(glm::distance(world.parts.cam->Camera->GetTransform().GetPosition(), eye), 0.01f)
        << "the scene camera stands where the turned camera is";
    world.Press({700, 900}, {0, 900}, 10);
    EXPECT_GE(map->GetCameraAngle(), map->camMinAngleY);
    world.Seconds(3);
    EXPECT_NEAR(map->GetCameraAngle(), map->camOriAngleY, 0.1);
}

// A touch lifted within half a second, having moved less than 5 pixels sideways, is a tap.
TEST_F(HomeLandCameraTest, OnlyAShortStillTouchIsATapOnABuilding)
{
    struct Case {
        float pixels;
        int frames;
        bool opens;
    };
    // The case that opens the view comes last because an open view blocks later taps. At 30 frames
    // a second, 9 frames last 0.3 s and 20 last 0.67 s, so the first case fails on distance alone
    // and the second on time alone.
    for (const Case c : {Case{6, 9, false}, Case{3, 20, false}, Case{4, 9, true}}) {
        SCOPED_TRACE(testing::Message() << c.pixels << " px in " << c.frames << " frames");
        world.Press(farm, farm + engine::Vector2(c.pixels, 0), c.frames);
        EXPECT_EQ(world.menu()->IsWorkViewOpen(), c.opens);
        world.Seconds(1);
    }
    // While the work view is open the valley takes no tap and no drag.
    const float angle = map->GetCameraAngle();
    world.menu()->Close();
    // Opening the view directly makes the drag check independent of the tap above.
    world.menu()->Display(world.producer(0));
    world.Press({100, 300}, {400, 300}, 10);  // above the card, below the owned bonuses
    EXPECT_NEAR(map->GetCameraAngle(), angle, 0.1) << "a drag would have turned it by 30 degrees";
}

}  // namespace
