#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/capture/CaptureManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/core/Map.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"
#include "../data/LogCapture.h"

namespace {

const std::filesystem::path Assets = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets";

// The game as main.cpp starts it (headless, muted, the shipped content), on a store that holds
// what `save` wrote before the scene was built.
class BootedGame {
public:
    explicit BootedGame(const std::function<void(engine::PrefStore&)>& save)
    {
        engine::AppOptions options;
        options.headless = true;
        options.mute = true;
        app = std::make_unique<engine::Application>(engine, options);
        started = app->Init();
        engine::EngineServicesOptions serviceOptions;
        serviceOptions.resourceRoot = Assets / "resources";
        serviceOptions.mute = true;
        started = started && services.Install(engine, app.get(), serviceOptions);
        if (!started) return;
        store = engine.GetContext().Get<engine::PrefStore>();
        save(*store);
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(Assets / "channel.json"));
        platform::GameUtilityManager::Install(engine);
        parts = MainScene::Build(engine);
    }
    ~BootedGame() { engine.Quit(); }

    // Steps frames until the game is at home with a level map built; false after `limit` frames.
    bool ReachHome(int limit = 30)
    {
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (parts.game->state() == GameStates::Home && parts.game->map) return true;
        }
        return false;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }

    LogCapture log;
    engine::Engine engine{1};
    std::unique_ptr<engine::Application> app;
    engine::EngineServices services;
    engine::PrefStore* store = nullptr;
    MainScene::Parts parts;
    bool started = false;
    double time = 0;
};

