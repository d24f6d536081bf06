/*
 * Checks the rules of capture slots and the talent bands used when a talent is drawn. The bulk is
 * a table of rules: a fresh scene is booted per rule from given saved slots, one operation runs on
 * the manager, and then the save, the record fields and the remaining getters are compared, in
 * that order. The tests after the table cover what it cannot express: band lookup and random
 * shares, load order, events raised relative to the save, and ownership of live monster objects.
 * In those that use a scene, Boot comes before the first use of the manager.
 */
#include <functional>
#include <string>
#include <vector>

#include "CaptureScene.h"

namespace {

using Field = int Capture::*;

// The pointer to member lets a table row name the field it checks. It fits int fields of the
// record only, so names, flags and work types are compared in a rule's `check` instead.
struct Expect {
    int id;  // the slot looked up by id
    Field field;
    int value;
};

// One rule: the saved slots, an operation, the fields it leaves. Right after the operation the
// saved list must equal the manager's records in slot order, unless the rule only reads (`saves`
// false), when the save must be untouched.
struct RuleCase {
    const char* name;
    // What the save holds before the manager loads it. An empty list stands for a new player, for
    // whom the manager creates slot 1 itself.
    std::vector<Capture> saved;
    std::function<void(CaptureManager&, CaptureScene&)> act;
    // Read straight from the record, not through the getters, so an unset value such as hunger -1
    // is seen as stored.
    std::vector<Expect> expects;
    // Runs last, after `expects`, because some getters write to the record: HungerValue turns a
    // stored -1 into 8. Left out, it is an empty std::function, which must be tested before the
    // call.
    std::function<void(CaptureManager&, CaptureScene&)> check = {};
    bool saves = true;
};

// Takes the record by value and returns the edited copy, so a slot with unusual fields can be
// written inline in the table's initializer.
Capture With(Capture c, std::function<void(Capture&)> edit)
{
    edit(c);
    return c;
}

// Drawn talents are random, so the rules can only check their range: 10 up to and including 100,
// the upper bound 101 being exclusive.
bool InBand(int talent)
{
    return talent >= 10 && talent < 101;
}

TEST(CaptureRules, EveryRuleOfTheSlots)
{
    // The arguments of Slot after the id are monster id, capture life and type: Slot(1, 4, 4, 1)
    // is slot 1 holding monster 4, with life 4, of the super type. Monster id -1 marks an empty
    // slot, and a hunger not set by With starts at -1.
    const RuleCase cases[] = {
        {"a new player starts with one empty normal slot",
         {},
         [](CaptureManager&, CaptureScene&) {},
         {{1, &Capture::Id, 1}, {1, &Capture::Sort, 1}, {1, &Capture::MonsterId, -1}, {1, &Capture::Type, 0},
          {1, &Capture::Life, 3}, {1, &Capture::MonsterLife, 3}, {1, &Capture::Level, 1}, {1, &Capture::Hunger, -1}},
         [](CaptureManager& m, CaptureScene& s) {
             EXPECT_EQ(m.CaptureCount(), 1);
             EXPECT_EQ(s.Saved().size(), 1u) << "the first slot is saved at once";
         }},
        {"a gifted monster gets the next id and sort, a drawn talent and an unset hunger",
         {Slot(1), Slot(2), Slot(3, 4), Slot(4)},
         [](CaptureManager& m, CaptureScene&) { m.AddCapture(12); },
         {{5, &Capture::Id, 5}, {5, &Capture::Sort, 5}, {5, &Capture::MonsterId, 12}, {5, &Capture::Level, 1},
          {5, &Capture::MonsterLife, 3}, {5, &Capture::Hunger, -1}},
         [](CaptureManager& m, CaptureScene&) {
             EXPECT_TRUE(InBand(m.GetTalent(5)));
             // This read changes the record from -1 to 8. The row expecting -1 passes only because
             // `expects` is compared before `check` runs.
             EXPECT_EQ(m.HungerValue(5), 8);
         }},
        {"capture life added to a normal slot stops at 3",
         {Slot(1, -1, 2)},
         [](CaptureManager& m, CaptureScene&) { m.AddCaptureLife(m.GetCapture(1), 5); },
         {{1, &Capture::Life, 3}}},
        {"an upgrade to super adds 2 capture life: 3 becomes 5",
         {Slot(1, -1, 3)},
         [](CaptureManager& m, CaptureScene&) { m.UpgradeCapture(1); },
         {{1, &Capture::Type, 1}, {1, &Capture::Life, 5}}},
        {"an upgrade of a slot at capture life 1 gives 3",
         {Slot(1, -1, 1)},
         [](CaptureManager& m, CaptureScene&) { m.UpgradeCapture(1); },
         {{1, &Capture::Type, 1}, {1, &Capture::Life, 3}}},
        {"a repair fills a super slot to 5",
         {Slot(1, 4, -1, 1)},
         [](CaptureManager& m, CaptureScene&) { m.ResetCaptureLife(1); },
         {{1, &Capture::Life, 5}}},
        {"consumed capture life has no lower bound",
         {Slot(1, -1, 0)},
         [](CaptureManager& m, CaptureScene&) { m.CounsumeCaptureLife(1); },
         {{1, &Capture::Life, -1}}},
        {"favor consumed at 0 stays 0",
         {With(Slot(1, 4), [](Capture& c) { c.MonsterLife = 0; })},
         [](CaptureManager& m, CaptureScene&) { m.ConsumeMonsterFavor(1); },
         {{1, &Capture::MonsterLife, 0}}},
        {"favor added stops at 10",
         {With(Slot(1, 4), [](Capture& c) { c.MonsterLife = 8; })},
         [](CaptureManager& m, CaptureScene&) { m.AddMonsterFavor(1, 4); },
         {{1, &Capture::MonsterLife, 10}}},
        {"a talent set above 100 stores 100",
         {Slot(1, 4)},
         [](CaptureManager& m, CaptureScene&) { m.SetTalent(m.GetCapture(1), 120); },
         {{1, &Capture::MonsterTalent, 100}}},
        {"an evolution adds 15 talent up to 100",
         {With(Slot(1, 4), [](Capture& c) { c.MonsterTalent = 90; })},
         [](CaptureManager& m, CaptureScene&) { m.EvolveAddTalent(1); },
         {{1, &Capture::MonsterTalent, 100}}},
        {"a forest spring adds its drawn amount up to 100",
         {With(Slot(1, 4), [](Capture& c) { c.MonsterTalent = 85; }),
          With(Slot(2, 4), [](Capture& c) { c.MonsterTalent = 95; })},
         [](CaptureManager& m, CaptureScene&) {
             // The bonus set up in the loop below has 10 as its single amount, so the draw is
             // predictable: 85 + 10 gives 95, while 95 + 10 = 105 is cut to 100.
             m.AddTalent(m.GetCapture(1));
             m.AddTalent(m.GetCapture(2));
         },
         {{1, &Capture::MonsterTalent, 95}, {2, &Capture::MonsterTalent, 100}}},
        {"consuming 3 hunger of 2 leaves 0",
         {With(Slot(1, 4), [](Capture& c) { c.Hunger = 2; })},
         [](CaptureManager& m, CaptureScene&) { m.ConsumeHungerValue(1, 3); },
         {{1, &Capture::Hunger, 0}}},
        {"consuming 1 of an unset hunger counts from 8",
         {Slot(1, 4)},
         [](CaptureManager& m, CaptureScene&) { m.ConsumeHungerValue(m.GetCapture(1), 1); },
         {{1, &Capture::Hunger, 7}}},
        {"leaf food adds to an unset hunger from 8, without a bound",
         {Slot(1, 4), With(Slot(2, 4), [](Capture& c) { c.Hunger = 30; })},
         [](CaptureManager& m, CaptureScene&) {
             // Slot 1 has no hunger yet, so the sum starts at 8 and gives 10. Slot 2 goes from 30
             // to 35, which shows that 8 is a starting value and not a maximum.
             m.AddHungerValue(1, 2);
             m.AddHungerValue(2, 5);
         },
         {{1, &Capture::Hunger, 10}, {2, &Capture::Hunger, 35}}},
        {"reading an unset hunger gives 8 and keeps it in the record",
         {Slot(1, 4)},
         [](CaptureManager& m, CaptureScene&) { EXPECT_EQ(m.HungerValue(1), 8); },
         {{1, &Capture::Hunger, 8}},
         {},
         false},
        {"a stored level 0 reads as 1, an upgrade raises it from there",
         {With(Slot(1, 4), [](Capture& c) { c.Level = 0; }), With(Slot(2, 4), [](Capture& c) { c.Level = 0; })},
         [](CaptureManager& m, CaptureScene&) {
             // The read also repairs the record, which is why the row for slot 1 expects a stored
             // 1. In slot 2 the upgrade goes from 0 over 1 to 2.
             EXPECT_EQ(m.GetLevel(1), 1);
             m.UpgradeLevel(2);
         },
         {{1, &Capture::Level, 1}, {2, &Capture::Level, 2}}},
        {"three ultimate steps reach the ultimate form",
         {Slot(1, 4)},
         [](CaptureManager& m, CaptureScene&) {
             // The second argument is the number of steps needed. The result pairs "form reached"
             // with the steps done so far, so only the third call returns true, and IsUltimate
             // stays false until then.
             const auto capture = m.GetCapture(1);
             EXPECT_EQ(m.Ultimate(capture, 3), std::make_pair(false, 1));
             EXPECT_EQ(m.Ultimate(capture, 3), std::make_pair(false, 2));
             EXPECT_FALSE(m.IsUltimate(1));
             EXPECT_EQ(m.Ultimate(capture, 3), std::make_pair(true, 3));
         },
         {{1, &Capture::UltimateRequiredTimes, 3}},
         [](CaptureManager& m, CaptureScene&) {
             EXPECT_TRUE(m.IsUltimate(1));
             EXPECT_FALSE(m.IsUltimate(9)) << "a missing slot is not ultimate";
         }},
        {"letting go empties the monster part and keeps the cube, talent and hunger",
         {With(Slot(1, 4, 4, 1), [](Capture& c) {
             // These values differ from those a reset writes, so a kept field can be told from a
             // reset one: favor 9 must come back as 3 and level 6 as 1, while talent 70 and hunger
             // 5 must survive.
             c.MonsterTalent = 70;
             c.Level = 6;
             c.MonsterLife = 9;
             c.Hunger = 5;
             c.CustomName = "阿飞";
         })},
         [](CaptureManager& m, CaptureScene&) { m.FreeMonster(1); },
         {{1, &Capture::Type, 1}, {1, &Capture::Life, 4}, {1, &Capture::MonsterTalent, 70}, {1, &Capture::Hunger, 5},
          {1, &Capture::MonsterLife, 3}, {1, &Capture::Level, 1}, {1, &Capture::MonsterId, -1}},
         [](CaptureManager& m, CaptureScene&) { EXPECT_EQ(m.CustomName(1), ""); }},
        {"an evolution exchange keeps talent, name, favor, work and ultimate progress; the level restarts",
         {With(Slot(1, 4), [](Capture& c) {
             c.Level = 7;
             c.MonsterTalent = 55;
             c.MonsterLife = 6;
             c.UltimateRequiredTimes = 1;
             c.CustomName = "小火";
             c.WorkingType = WorkingType::Fruit;
         })},
         [](CaptureManager& m, CaptureScene& s) { m.ExchangeMonster(1, s.GetSpecies(5), false, false); },
         {{1, &Capture::MonsterId, 5}, {1, &Capture::Level, 1}, {1, &Capture::MonsterTalent, 55},
          {1, &Capture::MonsterLife, 6}, {1, &Capture::UltimateRequiredTimes, 1}},
         [](CaptureManager& m, CaptureScene& s) {
             EXPECT_EQ(m.CustomName(1), "小火");
             EXPECT_EQ(m.GetWorkingType(1), WorkingType::Fruit);
             EXPECT_EQ(m.GetInitialMonster(1), s.GetSpecies(5)) << "the new monster is the slot's live one";
         }},
        {"a trade exchange makes everything about the monster new",
         {With(Slot(1, 4), [](Capture& c) {
             c.Level = 7;
             c.MonsterLife = 9;
             c.Hunger = 1;
             c.Ultimate = true;
             c.UltimateRequiredTimes = 3;
             c.CustomName = "小火";
             c.WorkingType = WorkingType::Food;
         })},
         [](CaptureManager& m, CaptureScene& s) { m.ExchangeMonster(1, s.GetSpecies(5), true, true); },
         {{1, &Capture::MonsterId, 5}, {1, &Capture::Level, 1}, {1, &Capture::MonsterLife, 3}, {1, &Capture::Hunger, 8},
          {1, &Capture::UltimateRequiredTimes, 0}},
         [](CaptureManager& m, CaptureScene&) {
             EXPECT_FALSE(m.IsUltimate(1));
             EXPECT_EQ(m.CustomName(1), "");
             EXPECT_EQ(m.GetWorkingType(1), WorkingType::None);
             // The new talent is drawn at random, so only its range can be checked.
             EXPECT_TRUE(InBand(m.GetTalent(1)));
         }},
        {"a caught monster enters with a fresh slot state; level and favor stay",
         {With(Slot(1), [](Capture& c) {
             c.Level = 1;
             c.MonsterLife = 2;
             c.Ultimate = true;
             c.UltimateRequiredTimes = 2;
             c.WorkingType = WorkingType::Spring;
         })},
         [](CaptureManager& m, CaptureScene& s) { m.ContainMonster(1, s.GetSpecies(4)); },
         {{1, &Capture::MonsterId, 4}, {1, &Capture::Level, 1}, {1, &Capture::MonsterLife, 2}, {1, &Capture::Hunger, 8},
          {1, &Capture::UltimateRequiredTimes, 0}},
         [](CaptureManager& m, CaptureScene&) {
             EXPECT_FALSE(m.IsUltimate(1));
             EXPECT_EQ(m.GetWorkingType(1), WorkingType::None);
             EXPECT_TRUE(InBand(m.GetTalent(1)));
         }},
        {"sort orders the slots by their Sort and saves them in that order",
         {With(Slot(1), [](Capture& c) { c.Sort = 1; }), With(Slot(2), [](Capture& c) { c.Sort = 2; }),
          With(Slot(3), [](Capture& c) { c.Sort = 3; })},
         [](CaptureManager& m, CaptureScene&) {
             // Swapping the Sort values of slots 1 and 2 gives slot 2 Sort 1, slot 1 Sort 2 and
             // slot 3 Sort 3, hence the order 2, 1, 3. The ids stay with their slots.
             m.GetCapture(1)->SetSort(2);
             m.GetCapture(2)->SetSort(1);
             m.Sort();
         },
         {},
         [](CaptureManager& m, CaptureScene& s) {
             std::vector<int> order;
             for (const auto& c : m.GetAllCaptures()) order.push_back(c->Id);
             EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
             EXPECT_EQ(s.Saved()[0]["Id"], 2);
         }},
        {"empty-slot queries skip broken, occupied and other-kind slots",
         {Slot(1, -1, 0), Slot(2, 4), Slot(3, -1, 2), Slot(4, -1, 5, 1), Slot(5, -1, 1), Slot(6, -1, -2, 1)},
         [](CaptureManager&, CaptureScene&) {},
         {},
         [](CaptureManager& m, CaptureScene&) {
             // Slots 3 and 5 count as empty normal ones. Slot 1 is out with life 0, slot 2 holds a
             // monster, slot 4 is super, and slot 6 is super with life -2, which leaves slot 4 as
             // the one usable super slot.
             EXPECT_EQ(m.GetEmptyCaptureCount(), 2);
             EXPECT_EQ(m.GetEmptyCapture()->Id, 3);
             EXPECT_EQ(m.GetSuperEmptyCaptureCount(), 1);
             EXPECT_EQ(m.GetSuperEmptyCapture()->Id, 4);
             EXPECT_EQ(m.MonsterCount(), 1);
             EXPECT_FALSE(m.IsSuperCapture(3));
             EXPECT_TRUE(m.IsSuperCapture(4));
         },
         false},
        {"the worker of a work place is the first such slot in slot order",
         {Slot(1, 4), Slot(2, 4), Slot(3, 4)},
         [](CaptureManager& m, CaptureScene&) {
             // Slot 3 starts before slot 2 on purpose: the worker found must be 2, by slot order
             // and not by who started first. Slot 1 stops again, so the spring ends without a
             // worker.
             m.StartWorking(m.GetCapture(3), WorkingType::Food);
             m.StartWorking(m.GetCapture(2), WorkingType::Food);
             m.StartWorking(m.GetCapture(1), WorkingType::Spring);
             m.StopWorking(m.GetCapture(1));
         },
         {},
         [](CaptureManager& m, CaptureScene&) {
             EXPECT_EQ(m.GetWorker(WorkingType::Food)->Id, 2);
             EXPECT_EQ(m.GetWorker(WorkingType::Spring), nullptr);
             EXPECT_EQ(m.GetWorkingType(9), WorkingType::None);
         }},
        {"a name is kept as given and reads as empty for a missing slot",
         {Slot(1, 4)},
         [](CaptureManager& m, CaptureScene&) { m.ChangeName(1, "火花"); },
         {},
         [](CaptureManager& m, CaptureScene&) {
             EXPECT_EQ(m.CustomName(1), "火花");
             EXPECT_EQ(m.CustomName(9), "");
             EXPECT_EQ(m.GetCapture(9), nullptr);
         }},
    };

    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for every rule keeps the slots and the save of one rule from reaching the
        // next.
        CaptureScene scene;
        // The rules that exchange or contain a monster fetch species 4 or 5 by id, so both must be
        // in the catalogue.
        scene.AddSpecies({4, "火花鼠", -1, 5});
        scene.AddSpecies({5, "烈焰鼠", 4, -1});
        BonusData springs;
        springs.BonusType = BonusType::ForestSprings;
        springs.addCount = {10};
        scene.Boot(c.saved, false);
        scene.game->bonusData = {springs};
        // A copy taken after Boot, so whatever loading itself saved is not counted as a change
        // made by the operation.
        const nlohmann::ordered_json before = scene.Saved();
        c.act(*scene.captures, scene);
        // This comparison has to come before the getters in `check`, since those may fill in
        // defaults in memory without saving them, and the two lists would then differ.
        if (c.saves)
            EXPECT_EQ(scene.Saved(), scene.InMemory()) << "the change is saved at once, in slot order";
        else
            EXPECT_EQ(scene.Saved(), before) << "a read saves nothing";
        for (const Expect& e : c.expects) {
            const std::shared_ptr<Capture> slot = scene.captures->GetCapture(e.id);
            // An ASSERT leaves the whole test, so a missing slot also ends the remaining rules. It
            // guards the dereference that follows.
            ASSERT_NE(slot, nullptr) << "slot " << e.id;
            // The pointer is dereferenced first because std::shared_ptr has no `->*` operator.
            EXPECT_EQ((*slot).*e.field, e.value) << "slot " << e.id;
        }
        if (c.check) c.check(*scene.captures, scene);
    }
}

