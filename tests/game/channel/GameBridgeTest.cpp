/*
 * Measures what a reward puts into the save. A game scene boots on temporary prefs, a snapshot is
 * taken, GameBridge issues the bonus, and the difference to a second snapshot is the grant that a
 * test compares with its expectation. The table goes through IssueBonus type by type; the later
 * tests draw random monsters and check their class, the reports and the slot handed back. The
 * first snapshot must come before the bonus, as a grant is nothing but a difference.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../rewards/RewardsScene.h"

namespace {

// What a grant changed in the save, counted from before to after it.
struct Grant {
    int berries = 0, springs = 0, food = 0;
    int emptySlots = 0;  // new slots without a monster
    int superSlots = 0;  // of those, upgraded ones (capture life 5)
    std::vector<int> monsters;  // species of the new monster slots
    int allMonsterReports = 0;  // "AllMonster" counter
    int advancedReports = 0;    // "AdvancedCapture" counter
    std::vector<std::string> firstMonsters;  // species names new to the distinct-monster map
    bool operator==(const Grant&) const = default;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages in place
// of raw bytes.
void PrintTo(const Grant& g, std::ostream* os)
{
    *os << "berries " << g.berries << ", springs " << g.springs << ", food " << g.food << ", empty " << g.emptySlots
        << " (super " << g.superSlots << "), monsters " << g.monsters.size() << ", AllMonster +" << g.allMonsterReports
        << ", AdvancedCapture +" << g.advancedReports << ", first " << g.firstMonsters.size();
}

class BridgeScene {
public:
    // Boots at once, so that Take can read the managers through the scene's parts from the first
    // call.
    explicit BridgeScene(const std::filesystem::path& prefs) : scene(prefs) { scene.Boot(); }

    struct Snapshot {
        int berries, springs, food, slots, allMonster, advanced;
        std::vector<std::string> distinct;
    };
    Snapshot Take()
    {
        DataManager& data = *scene.parts.dataManager;
        // Filled by position: the values must stay in the order in which Snapshot declares its
        // fields.
        Snapshot s{data.GetMonsterFruit(), data.GetSpring(),        data.GetFood(),
                   scene.parts.captureManager->CaptureCount(),      scene.Pref("AchivementItemCount_AllMonster"),
                   scene.Pref("AchivementItemCount_AdvancedCapture"), {}};
        for (const auto& [name, claimed] : data.GetDifMonsters()) s.distinct.push_back(name);
        return s;
    }
    // Counters are subtracted; slots and names are read from the old length onwards. With 3 slots
    // before and 5 now, indices 3 and 4 are the new ones. This holds as long as a grant appends
    // and neither removes nor reorders slots.
    Grant Since(const Snapshot& before)
    {
        const Snapshot after = Take();
        Grant g{after.berries - before.berries, after.springs - before.springs, after.food - before.food};
        const auto captures = scene.parts.captureManager->GetAllCaptures();
        for (std::size_t i = static_cast<std::size_t>(before.slots); i < captures.size(); ++i) {
            if (captures[i]->HasMonster()) {
                g.monsters.push_back(captures[i]->MonsterId);
            } else {
                ++g.emptySlots;
                // The condition adds 0 or 1. A super slot counts in emptySlots as well, which is
                // why two advanced slots are expected as 2 and 2.
                g.superSlots += captures[i]->Type == 1 && captures[i]->Life == CaptureManager::DefaultSuperCaptureLife;
            }
        }
        g.allMonsterReports = after.allMonster - before.allMonster;
        g.advancedReports = after.advanced - before.advanced;
        // Relies on GetDifMonsters listing new names after the old ones, and on the list never
        // being shorter than before.
        g.firstMonsters.assign(after.distinct.begin() + static_cast<long>(before.distinct.size()), after.distinct.end());
        return g;
    }

    RewardsScene scene;
};

struct DispatchRow {
    const char* what;
    BonusType type;
    // An amount for consumables and empty slots, but the species id for BonusType::Monster.
    int count;
    int multiple;
    bool showTips;
    Grant expected;
    const char* error;  // a log line the grant writes, or null
};

void PrintTo(const DispatchRow& row, std::ostream* os) { *os << row.what; }

class GameBridgeDispatchTest : public ::testing::TestWithParam<DispatchRow> {
protected:
    // Outlives the scene, which is local to the test body and works on this file.
    TempPrefs prefs;
};

TEST_P(GameBridgeDispatchTest, EachTypeBecomesItsSteps)
{
    const DispatchRow& row = GetParam();
    BridgeScene world(prefs.File());
    RewardsScene& scene = world.scene;
    int changes = 0;
    // The handler is static and the lambda refers to a local, so the listener has to be removed
    // before the test returns.
    const engine::ListenerId listener = DataManager::BonusChangeHandler.AddListener([&](BonusType) { ++changes; });
    const BridgeScene::Snapshot before = world.Take();
    // Created after the boot, so that errors logged while booting do not count against the grant.
    LogCapture log;

    GameBridge::Ins->IssueBonus(row.type, row.count, row.multiple, row.showTips);
    scene.Frames(1);
    DataManager::BonusChangeHandler.RemoveListener(listener);

    const Grant& expected = row.expected;
    const Grant seen = world.Since(before);
    EXPECT_EQ(seen.berries, expected.berries);
    EXPECT_EQ(seen.springs, expected.springs);
    EXPECT_EQ(seen.food, expected.food);
    EXPECT_EQ(seen.emptySlots, expected.emptySlots);
    EXPECT_EQ(seen.superSlots, expected.superSlots);
    EXPECT_EQ(seen.monsters, expected.monsters);
    EXPECT_EQ(seen.allMonsterReports, expected.allMonsterReports);
    EXPECT_EQ(seen.advancedReports, 0) << "slots from rewards report no achievement";
    EXPECT_EQ(seen.firstMonsters, expected.firstMonsters);
    // A consumable comes in `multiple` additions of `count`.
    const bool consumable = row.type == BonusType::MonsterBerry || row.type == BonusType::ForestSprings || row.type == BonusType::LeafFood;
    // Berries of 5 with a multiple of 3 arrive as three events and add up to 15; the other types
    // raise no event.
    EXPECT_EQ(changes, consumable ? row.multiple : 0);
    // Follows showTips alone: a row that ends in an error expects the toast too when it asks for
    // one.
    EXPECT_EQ(scene.Toast(), row.showTips ? GameBridge::TipIssued : "");
    if (row.error) EXPECT_TRUE(log.Has({row.error})) << row.error;
    else EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    // Every granted monster has its collection button and its codex entry.
    const DataManager::MonsterFlags drawings = scene.parts.dataManager->GetDrawingMonster();
    for (int id : seen.monsters) {
        const std::string& name = scene.Species(id)->monsterCustomization.name;
        EXPECT_EQ(*drawings.Find(name), true) << name << " is caught in the codex";
    }
    // Compares totals, so slots from before the grant are covered as well.
    EXPECT_EQ(scene.parts.menuAllCaptures->captureTeam.size(), static_cast<std::size_t>(scene.parts.captureManager->CaptureCount()))
        << "every new slot has its collection button";
}

// The braces of an expectation fill Grant from the front and leave the rest at zero, so {0, 2} is
// two springs. Slots multiply: 2 three times is 6. Monster 40 twice gives two slots and two
// reports, but its name enters the distinct map once.
INSTANTIATE_TEST_SUITE_P(
    Types, GameBridgeDispatchTest,
    ::testing::Values(
        DispatchRow{"berries 5 three times, with the toast", BonusType::MonsterBerry, 5, 3, true, {15}, nullptr},
        DispatchRow{"springs 2 once, quietly", BonusType::ForestSprings, 2, 1, false, {0, 2}, nullptr},
        DispatchRow{"leaves 4 twice", BonusType::LeafFood, 4, 2, true, {0, 0, 8}, nullptr},
        DispatchRow{"monster 40 twice: two slots, two reports, one first-time entry", BonusType::Monster, 40, 2, true,
                    Grant{0, 0, 0, 0, 0, {40, 40}, 2, 0, {"翔云龙"}}, nullptr},
        DispatchRow{"two general slots three times", BonusType::GeneralCapture, 2, 3, false, Grant{0, 0, 0, 6, 0}, nullptr},
        DispatchRow{"two advanced slots: upgraded, no report", BonusType::AdvancedCapture, 2, 1, false, Grant{0, 0, 0, 2, 2},
                    nullptr},
        DispatchRow{"a random monster is not the bridge's IssueBonus", BonusType::GeneralMonster, 1, 1, true, {}, "No such type"},
        DispatchRow{"nor is a rare one", BonusType::RareMonster, 1, 1, false, {}, "No such type"},
        DispatchRow{"a species the catalogue does not have", BonusType::Monster, 999, 1, true, {},
                    "species 999 does not exist"}));

class GameBridgeTest : public ::testing::Test {
protected:
    TempPrefs prefs;
};

// Random monsters: general ones can still evolve, rare ones cannot; each of `multiple` is drawn anew,
// each reports "AllMonster", and the "Monster" report names the last one only.
TEST_F(GameBridgeTest, RandomMonstersComeFromTheirClass)
{
    BridgeScene world(prefs.File());
    RewardsScene& scene = world.scene;
    for (const bool rare : {false, true}) {
        // Both rounds share one world, so each starts from its own snapshot.
        const BridgeScene::Snapshot before = world.Take();
        const std::shared_ptr<Capture> last = rare ? GameBridge::Ins->IssueRareMonster(2) : GameBridge::Ins->IssueGeneralMonster(3);
        const Grant seen = world.Since(before);
        ASSERT_EQ(seen.monsters.size(), rare ? 2u : 3u);
        for (int id : seen.monsters)
            EXPECT_EQ(static_cast<bool>(scene.Species(id)->evolutions.nextEvolution), !rare) << "species " << id;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->MonsterId, seen.monsters.back()) << "the last one's slot comes back";
        EXPECT_EQ(seen.allMonsterReports, static_cast<int>(seen.monsters.size()));
        // Together with the limit of one below, this asks for exactly one new name, that of the
        // last monster drawn. The second round's name cannot have been recorded by the first,
        // whose species belong to the other class.
        ASSERT_FALSE(seen.firstMonsters.empty());
        EXPECT_EQ(seen.firstMonsters.back(), scene.Species(last->MonsterId)->monsterCustomization.name);
        EXPECT_LE(seen.firstMonsters.size(), 1u) << "one first-time report per call";
    }

    // The dispatch of IssueRandomMonster, and what it refuses.
    EXPECT_NE(GameBridge::Ins->IssueRandomMonster(BonusType::RareMonster, 1, true), nullptr);
    // Opened after the successful call, so the line it finds comes from the refusal.
    LogCapture log;
    EXPECT_EQ(GameBridge::Ins->IssueRandomMonster(BonusType::LeafFood, 1, true), nullptr);
    EXPECT_TRUE(log.Has({"No such type"}));
    EXPECT_EQ(GameBridge::Ins->IssueGeneralMonster(0), nullptr) << "a multiple of 0 grants nothing";
}

// Over many draws every species of a class comes up: the pick is uniform over the whole class.
TEST_F(GameBridgeTest, ARandomPickReachesEverySpeciesOfItsClass)
{
    BridgeScene world(prefs.File());
    RewardsScene& scene = world.scene;
    std::set<int> rare;
    // The expected set is built from the catalogue itself, so a new species needs no edit here;
    // empty entries are skipped.
    for (const auto& monster : scene.parts.resourcesManager->GetAllMonster())
        if (monster && !monster->evolutions.nextEvolution) rare.insert(monster->monsterId);
    const BridgeScene::Snapshot before = world.Take();
    // Five draws for each species on average: a class of 8 would take 40.
    GameBridge::Ins->IssueRareMonster(static_cast<int>(rare.size()) * 5);
    const Grant seen = world.Since(before);
    // A set drops the repeats, and equality works both ways: no species of the class is missing
    // and none from outside got in.
    EXPECT_EQ(std::set<int>(seen.monsters.begin(), seen.monsters.end()), rare);
}

}  // namespace
