/*
 * Checks which map a level gets, first as a bare rule and then over the shipped maps. ChooseMap is
 * static and turns a level, two switches and a map count into a kind and an index; GetMap is asked
 * for the loaded map itself. The manager keeps the last map it gave and answers with it until
 * mapLast(nullptr) clears it, so the tests clear it wherever a fresh choice is wanted. The last
 * test covers the generic loaders and their log lines.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/capture/MonsterTalent.h"
#include "game/data/ResourcesManager.h"
#include "ContentFixture.h"

namespace {

using Choice = ResourcesManager::MapChoice;
using Kind = ResourcesManager::MapChoice::Kind;

Choice Ordinary(int index)
{
    return {Kind::Ordinary, index};
}
// These kinds need no index, so it stays at a fixed 0 and PrintTo leaves it out.
const Choice Stadium{Kind::Stadium, 0};
const Choice Trade{Kind::Trade, 0};
const Choice Capture{Kind::Capture, 0};
const Choice Random{Kind::Random, 0};

}  // namespace

// Readable choices in failure messages.
void PrintTo(const ResourcesManager::MapChoice& choice, std::ostream* out)
{
    // The names are looked up by the enum's value, so their order has to follow that of Kind, and
    // a new kind needs an entry here. Standing outside the anonymous namespace lets googletest
    // find this overload through the argument's type.
    static constexpr const char* Names[] = {"map ", "random", "stadium", "trade", "capture trade"};
    *out << Names[static_cast<int>(choice.kind)];
    if (choice.kind == ResourcesManager::MapChoice::Kind::Ordinary) *out << choice.index;
}

namespace {

// An index can come twice: levels 6 and 8 both give ordinary map 4, and without an empty slot
// levels 14 and 16 both give map 8. With twelve maps, index 11 at level 21 is the last one, and
// level 23 goes over to the draw.
TEST(MapRotation, LevelsOneToTwentyThreeWithTwelveMaps)
{
    struct Case {
        int level;
        Choice noEmptySlot;
        Choice emptySlot;
    };
    // Stadiums every fifth level, trade maps on levels 7, 12, 17, ...; with an empty slot the
    // capture-trade map on levels 9, 14, 19. Past the twelfth ordinary map the choice is random.
    const std::vector<Case> cases = {
        {1, Ordinary(0), Ordinary(0)},
        {2, Ordinary(1), Ordinary(1)},
        {3, Ordinary(2), Ordinary(2)},
        {4, Ordinary(3), Ordinary(3)},
        {5, Stadium, Stadium},
        {6, Ordinary(4), Ordinary(4)},
        {7, Trade, Trade},
        {8, Ordinary(4), Ordinary(4)},
        {9, Ordinary(5), Capture},
        {10, Stadium, Stadium},
        {11, Ordinary(6), Ordinary(6)},
        {12, Trade, Trade},
        {13, Ordinary(7), Ordinary(7)},
        {14, Ordinary(8), Capture},
        {15, Stadium, Stadium},
        {16, Ordinary(8), Ordinary(7)},
        {17, Trade, Trade},
        {18, Ordinary(9), Ordinary(8)},
        {19, Ordinary(10), Capture},
        {20, Stadium, Stadium},
        {21, Ordinary(11), Ordinary(10)},
        {22, Trade, Trade},
        {23, Random, Ordinary(10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourcesManager::ChooseMap(c.level, false, true, 12), c.noEmptySlot) << "level " << c.level;
        EXPECT_EQ(ResourcesManager::ChooseMap(c.level, true, true, 12), c.emptySlot)
            << "level " << c.level << ", empty slot";
    }
    // Without the trader switch level 7 is an ordinary level; level 2 never is a trade level.
    EXPECT_EQ(ResourcesManager::ChooseMap(2, false, false, 12), Ordinary(1));
    EXPECT_EQ(ResourcesManager::ChooseMap(7, false, false, 12), Ordinary(4));
}

// Whatever level a damaged save holds, the choice is a map the game has: below 1 the rule takes
// level 1, at the largest ints it draws a random map.
TEST_F(ShippedContent, EveryLevelChoosesALoadedMap)
{
    ResourcesManager& manager = *world->manager;
    const auto& maps = manager.GetAllMaps();
    const int count = static_cast<int>(maps.size());
    for (int level : {std::numeric_limits<int>::min(), -1, 0}) {
        EXPECT_EQ(ResourcesManager::ChooseMap(level, false, true, count), Ordinary(0)) << level;
        EXPECT_EQ(ResourcesManager::ChooseMap(level, true, false, count), Ordinary(0)) << level;
    }
    // Maps are compared by address. An empty special map would put null into this set and let a
    // null answer pass the count, so null is checked on its own below.
    std::set<const Map*> loaded = {manager.stadiumMap.Get(), manager.tradeMap.Get(), manager.captureMap.Get()};
    for (const auto& map : maps) loaded.insert(map.Get());
    // At max() anything added to the level would overflow, and below zero a remainder can turn
    // negative, so both ends are tried.
    for (int level : {std::numeric_limits<int>::min(), -7, -1, 0, 1, std::numeric_limits<int>::max() - 1,
                      std::numeric_limits<int>::max()}) {
        for (int emptySlots : {0, 1}) {
            manager.mapLast(nullptr);
            const Map* map = manager.GetMap(level, emptySlots);
            EXPECT_NE(map, nullptr) << level;
            EXPECT_EQ(loaded.count(map), 1u) << level;
        }
    }
    manager.mapLast(nullptr);
}

TEST_F(ShippedContent, GetMapKeepsItsChoiceForAReplayUntilCleared)
{
    ResourcesManager& manager = *world->manager;
    const auto& maps = manager.GetAllMaps();
    manager.mapLast(nullptr);

    // Levels count from 1 and the list from 0, so level 3 is maps[2].
    EXPECT_EQ(manager.GetMap(3, 0), maps[2].Get());
    // Losing level 3 and starting again: the same map, whatever the level asked.
    EXPECT_EQ(manager.GetMap(4, 0), maps[2].Get());
    EXPECT_EQ(manager.mapLast(), maps[2].Get());
    manager.mapLast(nullptr);
    EXPECT_EQ(manager.GetMap(4, 0), maps[3].Get());

    struct Case {
        int level;
        int emptySlots;
        const Map* expected;
    };
    for (const Case& c : std::vector<Case>{{5, 0, manager.stadiumMap.Get()},
                                           {7, 0, manager.tradeMap.Get()},
                                           {9, 1, manager.captureMap.Get()},
                                           {9, 0, maps[5].Get()},
                                           {21, 0, maps[11].Get()}}) {
        manager.mapLast(nullptr);
        EXPECT_EQ(manager.GetMap(c.level, c.emptySlots), c.expected) << c.level;
    }
    // In the loop above a missing special map would match a null answer; this makes sure those
    // matches were between real maps.
    ASSERT_TRUE(manager.stadiumMap && manager.tradeMap && manager.captureMap);

    // Past the last ordinary map the draw never returns the first ignoreFirstMapRandom maps.
    EXPECT_EQ(manager.ignoreFirstMapRandom, 4);
    std::set<const Map*> drawn;
    for (int i = 0; i < 60; ++i) {
        // Without this the first map drawn would come back in all 60 rounds and the set would end
        // with one entry.
        manager.mapLast(nullptr);
        const Map* map = manager.GetMap(23, 0);
        for (int k = 0; k < manager.ignoreFirstMapRandom; ++k) EXPECT_NE(map, maps[static_cast<std::size_t>(k)].Get());
        drawn.insert(map);
    }
    EXPECT_GT(drawn.size(), 4u);
    EXPECT_EQ(drawn.count(nullptr), 0u);
    manager.mapLast(nullptr);
}

}  // namespace

namespace {

TEST_F(ShippedContent, GenericLoadsByFolderAndJsonReportWhatTheyLoad)
{
    ResourcesManager& manager = *world->manager;
    LogCapture log;
    const auto maps = manager.LoadDictionary<Map>("Maps");
    EXPECT_EQ(maps.size(), 18u);
    // Stops the test here when the key is missing, since at() would throw. The address check after
    // it shows that the dictionary holds the same object as the manager, not a copy.
    ASSERT_TRUE(maps.count("Stadium"));
    EXPECT_EQ(maps.at("Stadium").Get(), manager.stadiumMap.Get());
    EXPECT_TRUE(log.Has({"[Maps] : 18 Map load !"}));

    const std::optional<MonsterTalent> bands = manager.LoadJson<MonsterTalent>("Data/TalentBands");
    ASSERT_TRUE(bands);
    EXPECT_EQ(bands->talentAttributes.size(), 5u);
    // A missing file gives an empty optional and a log line, so a caller has to test the result
    // before using it.
    EXPECT_FALSE(manager.LoadJson<MonsterTalent>("Data/NoSuchFile"));
    EXPECT_TRUE(log.Has({"[ JSON: Data/NoSuchFile not found !"}));
}

}  // namespace