TEST(CaptureRules, TalentBandOfAValue)
{
    MonsterTalent bands;
    bands.talentAttributes = {{0, 60, 70, {}}, {60, 90, 20, {}}, {90, 101, 10, {}}};
    // The values are rolls: 100 and above give band 2, 90 to 99 band 1, and everything lower,
    // negatives included, band 0.
    const std::pair<int, int> cases[] = {{100, 2}, {150, 2}, {99, 1}, {90, 1}, {89, 0}, {0, 0}, {-5, 0}};
    for (const auto& [value, band] : cases) EXPECT_EQ(bands.GetTalentIndex(value), band) << value;
    EXPECT_EQ(MonsterTalent{}.GetTalentIndex(100), 0) << "no bands: band 0";
    EXPECT_EQ(bands.GetTalentColor(7), engine::Color::White());
}

TEST(CaptureRules, TalentDrawsFollowTheBandShares)
{
    const std::shared_ptr<MonsterTalent> bands = TestTalentBands();
    // A fixed seed makes the counts the same on each run, so the tolerances below cannot fail by
    // chance from one run to another.
    engine::Random random(2024);
    int counts[3] = {0, 0, 0};
    constexpr int Draws = 20000;
    for (int i = 0; i < Draws; ++i) {
        const int talent = bands->DrawTalent(random);
        ASSERT_TRUE(talent >= 10 && talent <= 100) << talent;
        // Sorts the drawn talent itself, not the roll, into its band: below 60, 60 to 89, and 90
        // to 100.
        ++counts[talent < 60 ? 0 : (talent < 90 ? 1 : 2)];
    }
    // A roll of 1..100: 100 is the top band, 90..99 the middle one, the rest the lowest.
    EXPECT_NEAR(counts[0] / double(Draws), 0.89, 0.01);
    EXPECT_NEAR(counts[1] / double(Draws), 0.10, 0.01);
    // The tolerance is tighter here because the expected share is only 0.01: with 0.01 allowed, a
    // top band that was never drawn would still pass.
    EXPECT_NEAR(counts[2] / double(Draws), 0.01, 0.004);
}

