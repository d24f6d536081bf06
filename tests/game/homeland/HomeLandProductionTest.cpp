#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HomeLandWorld.h"

namespace {

constexpr double Year = 365.0 * 86400.0;

// The settlement of elapsed time into units, on the farm (producer 0) of the shipped game with the
// values of each case: the store, the worker's hunger and the time carried toward the next unit.
TEST(HomeLandSettlement, ElapsedTimeBecomesWholeCyclesWithinTheStoreAndTheHunger)
{
    struct Case {
        const char* name;
        int interval, produce, consume, max;  // the producer
        int stored, hunger;                   // before
        double seconds;
        int storedAfter, hungerAfter;
        float carried;
        int monster = 0;  // -1: the worker's slot is empty
    };
    const Case cases[] = {
        {"two cycles and half of one", 60, 1, 1, 10, 0, 8, 150, 2, 6, 30},
        {"two units a cycle", 60, 2, 1, 20, 0, 8, 150, 4, 6, 30},
        {"the store fills", 60, 1, 1, 10, 9, 8, 600, 10, 7, 0},
        {"the store is full", 60, 1, 1, 10, 10, 8, 600, 10, 8, 0},
        {"hunger caps the output", 60, 1, 2, 10, 0, 3, Year, 1, 1, 0},
        {"hunger runs out exactly", 60, 1, 1, 10, 0, 4, 300, 4, 0, 0},
        {"less than one interval", 60, 1, 1, 10, 0, 8, 59, 0, 8, 59},
        {"less than one interval, too hungry to go on", 60, 1, 2, 10, 0, 1, 59, 0, 1, 0},
        {"hunger 0", 60, 1, 1, 10, 0, 0, 600, 0, 0, 0},
        {"a clock moved back", 60, 1, 1, 10, 3, 8, -600, 3, 8, 0},
        {"a year away, a fed worker", 300, 1, 1, 36, 0, 1000, Year, 36, 964, 0},
        {"an empty slot", 60, 1, 1, 10, 0, 8, 600, 0, 8, 0, -1},
    };
    HomeLandWorld world;
    world.SaveSlots({{0, 8, WorkingType::Food}});
    world.Boot();
    HomeLandProducer& farm = *world.producer(0);
    ASSERT_EQ(farm.workingType, WorkingType::Food);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        farm.produceIntervalTimes = static_cast<float>(c.interval);
        farm.produceCount = c.produce;
        farm.consumeCount = c.consume;
        farm.maxCount = c.max;
        world.store->SetInt("Food_Producers", c.stored);
        farm.CurCapture = world.slot(1);
        farm.CurCapture->MonsterId = c.monster;
        farm.CurCapture->Hunger = c.hunger;
        farm.ProduceLeftTimes = 99;

        farm.CalculateOffTimeReward(c.seconds);

        EXPECT_EQ(farm.Produces(), c.storedAfter);
        EXPECT_EQ(farm.CurCapture->Hunger, c.hungerAfter);
        EXPECT_FLOAT_EQ(farm.ProduceLeftTimes, c.carried);
        if (c.hungerAfter != c.hunger) {
            EXPECT_EQ(world.Saved(1)["Hunger"], c.hungerAfter) << "the hunger is saved";
        }
    }
}

