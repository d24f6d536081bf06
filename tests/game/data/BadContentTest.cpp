#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "game/core/Step.h"
#include "ContentFixture.h"

namespace {

namespace fs = std::filesystem;

// A resources folder made of pieces of the shipped content, changed where a test says.
class BrokenContent : public ::testing::Test {
protected:
    BrokenContent()
    {
        root = fs::temp_directory_path() / ("spiritpod-bad-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* folder : {"Monsters", "Maps", "Data", "Tables", "MonsterIcons", "MonsterLockIcon"})
            fs::create_directories(root / folder);
        fs::copy(ContentRoot() / "Data" / "Resources.json", root / "Data" / "Resources.json");
        fs::copy(ContentRoot() / "Tables" / "MonsterData.txt", root / "Tables" / "MonsterData.txt");
        for (int id : {0, 1}) {
            const std::string name = "Monster" + std::to_string(id);
            fs::copy(ContentRoot() / "Monsters" / (name + ".json"), root / "Monsters" / (name + ".json"));
            fs::copy(ContentRoot() / "MonsterIcons" / (name + ".png"), root / "MonsterIcons" / (name + ".png"));
            fs::copy(ContentRoot() / "MonsterLockIcon" / ("locket" + std::to_string(id) + ".png"),
                     root / "MonsterLockIcon" / ("locket" + std::to_string(id) + ".png"));
        }
    }
    ~BrokenContent() override { fs::remove_all(root); }

    void Write(const std::string& path, const nlohmann::json& json)
    {
        std::ofstream(root / (path + ".json")) << json.dump();
    }

    fs::path root;
};

TEST_F(BrokenContent, AMapNamingAMissingSpeciesLoadsWithoutThatMonster)
{
    // Map0 with species 0 everywhere, except one wild monster of a species that does not exist.
    nlohmann::json map = ReadContentJson("Maps/Map0");
    std::size_t total = 0;
    for (auto& step : map["steps"])
        for (auto& enemy : step["enemies"]) {
            enemy["monsterId"] = 0;
            ++total;
        }
    map["steps"][1]["enemies"][0]["monsterId"] = 99;
    Write("Maps/Map0", map);

    ContentWorld content(root);
    EXPECT_TRUE(std::any_of(content.errors.begin(), content.errors.end(), [](const std::string& e) {
        return e.find("Maps/Map0.json") != std::string::npos &&
               e.find("steps[1].enemies[0].monsterId") != std::string::npos && e.find("99") != std::string::npos;
    })) << ::testing::PrintToString(content.errors);
    ASSERT_EQ(content.manager->GetAllMaps().size(), 1u);
    engine::GameObject* instance =
        content.engine.GetScene().Instantiate(*content.manager->GetAllMaps()[0]->GetGameObject());
    EXPECT_EQ(instance->GetComponentsInChildren<Monster>().size(), total - 1);
}

TEST_F(BrokenContent, ASpeciesWithAWrongFieldIsReportedAndEndsTheSeries)
{
    nlohmann::json monster = ReadContentJson("Monsters/Monster1");
    monster["stats"]["hp"] = "lots";
    Write("Monsters/Monster1", monster);

    ContentWorld content(root);
    EXPECT_TRUE(std::any_of(content.errors.begin(), content.errors.end(), [](const std::string& e) {
        return e.find("Monsters/Monster1.json") != std::string::npos && e.find("stats.hp") != std::string::npos;
    })) << ::testing::PrintToString(content.errors);
    EXPECT_EQ(content.manager->GetNbMonsters(), 1);
    EXPECT_EQ(content.manager->GetMonster(5)->monsterId, 0);
    // The missing special maps are reported; the game goes on with what loaded.
    EXPECT_FALSE(content.configured);
}

TEST_F(BrokenContent, ABodyPlanWithAnUnknownParentOrRigPathIsReportedByField)
{
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"parent that names no earlier part", [](nlohmann::json& m) { m["parts"][1]["parent"] = "Nowhere"; },
         "parts[1].parent"},
        {"rig path without a part", [](nlohmann::json& m) { m["rig"]["head"] = "Body/Nope"; }, "rig.head"},
        {"colour slot that does not exist", [](nlohmann::json& m) { m["parts"][0]["color"] = "purple"; },
         "parts[0].color"},
        {"evolution link that is not an id", [](nlohmann::json& m) { m["evolutions"]["nextEvolution"] = "two"; },
         "evolutions.nextEvolution"},
    };
    for (const Case& c : cases) {
        nlohmann::json monster = ReadContentJson("Monsters/Monster0");
        c.change(monster);
        Write("Monsters/Monster0", monster);
        ContentWorld content(root);
        EXPECT_TRUE(std::any_of(content.errors.begin(), content.errors.end(),
                                [&](const std::string& e) {
                                    return e.find("Monsters/Monster0.json") != std::string::npos &&
                                           e.find(c.field) != std::string::npos;
                                }))
            << c.name << ": " << ::testing::PrintToString(content.errors);
        EXPECT_EQ(content.manager->GetNbMonsters(), 0) << c.name;
    }
}

}  // namespace
