/*
 * Damages a small copy of the shipped content and checks what still loads, what is reported and
 * whether the game could start. The fixture fills a temporary folder with three species, their
 * icons and the shared tables; a test then writes, cuts or removes files and builds a ContentWorld
 * on the folder, whose errors and manager are examined. The files must be changed before that
 * world is built, because it reads the folder as it stands. The rule throughout is that one bad
 * file costs only itself: the error names it, and the others keep their numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

#include "game/core/Step.h"
#include "game/data/ContentTables.h"
#include "ContentFixture.h"

namespace {

namespace fs = std::filesystem;

// A resources folder made of pieces of the shipped content, changed where a test says.
class BrokenContent : public ::testing::Test {
protected:
    BrokenContent()
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Anything left under the same name by an earlier run is removed first, as copying onto an
        // existing file would throw.
        root = fs::temp_directory_path() / ("spiritpod-bad-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* folder : {"Monsters", "Maps", "Data", "Tables", "MonsterIcons", "MonsterLockIcon",
                                   "DisplayMonsters", "EnemyTrainers", "Traders"})
            fs::create_directories(root / folder);
        fs::copy(ContentRoot() / "Data" / "Resources.json", root / "Data" / "Resources.json");
        fs::copy(ContentRoot() / "Tables" / "MonsterData.txt", root / "Tables" / "MonsterData.txt");
        // Only these three species exist here, so content naming another id would bring errors of
        // its own. That is why the tests set monsterId to 0 in the maps and rigs they write.
        for (int id : {0, 1, 2}) {
            const std::string name = "Monster" + std::to_string(id);
            fs::copy(ContentRoot() / "Monsters" / (name + ".json"), root / "Monsters" / (name + ".json"));
            fs::copy(ContentRoot() / "MonsterIcons" / (name + ".png"), root / "MonsterIcons" / (name + ".png"));
            fs::copy(ContentRoot() / "MonsterLockIcon" / ("locket" + std::to_string(id) + ".png"),
                     root / "MonsterLockIcon" / ("locket" + std::to_string(id) + ".png"));
        }
    }
    ~BrokenContent() override { fs::remove_all(root); }

    // The path is relative to the root and has no extension. The stream is a temporary, closed at
    // the end of the statement, so the file is complete before anything reads it.
    void Write(const std::string& path, const nlohmann::json& json)
    {
        std::ofstream(root / (path + ".json")) << json.dump();
    }

    // Three files of every numbered kind: maps of species 0 only, display rigs of species 0, and
    // copies of the first trainers and traders.
    void WriteThreeOfEach()
    {
        for (int n = 0; n < 3; ++n) {
            const std::string number = std::to_string(n);
            nlohmann::json map = ReadContentJson("Maps/Map0");
            // The maps use species 0 alone, so breaking Monster1 or a map leaves the other maps
            // whole.
            for (auto& step : map["steps"])
                for (auto& enemy : step["enemies"]) enemy["monsterId"] = 0;
            Write("Maps/Map" + number, map);
            // Each rig is rig 0 with its own index, so the three differ in their number and not in
            // the species they show.
            nlohmann::json display = ReadContentJson("DisplayMonsters/DisplayMonster0");
            display["index"] = n;
            display["monsterId"] = 0;
            display["model"] = "Monsters/Monster0";
            Write("DisplayMonsters/DisplayMonster" + number, display);
            for (const std::string kind : {"EnemyTrainers/EnemyTrainer", "Traders/Trader"}) {
                // Copied unchanged, because the levels written in these files are what the checks
                // ask for below.
                nlohmann::json person = ReadContentJson(kind + number);
                Write(kind + number, person);
            }
        }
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
            // Counts the monsters of the shipped map, so the last check does not depend on how
            // many it has.
            ++total;
        }
    map["steps"][1]["enemies"][0]["monsterId"] = 99;
    Write("Maps/Map0", map);

    ContentWorld content(root);
    // One message has to hold the file, the field's place and the wrong id together; three
    // separate errors with one part each would not do.
    EXPECT_TRUE(std::any_of(content.errors.begin(), content.errors.end(), [](const std::string& e) {
        return e.find("Maps/Map0.json") != std::string::npos &&
               e.find("steps[1].enemies[0].monsterId") != std::string::npos && e.find("99") != std::string::npos;
    })) << ::testing::PrintToString(content.errors);
    ASSERT_EQ(content.manager->GetAllMaps().size(), 1u);
    // The monsters are counted in an instance of the map, as the game would place it: all but the
    // one with the missing species.
    engine::GameObject* instance =
        content.engine.GetScene().Instantiate(*content.manager->GetAllMaps()[0]->GetGameObject());
    EXPECT_EQ(instance->GetComponentsInChildren<Monster>().size(), total - 1);
}

// One broken file of a numbered kind is reported by name and left out alone: the later numbers
// keep their ids, and nothing hands out the empty place.
TEST_F(BrokenContent, OneBrokenFileOfAKindIsLeftOutAndTheLaterOnesKeepTheirIds)
{
    struct Case {
        const char* broken;
        std::function<void(ResourcesManager&)> check;
    };
    const std::vector<Case> cases = {
        {"Maps/Map1",
         [](ResourcesManager& m) {
             // The list keeps a place for the broken map, so there are three places but two loaded
             // maps, and map 2 is still at index 2.
             ASSERT_EQ(m.GetAllMaps().size(), 3u);
             EXPECT_FALSE(m.GetAllMaps()[1]);
             EXPECT_EQ(m.GetNbLoadedMaps(), 2);
             // Level 2 chose map 1: another map that loaded is played instead; level 3 keeps map 2.
             const Map* second = m.GetMap(2, 0);
             EXPECT_TRUE(second == m.GetAllMaps()[0].Get() || second == m.GetAllMaps()[2].Get());
             m.mapLast(nullptr);
             EXPECT_EQ(m.GetMap(3, 0), m.GetAllMaps()[2].Get());
         }},
        {"Monsters/Monster1",
         [](ResourcesManager& m) {
             EXPECT_EQ(m.GetNbMonsters(), 3);
             EXPECT_EQ(m.GetNbLoadedMonsters(), 2);
             EXPECT_EQ(m.GetMonster(1), nullptr) << "never another species in its place";
             // Ids wrap over the three places: 4 falls on place 1, which is empty, and 5 on place
             // 2. Wrapping over the two loaded species would give another species for the same id.
             EXPECT_EQ(m.GetMonster(4), nullptr) << "ids wrap over the places, the empty one included";
             ASSERT_NE(m.GetMonster(2), nullptr);
             EXPECT_EQ(m.GetMonster(2)->monsterId, 2);
             EXPECT_EQ(m.GetMonster(5)->monsterId, 2);
         }},
        {"DisplayMonsters/DisplayMonster1",
         [](ResourcesManager& m) {
             EXPECT_EQ(m.GetNbDisplayMonsters(), 3);
             ASSERT_NE(m.GetDisplayMonster(1), nullptr);
             // Unlike a species, a rig that did not load is replaced by the next one, so rig 1 is
             // answered with rig 2 and not with rig 0.
             EXPECT_EQ(m.GetDisplayMonster(1), m.GetDisplayMonster(2)) << "the next one that loaded";
             EXPECT_NE(m.GetDisplayMonster(0), m.GetDisplayMonster(2));
         }},
        {"EnemyTrainers/EnemyTrainer1",
         [](ResourcesManager& m) {
             EXPECT_EQ(m.GetNbEnemyTrainers(), 3);
             ASSERT_NE(m.GetEnemyTrainer(10), nullptr);  // trainer 1's level
             // Levels 5, 10 and 15 belong to trainers 0, 1 and 2. With trainer 1 broken, level 10
             // gets the one of level 15, while level 5 keeps its own.
             EXPECT_EQ(m.GetEnemyTrainer(10), m.GetEnemyTrainer(15));
             EXPECT_NE(m.GetEnemyTrainer(5), m.GetEnemyTrainer(15));
         }},
        {"Traders/Trader1",
         [](ResourcesManager& m) {
             EXPECT_EQ(m.GetNbTraders(), 3);
             ASSERT_NE(m.GetTrader(12), nullptr);  // trader 1's level
             // The same rule with the traders' levels 7, 12 and 17: level 12 takes the trader of
             // level 17.
             EXPECT_EQ(m.GetTrader(12), m.GetTrader(17));
             EXPECT_NE(m.GetTrader(7), m.GetTrader(17));
         }},
    };
    WriteThreeOfEach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        const fs::path file = root / (std::string(c.broken) + ".json");
        // Keeps the text of the good file. The lambda closes its stream before the same file is
        // opened for writing.
        const std::string kept = [&] {
            std::ifstream in(file);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // JSON that stops in the middle of a string, so the file is there and is counted but
        // cannot be parsed.
        std::ofstream(file) << R"({"index": 1, "truncated)";

        ContentWorld content(root);
        const std::string named = std::string(c.broken) + ".json did not load";
        EXPECT_TRUE(std::any_of(content.errors.begin(), content.errors.end(),
                                [&](const std::string& e) { return e.find(named) != std::string::npos; }))
            << ::testing::PrintToString(content.errors);
        c.check(*content.manager);
        // One broken file of a kind does not stop the game from starting, since others of that
        // kind have loaded.
        EXPECT_EQ(GameContent::CheckLoaded(*content.manager), "");
        // Puts the good file back, so the next case has one broken file again. A fatal assertion
        // inside a check only leaves its lambda, so this line is still reached.
        std::ofstream(file) << kept;
    }
}

// A numbered template is built when it is first asked for, or by the first frames at home
// at the latest: a broken file is reported then, once, whichever comes first.
TEST_F(BrokenContent, ABrokenNumberedFileIsReportedWhenItIsFirstBuilt)
{
    WriteThreeOfEach();
    std::ofstream(root / "Monsters/Monster1.json") << R"({"index": 1, "truncated)";
    const std::string named = "Monsters/Monster1.json did not load";
    // Counts the messages and does not just look for one, because the file must be reported
    // exactly once.
    const auto reported = [&](const std::vector<std::string>& errors) {
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(named) != std::string::npos; });
    };
    struct Case {
        const char* name;
        std::function<void(ContentWorld&)> ask;
    };
    // Four ways to be the first to need species 1: by its id, through the whole list, through the
    // count of loaded ones, or by the building done over the first frames.
    const std::vector<Case> cases = {
        {"the species asked for by id", [](ContentWorld& w) { EXPECT_EQ(w.manager->GetMonster(1), nullptr); }},
        {"every species listed", [](ContentWorld& w) { EXPECT_EQ(w.manager->GetAllMonster().size(), 3u); }},
        {"the loaded ones counted", [](ContentWorld& w) { EXPECT_EQ(w.manager->GetNbLoadedMonsters(), 2); }},
        {"the first frames at home", [](ContentWorld& w) { w.Frames(30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument leaves the numbered templates unbuilt, so the broken file has not
        // been read yet and the world starts without an error.
        ContentWorld content(root, false);
        EXPECT_EQ(reported(content.errors), 0) << "nothing is read at the start";
        EXPECT_EQ(content.manager->GetNbMonsters(), 3) << "the files are counted";
        // The check for a playable folder must pass here without reading the broken species;
        // otherwise the report would come before the case asks for it.
        EXPECT_EQ(GameContent::CheckLoaded(*content.manager), "");
        // Building species 0 on its own must not report species 1.
        ASSERT_NE(content.manager->GetMonster(0), nullptr);
        // Listens from here on, so it holds only the errors that come after the world was made.
        LogCapture log;
        c.ask(content);
        EXPECT_EQ(reported(log.Errors()), 1) << ::testing::PrintToString(log.Errors());
        // More frames and a full build find the series complete. A failed file that was tried
        // again would add a second error.
        content.Frames(30);
        content.manager->BuildAll();
        EXPECT_EQ(reported(log.Errors()), 1) << "reported once";
        EXPECT_TRUE(log.Has({"[Monsters/Monster] : 2 Monster load !"})) << "the series' count, once complete";
        EXPECT_FALSE(content.manager->IsEnabled()) << "nothing left to build: it stops thinking";
    }
}

// The game cannot start on a resources folder without maps or species, or on one where none of
// them loads.
TEST_F(BrokenContent, NoMapOrNoSpeciesLeftCannotBePlayed)
{
    WriteThreeOfEach();
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* folderProblem;  // what CheckFolder says, "" for nothing
        const char* loadedProblem;  // what CheckLoaded says then
    };
    // Removing file 0 leaves numbers 1 and 2 in place, yet the folder is refused. Files holding an
    // array are there and are valid JSON, so the folder passes and only the loading finds the
    // problem.
    const std::vector<Case> cases = {
        {"complete", [] {}, "", ""},
        {"no first map", [&] { fs::remove(root / "Maps/Map0.json"); }, "holds no Maps/Map0.json", "no level map"},
        {"no first species", [&] { fs::remove(root / "Monsters/Monster0.json"); }, "holds no Monsters/Monster0.json",
         "no species"},
        {"every map broken",
         [&] {
             for (int n = 0; n < 3; ++n) Write("Maps/Map" + std::to_string(n), nlohmann::json::array());
         },
         "", "no level map"},
        {"every species broken",
         [&] {
             for (int n = 0; n < 3; ++n) Write("Monsters/Monster" + std::to_string(n), nlohmann::json::array());
         },
         "", "no species"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path saved = root.string() + "-saved";
        fs::remove_all(saved);
        // The folder is copied aside before the change and put back after it, so a case may remove
        // or overwrite any file without harm to the next.
        fs::copy(root, saved, fs::copy_options::recursive);
        c.change();
        // Looks at the folder before any content is built, so it can only judge which files are
        // there and not whether they load.
        const std::string folder = GameContent::CheckFolder(root);
        // The comparison of emptiness decides the cases that expect no problem, because searching
        // for an empty text succeeds in any string.
        EXPECT_EQ(folder.empty(), std::string(c.folderProblem).empty()) << folder;
        EXPECT_NE(folder.find(c.folderProblem), std::string::npos) << folder;
        ContentWorld content(root);
        const std::string loaded = GameContent::CheckLoaded(*content.manager);
        EXPECT_EQ(loaded.empty(), std::string(c.loadedProblem).empty()) << loaded;
        EXPECT_NE(loaded.find(c.loadedProblem), std::string::npos) << loaded;
        fs::remove_all(root);
        fs::rename(saved, root);
    }
    EXPECT_NE(GameContent::CheckFolder(root / "nowhere").find("does not exist"), std::string::npos);
}

TEST_F(BrokenContent, ABodyPlanWithAnUnknownParentOrRigPathIsReportedByField)
{
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* field;
    };
    // Each case spoils a single field of a good species, and the error must give the path of that
    // field. A part's parent has to come before it in the list, so a name not met yet is refused.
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
        // Read again from the shipped content for every case, so the changes do not add up.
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
        EXPECT_EQ(content.manager->GetMonster(0), nullptr) << c.name;
        // Species 0 is left out whole and not built in part, and species 1 and 2 are still there.
        EXPECT_EQ(content.manager->GetNbLoadedMonsters(), 2) << c.name << ": the others still load";
    }
}

// Paths read from data files (the home menu's safari maps, a display rig's species model) are
// refused unless they stay inside the resources folder, even where a file waits outside.
TEST_F(BrokenContent, PathsFromDataFilesStayInsideTheFolder)
{
    WriteThreeOfEach();
    nlohmann::json safari = ReadContentJson("Maps/Safari");
    safari["name"] = "森林狩猎场";
    safari["levelUnlock"] = 2;
    // A good map by this name waits inside the folder, so the backslash, dot and NUL forms are
    // refused for how they are written and not because nothing is there.
    Write("Maps/Safari", safari);
    // Lies beside the root, so one step up and down again reaches it. It holds real files, which a
    // loader following the path would find.
    const fs::path outside = root.string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "Safari.json") << R"({"name": "外面", "levelUnlock": 1})";
    fs::copy(root / "Monsters/Monster0.json", outside / "Monster0.json");

    struct Case {
        const char* name;
        std::string path;
    };
    const std::string up = "../" + root.filename().string() + "-outside/";
    const std::vector<Case> cases = {
        {"a parent part", up + "Safari"},
        {"an absolute path", (outside / "Safari").string()},
        {"a backslash", "Maps\\Safari"},
        {"a dot part", "Maps/./Safari"},
        {"a NUL", std::string("Maps/Safari\0", 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            engine::Resources resources(root);
            // A log of its own for each case, so an error from the path before cannot satisfy this
            // check.
            LogCapture log;
            EXPECT_TRUE(ContentTables::LoadSafaris(resources, {c.path}).empty());
            EXPECT_TRUE(log.Has({"is not a path inside the resources folder"}))
                << ::testing::PrintToString(log.Errors());
        }
        nlohmann::json display = ReadContentJson("DisplayMonsters/DisplayMonster0");
        display["monsterId"] = 0;
        // A rig names a species, so the parent case points at the copy of Monster0 outside. That
        // file exists and is good, so the path alone can be the reason for the refusal.
        display["model"] = c.name == std::string("a parent part") ? up + "Monster0" : c.path;
        Write("DisplayMonsters/DisplayMonster0", display);
        ContentWorld content(root);
        // A refused rig path does not keep the maps from loading.
        EXPECT_EQ(content.manager->GetAllMaps().size(), 3u);
        EXPECT_TRUE(std::any_of(content.errors.begin(), content.errors.end(), [](const std::string& e) {
            return e.find("DisplayMonster0.json: field 'model': not a path inside the resources folder") !=
                   std::string::npos;
        })) << ::testing::PrintToString(content.errors);
        EXPECT_EQ(content.manager->GetDisplayMonster(0), content.manager->GetDisplayMonster(1))
            << "left out: the next rig stands in";
    }

    // The same files named from inside the folder are read (the map, with the content's builders).
    engine::Resources resources(root);
    // The map itself is built here, unlike the refused paths above, so its builders have to be
    // registered before it is asked for.
    GameContent::RegisterBuilders(resources);
    const std::vector<HomeMenuBuilder::Safari> safaris = ContentTables::LoadSafaris(resources, {"Maps/Safari"});
    ASSERT_EQ(safaris.size(), 1u);
    EXPECT_EQ(safaris[0].name, "森林狩猎场");
    EXPECT_EQ(safaris[0].levelUnlock, 2);
    // This folder is not under the root, so the fixture's destructor would leave it behind.
    fs::remove_all(outside);
}

}  // namespace