std::string DeepList(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// A saved list of two slots: the first holds `monsterId` (a JSON value as text, or nothing), the
// second a monster the player did catch.
std::string TwoSlots(const char* monsterId)
{
    std::string first = R"({"Id":1,"Life":3,"MonsterLife":3,"MonsterTalent":40,"Sort":1,"Type":0,"Level":2)";
    if (monsterId) first += std::string(R"(,"MonsterId":)") + monsterId;
    return "[" + first + R"(},{"Id":2,"Life":3,"MonsterId":3,"MonsterLife":3,"Sort":2,"Level":1}])";
}

// The species ids of the saved slots; a record that is not an object with an int id counts as
// NotARecord.
constexpr int NotARecord = std::numeric_limits<int>::min();
std::vector<int> SavedSpecies(const engine::PrefStore& store)
{
    std::vector<int> species;
    const nlohmann::json saved = nlohmann::json::parse(store.GetString("CAPTURES1"), nullptr, false);
    if (!saved.is_array()) return {NotARecord};
    for (const nlohmann::json& record : saved) {
        const auto id = record.is_object() ? record.find("MonsterId") : record.end();
        species.push_back(record.is_object() && id != record.end() && id->is_number_integer() ? id->get<int>()
                                                                                              : NotARecord);
    }
    return species;
}

// The values under keys ending in ".corrupt": what was kept aside.
std::map<std::string, std::string> KeptAside(const engine::PrefStore& store)
{
    std::map<std::string, std::string> kept;
    for (const auto& [key, value] : store.GetEntries())
        if (key.ends_with(".corrupt")) kept[key] = store.GetString(key);
    return kept;
}

// Damaged saves, each as the game meets it at start: the game reaches its home screen with a map,
// reads what the value can sensibly mean, keeps aside what cannot be read, and says so in the log.
TEST(DamagedSave, TheGameStartsAndReadsWhatCanBeRead)
{
    using Save = std::function<void(engine::PrefStore&)>;
    const auto level = [](int value) -> Save { return [value](engine::PrefStore& s) { s.SetInt("LEVEL1", value); }; };
    const auto captures = [](std::string text) -> Save {
        return [text](engine::PrefStore& s) { s.SetString("CAPTURES1", text); };
    };
    const std::string nonUtf8 = "[{\"Id\":1,\"CustomName\":\"\xff\xfe\"}]";
    const std::string deep = DeepList(100000);
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Wrapped = 9999 % 76;  // the shipped catalogue has 76 species

    struct Case {
        const char* name;
        Save save;
        int level;                                // read once started
        std::vector<int> species;                 // of the slots, in slot order
        std::map<std::string, std::string> kept;  // the ".corrupt" keys and their texts
        const char* logged;                       // a fragment of the line that reports it
    };
    const std::vector<Case> cases = {
        {"level 0", level(0), 1, {-1}, {}, "saved level 0 is below 1; read as 1"},
        {"level -1", level(-1), 1, {-1}, {}, "saved level -1 is below 1; read as 1"},
        // The largest level is a trade level; with nothing to trade it is skipped, which grants the
        // free slot that finishing it earns (the level itself stays the last one).
        {"level INT_MAX", level(Max), Max, {-1, -1}, {}, nullptr},
        {"CAPTURES1 an int", [](engine::PrefStore& s) { s.SetInt("CAPTURES1", 5); }, 1, {-1},
         {{"CAPTURES1.corrupt", "5"}}, "saved value CAPTURES1 (an int) cannot be read; kept under CAPTURES1.corrupt"},
        {"CAPTURES1 a float", [](engine::PrefStore& s) { s.SetFloat("CAPTURES1", 2.5f); }, 1, {-1},
         {{"CAPTURES1.corrupt", "2.5"}}, "saved value CAPTURES1 (a float) cannot be read"},
        {"CAPTURES1 not UTF-8", captures(nonUtf8), 1, {-1}, {{"CAPTURES1.corrupt", nonUtf8}},
         "saved value CAPTURES1 (text) cannot be read"},
        {"CAPTURES1 a deep list", captures(deep), 1, {-1}, {{"CAPTURES1.corrupt", deep}},
         "saved value CAPTURES1 (text) cannot be read"},
        {"MonsterId past int32", captures(TwoSlots("4294967296")), 1, {-1, 3}, {},
         "saved capture slot 1: MonsterId 4294967296 is not a species id; the slot is read as empty"},
        {"MonsterId fractional", captures(TwoSlots("1.5")), 1, {-1, 3}, {},
         "saved capture slot 1: MonsterId 1.5 is not"},
        {"MonsterId huge", captures(TwoSlots("1e300")), 1, {-1, 3}, {},
         "saved capture slot 1: MonsterId 1e+300 is not"},
        {"MonsterId missing", captures(TwoSlots(nullptr)), 1, {-1, 3}, {},
         "saved capture slot 1: MonsterId is missing"},
        {"MonsterId 9999", captures(TwoSlots("9999")), 1, {Wrapped, 3}, {},
         "saved capture slot 1: species 9999 does not exist; it is species 43 of 76"},
        {"MonsterId -7", captures(TwoSlots("-7")), 1, {-1, 3}, {}, "saved capture slot 1: MonsterId -7 is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootedGame game(c.save);
        ASSERT_TRUE(game.started);
        ASSERT_TRUE(game.ReachHome()) << "the game reaches its home screen with a level map";

        EXPECT_EQ(game.parts.dataManager->GetLevel(), c.level);
        EXPECT_EQ(game.store->GetInt("LEVEL1", 1), c.level) << "a mended level is stored";
        std::vector<int> species;
        for (const auto& slot : game.parts.captureManager->GetAllCaptures()) species.push_back(slot->MonsterId);
        EXPECT_EQ(species, c.species);
        // The store holds what the slots hold: a mended record is not read differently next time.
        EXPECT_EQ(SavedSpecies(*game.store), c.species);
        if (c.species.size() == 2 && c.species[1] == 3) {  // the saves of two slots, the second of species 3
            const auto slot = game.parts.captureManager->GetCapture(1);
            EXPECT_EQ(slot->Level, 2) << "the rest of a mended record is kept";
            EXPECT_EQ(slot->MonsterTalent, 40);
        }
        EXPECT_EQ(KeptAside(*game.store), c.kept);
        if (c.logged) {
            EXPECT_TRUE(game.log.Has({c.logged})) << "log: " << ::testing::PrintToString(game.log.Errors());
        }
    }
}

// A win at the largest level keeps that level (no overflow into the levels below 1), and the next
// map is still built.
TEST(DamagedSave, AWinAtTheLastLevelKeepsIt)
{
    constexpr int Max = std::numeric_limits<int>::max();
    BootedGame game([](engine::PrefStore& store) { store.SetInt("LEVEL1", Max); });
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.ReachHome());
    game.parts.game->SetState(GameStates::Playing);
    game.Frames(2);
    game.parts.game->SetState(GameStates::Win);
    game.Frames(2);
    EXPECT_EQ(game.store->GetInt("LEVEL1"), Max);
    EXPECT_TRUE(game.log.Has({"level 2147483647 is the last one; it stays"}));
    const engine::Ref<Map> wonMap = game.parts.game->map;
    game.parts.game->SetState(GameStates::Home);
    EXPECT_TRUE(game.ReachHome());
    EXPECT_FALSE(wonMap) << "the won level's map is gone";
    EXPECT_TRUE(game.parts.game->map) << "the next map is built";
    EXPECT_EQ(game.parts.dataManager->GetLevel(), Max);
}

}  // namespace