TEST(CaptureRules, LoadingOrdersBySortWithoutSaving)
{
    CaptureScene scene;
    Capture a = Slot(1), b = Slot(2), c = Slot(3);
    // Slots 2 and 3 tie at Sort 1 and slot 1 comes last with 3, so one load shows both the
    // ordering and how ties are kept.
    a.Sort = 3;
    b.Sort = 1;
    c.Sort = 1;
    scene.Boot({a, b, c}, false);
    std::vector<int> order;
    for (const auto& slot : scene.captures->GetAllCaptures()) order.push_back(slot->Id);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1})) << "stable: equal Sorts keep their saved order";
    EXPECT_EQ(scene.Saved()[0]["Id"], 1) << "the saved order is untouched until the next change";
}

TEST(CaptureRules, EventsFollowTheSave)
{
    CaptureScene scene;
    scene.Boot({Slot(1, 4), Slot(2, 4)}, false);
    CaptureManager& m = *scene.captures;
    std::vector<std::string> seen;
    // The listeners read the save while the event is being raised. If an event came before its
    // save, the recorded text would show the old count or value.
    m.AddCaptureHandler.AddListener([&](const std::shared_ptr<Capture>& c) {
        seen.push_back("add " + std::to_string(c->Id) + " saved " + std::to_string(scene.Saved().size()));
    });
    m.FreeMonsterHandler.AddListener([&](const std::shared_ptr<Capture>& c) {
        seen.push_back("free " + std::to_string(c->Id) + " saved " + scene.Saved()[0]["MonsterId"].dump());
    });
    // Index 1 of the save is slot 2, the slot whose hunger is changed below.
    m.HungerValueChangeHandler.AddListener([&](const std::shared_ptr<Capture>& c) {
        seen.push_back("hunger " + std::to_string(c->Id) + " saved " + scene.Saved()[1]["Hunger"].dump());
    });
    m.AddCapture();
    m.AddCapture(4);
    m.FreeMonster(1);
    // Hunger starts unset, so 8 + 1 saves 9, and consuming 2 by id then saves 7. Both calls raise
    // the event.
    m.AddHungerValue(2, 1);
    m.ConsumeHungerValue(2, 2);
    m.ConsumeHungerValue(m.GetCapture(2), 1);  // the home land's form raises nothing
    EXPECT_EQ(seen, (std::vector<std::string>{"add 3 saved 3", "add 4 saved 4", "free 1 saved -1", "hunger 2 saved 9",
                                              "hunger 2 saved 7"}));
}

