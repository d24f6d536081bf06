/*
 * Runs a real DataManager inside a small scene and checks it against an in-memory preference
 * store. The fixture writes species files to a temporary folder, installs the store and the
 * resources, and activates the scene last. The tests then work from both ends: they call the
 * manager and inspect the stored keys, or plant text under a key and read it back through the
 * manager. The list getters also write, storing defaults, refilled entries and mended records, so
 * the order of reads and store checks matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"

namespace {

// A main scene reduced to the bootstrap, the save data on an in-memory store and a resource
// manager whose three species files each hold only a name.
class DataManagerFixture : public ::testing::Test {
protected:
    // Builds from the bottom up: store, species files, resource builder, then the scene. The
    // species files must exist before anything loads them, and activation comes last so that the
    // components start with their links in place.
    DataManagerFixture()
    {
        store = &engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
        // The index is the species id and the file number, so 火花鼠 lands in Monster0.json. The
        // tests on drawings rely on this order.
        const char* names[] = {"火花鼠", "水泡龟", "叶芽兔"};
        for (int id = 0; id < 3; ++id)
            std::ofstream(folder.path / ("Monsters/Monster" + std::to_string(id) + ".json"))
                << nlohmann::json{{"name", names[id]}}.dump();
        engine::Resources& resources = engine::Resources::Install(engine, folder.path);
        // Turns one species file into a template object. The name is the one value copied over, so
        // the other Monster fields keep their defaults.
        resources.RegisterBuilder("Monsters", [](engine::JsonReader& content, std::string_view) {
            auto species = std::make_unique<engine::GameObject>();
            species->AddComponent<Monster>()->monsterCustomization.name = content.GetString("name");
            return species;
        });
        engine::GameObject* root = engine.GetScene().CreateGameObject("Main");
        // Held inactive while the children are created and the manager's two fields are assigned.
        // Activating earlier would expose a GameManager whose dataManager and resourcesManager are
        // not yet set.
        root->SetActive(false);
        auto* manager = root->AddComponent<GameManager>();
        data = root->CreateChild("DataManager")->AddComponent<DataManager>();
        manager->dataManager = data;
        manager->resourcesManager = root->CreateChild("ResourcesManager")->AddComponent<ResourcesManager>();
        root->SetActive(true);
    }

    // Creates the species folder and removes it again. The path initialiser runs before the
    // constructor body, which already uses it. The process id in the name keeps test processes
    // running at the same time out of one another's files.
    struct Folder {
        Folder() { std::filesystem::create_directories(path / "Monsters"); }
        ~Folder() { std::filesystem::remove_all(path); }
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("spiritpod-data-manager-" + std::to_string(::getpid()));
    } folder;
    // Declared after the folder, so it is destroyed first and the files outlast the engine that
    // was given their path.
    engine::Engine engine{1};
    // Both pointers are non-owning: the store is the one installed on the engine and the manager
    // is a component in its scene, so neither may be used once the engine is gone.
    engine::PrefStore* store = nullptr;
    DataManager* data = nullptr;
};

// The getters run first because the two kinds differ: list getters leave their default text in the
// store, while getters of single numbers return a default of 1 and store nothing.
TEST_F(DataManagerFixture, FreshInstallReadsTheDefaultsAndWritesTheListKeys)
{
    EXPECT_EQ(data->GetLevel(), 1);
    EXPECT_EQ(data->GetFood(), 1);
    EXPECT_EQ(data->GetMonsterFruit(), 1);
    EXPECT_EQ(data->GetSpring(), 1);
    // An empty line-up is five slots holding -1, not an empty list.
    EXPECT_EQ(data->GetMonsters(), std::vector<int>(5, -1));
    EXPECT_TRUE(data->GetCaptures().empty());
    // The flags come back as a sequence of name and flag pairs, which is what lets the order of
    // the species be checked.
    const DataManager::MonsterFlags drawings = data->GetDrawingMonster();
    ASSERT_EQ(drawings.size(), 3u);
    EXPECT_EQ(drawings.front().first, "火花鼠") << "template order";

    EXPECT_EQ(store->GetString("MONSTERS1"), "[-1,-1,-1,-1,-1]");
    EXPECT_EQ(store->GetString("CAPTURES1"), "[]");
    EXPECT_EQ(store->GetString("DRAWING1"), R"({"火花鼠":false,"水泡龟":false,"叶芽兔":false})");
    EXPECT_FALSE(store->HasKey("LEVEL1")) << "plain reads write nothing";
    EXPECT_FALSE(store->HasKey("Food"));
}

// Starting from the default of 1, food goes 1 + 3 + 3 = 7, fruit 1 - 2 = -1 and spring 1 + 4 = 5.
// The default has to be counted although nothing is stored before the first change.
TEST_F(DataManagerFixture, ConsumablesAddFromTheirDefaultAndAnnounceEachChange)
{
    std::vector<BonusType> announced;
    // The handler belongs to the class, not to this manager, and the listener writes to a local
    // vector. It must be removed before the test returns, or a later change would call into a dead
    // stack frame.
    const auto id = DataManager::BonusChangeHandler.AddListener([&](BonusType t) { announced.push_back(t); });
    data->AddFood(3);
    data->AddFood(3);
    data->AddMonsterFruit(-2);
    data->AddSpring(4);
    DataManager::BonusChangeHandler.RemoveListener(id);

    // Food is kept under its bare name, unlike the level and the lists, whose keys end in 1.
    EXPECT_EQ(store->GetInt("Food"), 7);
    EXPECT_EQ(data->GetMonsterFruit(), -1) << "spending below zero is the caller's check";
    EXPECT_EQ(data->GetSpring(), 5);
    // Two equal additions give two announcements, so changes are neither merged nor compared by
    // type. A negative amount is announced as well.
    EXPECT_EQ(announced, (std::vector<BonusType>{BonusType::LeafFood, BonusType::LeafFood, BonusType::MonsterBerry,
                                                 BonusType::ForestSprings}));
}

// Pins the exact key text built from a name: a prefix as in ShopItem_Skin1, a suffix as in
// hasEgg1, or both as in INAPPDefault1. Changing one of these forms would orphan values that
// players already have stored.
TEST_F(DataManagerFixture, ComposedAndDirectKeys)
{
    // The level is absent and reads as 1, so one step stores 2.
    data->NextLevel();
    EXPECT_EQ(store->GetInt("LEVEL1"), 2);
    EXPECT_FALSE(data->IsUnlockInApp("NoAdsPremium"));
    EXPECT_EQ(store->GetInt("INAPPDefault1"), 1) << "every unlock query writes the default unlock";
    data->UnlockInApp("UnlimitedSafari");
    EXPECT_TRUE(data->IsUnlockInApp("UnlimitedSafari"));
    // Each call adds one to a count that starts at 0, so two calls store 2 and the reset brings
    // the reading back to 0.
    data->AddShopItemVideoTimes("Skin1");
    data->AddShopItemVideoTimes("Skin1");
    EXPECT_EQ(store->GetInt("ShopItem_Skin1"), 2);
    data->ResetShopItemVideoTimes("Skin1");
    EXPECT_EQ(data->GetShopItemVideoTimes("Skin1"), 0);
    data->FreeUnlockEmptyCaptureLevel();
    EXPECT_EQ(store->GetInt("UnlockEmptyCaptureLevel"), 1);
    EXPECT_FALSE(data->GetTuto("FirstGame"));
    data->SetTuto("FirstGame");
    EXPECT_EQ(store->GetInt("Tuto_FirstGame"), 1);
    // A tutorial key read: only absent or the int 0 is a step to play.
    store->SetInt("Tuto_HomeLand", 0);
    EXPECT_FALSE(data->GetTuto("HomeLand"));
    // Values other than 1 count as done too. SetBool and GetBool are stricter, as the stored 2 at
    // the end of this test shows.
    store->SetInt("Tuto_HomeLand", 7);
    EXPECT_TRUE(data->GetTuto("HomeLand"));
    store->SetString("Tuto_HomeLand", "0");
    EXPECT_TRUE(data->GetTuto("HomeLand")) << "a value of another type never traps a player";
    store->SetFloat("Tuto_HomeLand", 0);
    EXPECT_TRUE(data->GetTuto("HomeLand"));
    // A bool is stored as an int, and the bare name passed in receives the suffix.
    data->SetBool("hasEgg", true);
    EXPECT_EQ(store->GetInt("hasEgg1"), 1);
    store->SetInt("hasEgg1", 2);
    EXPECT_FALSE(data->GetBool("hasEgg")) << "a bool is true only for a stored 1";
}

// The codex maps a name to whether its reward was taken. Adding enters the name with false and
// changing turns it to true.
TEST_F(DataManagerFixture, DistinctMonstersAndRefillOfAnEmptyCodex)
{
    data->AddDifMonsters("火花鼠");
    data->ChangeDifMonsters("火花鼠");
    // Changing a name that was not added must not create an entry, so the stored object still
    // holds one name.
    data->ChangeDifMonsters("不存在");
    EXPECT_EQ(store->GetString("DIFMONSTERS1"), R"({"火花鼠":true})");
    // Adding a name again does not re-arm its reward.
    data->AddDifMonsters("水泡龟");
    data->AddDifMonsters("火花鼠");
    data->AddDifMonsters("水泡龟");
    EXPECT_EQ(store->GetString("DIFMONSTERS1"), R"({"火花鼠":true,"水泡龟":false})");
    // An empty object is valid JSON and so is not treated as damage. The getter finds no names in
    // it and fills in the three species again.
    store->SetString("DRAWING1", "{}");
    EXPECT_EQ(data->GetDrawingMonster().size(), 3u);
}

// Writes one empty and one occupied slot, checks the raw JSON, then reads the records back. The
// exact key set is compared, so adding, dropping or renaming a field of the record shows up here.
TEST_F(DataManagerFixture, CaptureRecordsRoundTripWithExactlyTheirKeys)
{
    Capture empty(1, 1);
    // The third argument is the monster's id, read back as 17 below. Leaving it out gives an empty
    // slot, whose name is null, whereas an occupied slot starts with an empty text.
    Capture held(2, 2, 17);
    held.MonsterTalent = 42;
    held.Ultimate = true;
    held.WorkingType = WorkingType::Spring;
    data->AddCapture(empty);
    data->AddCapture(held);

    const nlohmann::json saved = nlohmann::json::parse(store->GetString("CAPTURES1"));
    ASSERT_EQ(saved.size(), 2u);
    std::vector<std::string> keys;
    for (auto& [key, value] : saved[0].items()) keys.push_back(key);
    // Sorted so that the comparison covers which keys exist and not their order. The order in the
    // text is checked by the test on an existing save.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"CustomName", "Hunger", "HungerValue", "Id", "Level", "Life", "MonsterId",
                                              "MonsterLife", "MonsterTalent", "Sort", "Type", "Ultimate",
                                              "UltimateRequiredTimes", "WorkingType"}));
    EXPECT_TRUE(saved[0]["CustomName"].is_null()) << "an empty slot has no name yet";
    EXPECT_EQ(saved[1]["CustomName"], "");
    EXPECT_EQ(saved[0]["Hunger"], -1);
    EXPECT_EQ(saved[0]["HungerValue"], 8);

    const std::vector<Capture> read = data->GetCaptures();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].MonsterId, 17);
    EXPECT_EQ(read[1].MonsterTalent, 42);
    EXPECT_TRUE(read[1].Ultimate);
    EXPECT_EQ(read[1].WorkingType, WorkingType::Spring);
    // Null in the file must come back as no value, not as an empty name, or the difference between
    // the two slots would be lost on the first save.
    EXPECT_FALSE(read[0].CustomName.has_value());
}

// A list as players' saves hold it (written by nlohmann's dump of the records): read, stored back
// unchanged it is the same text, and stored after a change it is the whole list serialised anew.
TEST_F(DataManagerFixture, ExistingSaveIsStoredBackInItsOwnFormat)
{
    // The first name contains escaped quotes and the second is null, so an unchanged round trip
    // also covers escaping and the absent name. Key order counts here, as the texts are compared
    // whole.
    const std::string existing =
        R"([{"Id":1,"Life":3,"MonsterId":12,"MonsterLife":7,"MonsterTalent":64,"Sort":1,"Type":1,"Level":23,)"
        R"("Hunger":5,"Ultimate":true,"UltimateRequiredTimes":2,"CustomName":"小火\"龙\"","WorkingType":2,)"
        R"("HungerValue":5},)"
        R"({"Id":2,"Life":0,"MonsterId":-1,"MonsterLife":3,"MonsterTalent":0,"Sort":2,"Type":0,"Level":1,)"
        R"("Hunger":-1,"Ultimate":false,"UltimateRequiredTimes":0,"CustomName":null,"WorkingType":0,)"
        R"("HungerValue":8}])";
    store->SetString("CAPTURES1", existing);
    std::vector<Capture> read = data->GetCaptures();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].CustomName, "小火\"龙\"");
    data->SetCaptures(read);
    EXPECT_EQ(store->GetString("CAPTURES1"), existing);

    // One change in each record, a number and a name, so neither can be copied over from the old
    // text. The backslash and the line break must both be escaped.
    read[1].Hunger = 0;
    read[0].CustomName = "R\\ex\n";
    data->SetCaptures(read);
    // The ordered type keeps keys in the order they were written. Plain nlohmann::json sorts them
    // by name and would give a different text for the same records.
    EXPECT_EQ(store->GetString("CAPTURES1"), nlohmann::ordered_json(read).dump());
    EXPECT_EQ(data->GetCaptures(), read);
}

// The fields are looked up by key, not by position. A record with just three keys is still valid,
// and the rest comes from the empty record, for instance a hunger of -1 and not 0.
TEST_F(DataManagerFixture, CaptureKeysInAnyOrderAndMissingOnesFromTheEmptyRecord)
{
    store->SetString("CAPTURES1", R"([{"MonsterId":5,"Id":3,"Level":2}])");
    const std::vector<Capture> read = data->GetCaptures();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Id, 3);
    EXPECT_EQ(read[0].MonsterId, 5);
    EXPECT_EQ(read[0].Level, 2);
    EXPECT_EQ(read[0].Hunger, -1) << "the empty record's hunger";
    EXPECT_EQ(read[0].Life, 0);
}

// A value of the wrong type in a saved record keeps the empty record's value; the record is
// stored back mended at once and the rest of it is kept.
TEST_F(DataManagerFixture, MistypedCaptureFieldsAreMendedAndStored)
{
    // Three fields are wrong: Level is a string, Life is 4294967296, one past the largest unsigned
    // 32-bit value, and Ultimate is a number. The neighbouring MonsterTalent and the second record
    // must come through untouched.
    store->SetString("CAPTURES1",
                     R"([{"Id":1,"MonsterId":4,"Level":"3","Life":4294967296,"Ultimate":1,"MonsterTalent":61},)"
                     R"({"Id":2,"MonsterId":5,"Level":2}])");
    // The log count runs on across the whole process, so the tests compare differences and not
    // totals.
    const std::size_t errors = engine::log::GetCount(engine::log::Level::Error);
    const std::vector<Capture> read = data->GetCaptures();
    ASSERT_EQ(read.size(), 2u);
    // The text "3" is not converted to a number; the field falls back to 0.
    EXPECT_EQ(read[0].Level, 0);
    EXPECT_EQ(read[0].Life, 0);
    EXPECT_FALSE(read[0].Ultimate);
    EXPECT_EQ(read[0].MonsterId, 4);
    EXPECT_EQ(read[0].MonsterTalent, 61);
    EXPECT_EQ(read[1].Level, 2);
    EXPECT_EQ(engine::log::GetCount(engine::log::Level::Error), errors + 3) << "one line per mended value";

    const nlohmann::json saved = nlohmann::json::parse(store->GetString("CAPTURES1"));
    EXPECT_EQ(saved[0]["Level"], 0);
    EXPECT_EQ(saved[0]["Life"], 0);
    EXPECT_EQ(saved[0]["Ultimate"], false);
    EXPECT_FALSE(store->HasKey("CAPTURES1.corrupt")) << "a mended record is not kept aside";
    // The first read already stored the mended list, so this one finds the right types and the
    // error count stays where it was.
    data->GetCaptures();
    EXPECT_EQ(engine::log::GetCount(engine::log::Level::Error), errors + 3) << "read again: nothing to mend";
}

// Damage to the list itself is handled differently from a mistyped field: the whole text moves to
// a key ending in .corrupt, the default takes its place and an error is logged.
TEST_F(DataManagerFixture, UnreadableSavedListIsKeptAsideAndTheDefaultRead)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // In the last case the first entry is a usable record, yet the 7 beside it makes the whole
    // list unreadable. Nothing is lost, as the full text is kept aside.
    for (const Case& c : std::vector<Case>{{"not JSON", "[{\"Id\":1,"},
                                           {"JSON of the wrong shape", "{\"Id\":1}"},
                                           {"a list of other things than records", "[{\"Id\":1,\"MonsterId\":2},7]"}}) {
        // Removes the copy left by the previous case, so the check below can pass only with a copy
        // made in this round.
        store->DeleteKey("CAPTURES1.corrupt");
        store->SetString("CAPTURES1", c.text);
        const std::size_t errors = engine::log::GetCount(engine::log::Level::Error);
        EXPECT_TRUE(data->GetCaptures().empty()) << c.name;
        EXPECT_EQ(store->GetString("CAPTURES1.corrupt"), c.text) << c.name;
        EXPECT_EQ(store->GetString("CAPTURES1"), "[]") << c.name << ": the default is written as on a fresh read";
        EXPECT_GT(engine::log::GetCount(engine::log::Level::Error), errors) << c.name;
    }
    // The line-up: text that is not JSON, and ids beyond the int range (a float, an integer).
    for (const std::string text : {"garbage", "[-1.11111e+29,-1,-1,-1,-1]", "[4294967296,-1,-1,-1,-1]"}) {
        store->DeleteKey("MONSTERS1.corrupt");
        store->SetString("MONSTERS1", text);
        // One bad id discards the whole line-up, including its four valid -1 entries, and the
        // default of five empty slots is returned.
        EXPECT_EQ(data->GetMonsters(), std::vector<int>(5, -1)) << text;
        EXPECT_EQ(store->GetString("MONSTERS1.corrupt"), text);
        EXPECT_EQ(store->GetString("MONSTERS1"), "[-1,-1,-1,-1,-1]") << text;
    }
}

}  // namespace