// What the closed game is credited at the next launch, from the saved time stamp.
TEST(HomeLandOfflineCredit, TheTimeStampDecidesWhatIsCreditedAtStartUp)
{
    struct Case {
        const char* name;
        std::optional<std::string> productTime;  // none: never saved
        int hunger;
        int storedAfter, hungerAfter;
        const char* logged;  // a fragment of the log line about the stamp, or none
    };
    // The farm: a unit and a hunger point every 300 s, 36 at most.
    const Case cases[] = {
        {"an hour ago", "2026/12/22 09:00:00", 20, 12, 8, nullptr},
        {"an hour ago, 8 hunger", "2026/12/22 09:00:00", 8, 8, 0, nullptr},
        {"a year ago", "2025/12/22 10:00:00", 100, 36, 64, nullptr},
        {"the first launch", std::nullopt, 20, 0, 20, nullptr},
        {"a stamp that is no date", "yesterday", 20, 0, 20, "is not a date and time"},
        {"a stamp ahead of the clock", "2026/12/23 10:00:00", 20, 0, 20, "lies after now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeLandWorld world;
        world.SaveSlots({{0, c.hunger, WorkingType::Food}, {3}});
        if (c.productTime) world.store->SetString("ProductTime", *c.productTime);
        world.Boot();
        EXPECT_EQ(world.producer(0)->CurCapture, world.slot(1)) << "the first slot working on the farm";
        EXPECT_EQ(world.store->GetInt("Food_Producers", -1), c.storedAfter);
        EXPECT_EQ(world.Saved(1)["Hunger"], c.hungerAfter);
        if (c.logged) {
            EXPECT_TRUE(world.log.Has({"ProductTime", c.logged}));
        }
        EXPECT_EQ(world.store->GetString("ProductTime"), world.clock->Now().ToString()) << "stamped at start-up";
        world.clock->Advance(2);
        world.Seconds(1.1);
        EXPECT_EQ(world.store->GetString("ProductTime"), world.clock->Now().ToString()) << "and once a second";
    }
}

// A slot saved as working while it holds no monster (its monster left without the work being let
// go) gives the producer back: nothing is produced, the slot works no more.
TEST(HomeLandOfflineCredit, AWorkerWithoutAMonsterIsLetGoAtStartUp)
{
    HomeLandWorld world;
    world.SaveSlots({{-1, 8, WorkingType::Spring}, {3}});
    world.store->SetString("ProductTime", "2026/12/22 08:00:00");
    world.Boot();
    EXPECT_EQ(world.producer(2)->CurCapture, nullptr);
    EXPECT_EQ(world.Saved(1)["WorkingType"], 0);
    EXPECT_EQ(world.producer(2)->Produces(), 0);
}

// While the game runs, the producers settle the time since their last settlement when the menu
// opens on them and when their worker's hunger changes; the first settlement of a run covers the
// time since the start.
TEST(HomeLandRunningSettlement, FeedingAStarvingWorkerCreditsTheTimeSinceTheStart)
{
    HomeLandWorld world;
    world.SaveSlots({{0, 0, WorkingType::Food}});
    world.Boot();
    HomeLandProducer& farm = *world.producer(0);
    world.clock->Advance(1000);  // three cycles and 100 s
    world.Seconds(2.1);           // the time stamps leave a starving worker's time waiting
    EXPECT_EQ(farm.Produces(), 0);
    // Leaf food raises the hunger first, then tells the producers.
    world.parts.captureManager->AddHungerValue(1, 10);
    EXPECT_EQ(farm.Produces(), 3);
    EXPECT_EQ(world.slot(1)->Hunger, 7);
    EXPECT_NEAR(farm.ProduceLeftTimes, 100, 0.5);
    world.parts.captureManager->AddHungerValue(1, 0);
    EXPECT_EQ(farm.Produces(), 3) << "settled time is not paid twice";

    world.clock->Advance(250);  // with the carried 100 s, one more cycle and 50 s
    world.parts.captureManager->AddHungerValue(1, 1);
    EXPECT_EQ(farm.Produces(), 4);
    EXPECT_NEAR(farm.ProduceLeftTimes, 50, 0.5);

    // Another slot's hunger is not the farm's business.
    world.clock->Advance(600);
    world.parts.captureManager->AddCapture(3);
    world.parts.captureManager->AddHungerValue(2, 1);
    EXPECT_EQ(farm.Produces(), 4);
}

// Production goes on while the player is elsewhere: the producers settle with the time stamp.
TEST(HomeLandRunningSettlement, ProductionGoesOnWhereverThePlayerIs)
{
    HomeLandWorld world;
    world.SaveSlots({{0, 8, WorkingType::Food}, {3, 8, WorkingType::Spring}});
    world.Boot();
    world.clock->Advance(650);
    world.Seconds(1.1);
    EXPECT_EQ(world.producer(0)->Produces(), 2) << "two 300 s cycles on the farm";
    EXPECT_EQ(world.producer(2)->Produces(), 1) << "one 480 s cycle at the spring";
    EXPECT_EQ(world.Saved(1)["Hunger"], 6);
    EXPECT_EQ(world.Saved(2)["Hunger"], 6);
    EXPECT_EQ(world.store->GetString("ProductTime"), world.clock->Now().ToString());
}

TEST(HomeLandRunningSettlement, AClockMovedBackWhileTheGameRunsCreditsNothing)
{
    HomeLandWorld world;
    world.SaveSlots({{0, 8, WorkingType::Food}});
    world.Boot();
    HomeLandProducer& farm = *world.producer(0);
    world.clock->Advance(-3600);
    world.parts.captureManager->AddHungerValue(1, 1);
    EXPECT_EQ(farm.Produces(), 0);
    EXPECT_EQ(world.slot(1)->Hunger, 9) << "no hunger taken back either";
    EXPECT_EQ(farm.ProduceLeftTimes, 0);
    // From the moved clock on, time counts again.
    world.clock->Advance(610);
    world.parts.captureManager->AddHungerValue(1, 1);
    EXPECT_EQ(farm.Produces(), 2);
}

}  // namespace