TEST(CaptureRules, LiveMonstersOfTheSlots)
{
    CaptureScene scene;
    scene.AddSpecies({4, "火花鼠"});
    scene.Boot({Slot(1, 4), Slot(2, 4)}, false);
    CaptureManager& m = *scene.captures;
    engine::Scene& world = scene.engine.GetScene();

    engine::GameObject* holder = world.CreateGameObject("Map");
    holder->SetActive(false);  // the monsters are objects of the scene that never run here
    auto* first = holder->CreateChild("Monster4(Clone)")->AddComponent<Monster>();
    auto* second = holder->CreateChild("Monster4(Clone)")->AddComponent<Monster>();
    // Tells whether the object still exists. The raw pointer `first` must not be dereferenced once
    // the slot has been given another monster.
    engine::Ref<Monster> firstRef = first;

    m.InitialMonster(1, first);
    EXPECT_EQ(m.GetInitialMonster(1), first);
    m.InitialMonster(1, second);
    EXPECT_FALSE(firstRef) << "a released monster replaced by another is destroyed at once";
    EXPECT_EQ(m.GetInitialMonster(1), second);

    // The slot now refers to the catalogue's own monster. Clearing it with nullptr must only drop
    // the reference, unlike the replaced map object above, because other slots share that entry.
    m.InitialMonster(2, scene.GetSpecies(4));
    m.InitialMonster(2, nullptr);
    EXPECT_NE(scene.GetSpecies(4), nullptr) << "a catalogue entry is never destroyed";
    EXPECT_EQ(m.GetInitialMonster(2), nullptr);

    // Destroying the holder takes its child `second` along without telling the manager, so the
    // slot has to notice by itself that its monster is gone.
    world.DestroyImmediate(holder);
    EXPECT_EQ(m.GetInitialMonster(1), nullptr) << "a monster gone with its map reads as none";
}

}  // namespace
