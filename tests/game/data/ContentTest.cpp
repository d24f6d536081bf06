/*
 * Holds the shipped resources to what the loading code makes of them, comparing built templates
 * with the JSON in the source tree or with counts and ids fixed here. The tests share the one
 * ContentWorld that the suite sets up, and reach the content through its ResourcesManager,
 * ReadDataManager and Resources. Two of them also put copies of maps into that shared scene and
 * sample the nav mesh under them, then destroy the copy and run a frame so that its surface does
 * not outlast it. Content that grows or shrinks needs the counts here changed with it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Character.h"
#include "game/core/Map.h"
#include "game/core/TrainerCamera.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/data/ContentTables.h"
#include "game/data/ReadDataFromCsv.h"
#include "game/data/SignInDataContent.h"
#include "game/capture/MonsterTalent.h"
#include "game/monsters/LegendaryMonster.h"
#include "ContentFixture.h"

namespace {

// Species ids run from 0 to 75. The count is the bound for evolution links as well as for the
// loops, and 76 is the first id that wraps round in the lookup test.
constexpr int SpeciesCount = 76;
// Covers Maps/Map0 to Maps/Map11. The log line expected in the first test spells out the same 12,
// so the two have to change together.
constexpr int OrdinaryMapCount = 12;

// Gives the path without an extension, so one string serves both Resources::Load and
// ReadContentJson, which adds ".json" itself: 40 becomes "Monsters/Monster40".
std::string MonsterPath(int id)
{
    return "Monsters/Monster" + std::to_string(id);
}

// Looks at errors in two stretches: those the fixture kept from start-up, and those written while
// this test loads what start-up leaves out.
TEST_F(ShippedContent, EveryTemplateLoadsWithoutAReportedError)
{
    EXPECT_TRUE(world->configured);
    // Comparing with an empty vector, instead of asking for emptiness, makes a failure print the
    // error lines themselves.
    EXPECT_EQ(world->errors, std::vector<std::string>{});
    ResourcesManager& manager = *world->manager;
    EXPECT_EQ(manager.GetAllMaps().size(), static_cast<std::size_t>(OrdinaryMapCount));
    EXPECT_EQ(manager.GetNbMonsters(), SpeciesCount);
    EXPECT_EQ(manager.GetNbDisplayMonsters(), 4);
    EXPECT_EQ(manager.GetNbEnemyTrainers(), 6);
    EXPECT_EQ(manager.GetNbTraders(), 5);
    // The fixture copied the log after BuildAll, so the line may come from any point of the load.
    // The whole text has to match, count included.
    const bool mapLine = std::any_of(world->loadLog.begin(), world->loadLog.end(),
                                     [](const LogCapture::Line& l) { return l.text == "[Maps/Map] : 12 Map load !"; });
    EXPECT_TRUE(mapLine);

    // What is loaded on demand or by other services builds cleanly too.
    LogCapture log;
    engine::Resources& resources = *world->resources;
    // The exhibition models are numbered by species id, so there has to be one for each of the 76
    // species.
    for (int id = 0; id < SpeciesCount; ++id)
        EXPECT_NE(resources.Load("ExhibitionMonsters/Monster" + std::to_string(id)), nullptr) << id;
    for (const char* path : {"Maps/Safari", "Maps/CityPark", "Maps/HomeLand"})
        EXPECT_NE(resources.Load<Map>(path), nullptr) << path;
    EXPECT_NE(resources.Load<Character>("Characters/Trainer"), nullptr);
    EXPECT_TRUE(ContentTables::LoadBonusTable(resources));
    EXPECT_TRUE(ContentTables::LoadHomeMenu(resources));
    EXPECT_TRUE(ContentTables::LoadSignIn(resources));
    EXPECT_NE(ContentTables::LoadTalentBands(resources), nullptr);
    // Has to stay after the loads above, since it sees just what has been logged by the time it
    // runs.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// Walks the species by id, pairing the template from ResourcesManager with its row from
// ReadDataManager, and then follows the evolution links from both ends.
TEST_F(ShippedContent, EverySpeciesHasATableRowAndItsChainLinksPointBothWays)
{
    ResourcesManager& manager = *world->manager;
    ReadDataManager& table = *world->readData;
    // Together with the row IDs checked in the loop, this rules out spare rows: 76 different IDs
    // are found among exactly 76 rows.
    EXPECT_EQ(table.MonsterDataContents.size(), static_cast<std::size_t>(SpeciesCount));
    // Opened before the lookups so that a complaint about a missing row, searched for after the
    // loop, can be caught.
    LogCapture log;
    for (int id = 0; id < SpeciesCount; ++id) {
        const Monster* monster = manager.GetMonster(id);
        ASSERT_NE(monster, nullptr) << id;
        EXPECT_EQ(monster->monsterId, id);
        // The object's name and the ID of the row found for that object are held to the same
        // string, so renaming a template means renaming its row.
        EXPECT_EQ(monster->GetGameObject()->GetName(), "Monster" + std::to_string(id));
        const MonsterDataContent* row = table.GetContent(*monster->GetGameObject());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ID, "Monster" + std::to_string(id));
        // These two figures are the same for all species; a row with its own value fails here.
        EXPECT_EQ(row->UpTimesNotEnv, 3) << id;
        EXPECT_EQ(row->UpTimesEnv, 10) << id;
        EXPECT_FALSE(table.GetMonsterDes(id).empty()) << id;

        // A negative id means the chain ends here. The range is asserted before the lookup because
        // GetMonster wraps large ids: a link to 76 would quietly fetch species 0. If 3 names 4 as
        // its next form, 4 has to name 3 as its previous one.
        if (const int next = monster->evolutions.nextEvolution.id; next >= 0) {
            ASSERT_LT(next, SpeciesCount) << id;
            EXPECT_EQ(manager.GetMonster(next)->evolutions.previousEvolution.id, id) << id << " -> " << next;
        }
        // The check above cannot see a species that names a predecessor which does not point back,
        // so the link is followed from this end too.
        if (const int previous = monster->evolutions.previousEvolution.id; previous >= 0) {
            ASSERT_LT(previous, SpeciesCount) << id;
            EXPECT_EQ(manager.GetMonster(previous)->evolutions.nextEvolution.id, id) << previous << " -> " << id;
        }
    }
    EXPECT_FALSE(log.Has({"MonsterDataContents not contains"}));
}

// Parses the sign-in table straight from its text and looks up the monsters it gives away in the
// species catalogue.
TEST_F(ShippedContent, TheSignInGiftsAreSpeciesOfTheCatalogue)
{
    const std::optional<std::string> text = world->resources->LoadText("Tables/SignIn");
    ASSERT_TRUE(text);
    const auto days = ReadDataFromCsv::ReadDateTableToDicByInt<SignInDataContent>(*text, "Tables/SignIn.txt");
    ASSERT_TRUE(days);
    // A set, so a species given on several days counts once and the order of the days does not
    // matter.
    std::set<int> gifts;
    // NumsOrType is read as a species id only where the bonus type is Monster; the other bonuses
    // are skipped, as their number is no species.
    for (const auto& [day, row] : *days)
        for (const SignInBonusData& bonus : row.SignInBonusDatas)
            if (bonus.bonusType == BonusType::Monster) gifts.insert(bonus.NumsOrType);
    EXPECT_EQ(gifts, (std::set<int>{40, 68}));
    const Monster* day2 = world->manager->GetMonster(40);
    const Monster* day7 = world->manager->GetMonster(68);
    ASSERT_TRUE(day2 && day7);
    EXPECT_EQ(day2->monsterId, 40);
    // The cast yields null for a plain Monster, so species 68 has to be built as the legendary
    // class and not merely exist.
    EXPECT_NE(dynamic_cast<const LegendaryMonster*>(day7), nullptr);
}

// Reads each species' JSON afresh and compares the built template with it. Figures can be retuned
// in the files without touching this test; what it guards is that the builder carries them over.
TEST_F(ShippedContent, MonsterTemplatesCarryTheirFileAndMoveWhereTheirRigSays)
{
    for (int id = 0; id < SpeciesCount; ++id) {
        // Adds the species id to failures in this round, since most checks below do not print it.
        SCOPED_TRACE(id);
        // A file that cannot be opened or parsed throws here. The value is const, and a const json
        // does not create a key on access, so the keys read below have to be present in all the
        // species files.
        const nlohmann::json file = ReadContentJson(MonsterPath(id));
        const Monster* monster = world->manager->GetMonster(id);
        ASSERT_NE(monster, nullptr);
        const engine::GameObject& root = *monster->GetGameObject();
        EXPECT_EQ(monster->monsterCustomization.name, file["monsterCustomization"]["name"].get<std::string>());
        EXPECT_FLOAT_EQ(monster->hp, file["stats"]["hp"].get<float>());
        EXPECT_FLOAT_EQ(monster->range, file["stats"]["range"].get<float>());
        EXPECT_FLOAT_EQ(root.GetTransform().GetLocalScale().x, file["scale"].get<float>());
        // Compares two booleans, so it fails both for a legendary built as a plain monster and for
        // a plain one built as a legendary.
        EXPECT_EQ(dynamic_cast<const LegendaryMonster*>(monster) != nullptr, file["legendary"].get<bool>());
        const auto* agent = root.GetComponent<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_FLOAT_EQ(agent->GetSpeed(), file["agent"]["speed"].get<float>());
        EXPECT_FLOAT_EQ(agent->GetRadius(), file["agent"]["radius"].get<float>());
        const auto* capsule = root.GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FLOAT_EQ(capsule->GetRadius(), file["collider"]["radius"].get<float>());

        // Every part the clips move is an object at its rig path, and the animator knows the
        // parameters the fighting rules set.
        std::vector<std::string> paths = {file["rig"]["body"].get<std::string>()};
        // The body is a single path while these groups are lists; an empty list adds nothing, so a
        // species without wings or a tail passes.
        for (const char* group : {"legsLeft", "legsRight", "arms", "wings", "tail", "segments"})
            for (const auto& path : file["rig"][group]) paths.push_back(path.get<std::string>());
        for (const std::string& path : paths) EXPECT_NE(root.Find(path), nullptr) << path;
        const auto* animator = root.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter("walk"));
        EXPECT_TRUE(animator->HasParameter("attack"));
        EXPECT_FALSE(root.GetComponentsInChildren<engine::MeshRenderer>(true).empty());

        // The ultimate decorations are hidden objects of their own.
        const bool hasUltimate = std::any_of(file["parts"].begin(), file["parts"].end(),
                                             [](const nlohmann::json& p) { return p.value("ultimate", false); });
        // Holds in both directions: a file with ultimate parts must fill the list, and one without
        // must leave it empty. A part that lacks the "ultimate" key counts as false.
        EXPECT_EQ(!monster->ultimateEquip.empty(), hasUltimate);
        // Tests the object's own flag, so a decoration hidden merely because its parent is
        // inactive would fail.
        for (const auto& equip : monster->ultimateEquip) EXPECT_FALSE(equip->IsActiveSelf());
    }
}

// Pins the lookup rules by comparing pointers: the manager must hand out the very template that
// Resources holds, not a copy of it.
TEST_F(ShippedContent, ResourcesManagerHandsOutTemplatesByIdAndLevel)
{
    ResourcesManager& manager = *world->manager;
    engine::Resources& resources = *world->resources;
    EXPECT_EQ(manager.GetMonster(-1), nullptr);
    // Ids past the end wrap by the species count: 76 gives 0, 79 gives 79 - 76 = 3, and 152, twice
    // the count, gives 0 again. Negative ids do not wrap; -1 gives null.
    struct MonsterCase {
        int asked;
        int expected;
    };
    for (const MonsterCase& c : std::vector<MonsterCase>{{0, 0}, {3, 3}, {75, 75}, {76, 0}, {79, 3}, {152, 0}})
        EXPECT_EQ(manager.GetMonster(c.asked), resources.Load<Monster>(MonsterPath(c.expected))) << c.asked;
    // A round trip: the name read from species 40 has to lead back to the same template.
    const Monster* byName = manager.GetMonster(manager.GetMonster(40)->monsterCustomization.name);
    EXPECT_EQ(byName, manager.GetMonster(40));
    // An unknown name gives null, with no fallback to some other species.
    EXPECT_EQ(manager.GetMonster("不存在的名字"), nullptr);

    // The trainer cases fit (level + 1) / 5 - 1 in whole numbers, wrapped at six: 9 gives 1, and
    // 35 gives 6, which wraps to 0. So the level just before a multiple of five already meets that
    // multiple's trainer. Level 4 lies below the first trader level and still gets trader 0.
    struct LevelCase {
        int level;
        int expected;
    };
    // Six trainers: every fifth level meets the next one, wrapping around.
    for (const LevelCase& c :
         std::vector<LevelCase>{{4, 0}, {5, 0}, {9, 1}, {10, 1}, {15, 2}, {30, 5}, {35, 0}, {40, 1}})
        EXPECT_EQ(manager.GetEnemyTrainer(c.level),
                  resources.Load<EnemyTrainer>("EnemyTrainers/EnemyTrainer" + std::to_string(c.expected)))
            << c.level;
    // Five traders: levels 7, 12, 17, ... meet traders 0, 1, 2, ...
    for (const LevelCase& c : std::vector<LevelCase>{{7, 0}, {12, 1}, {17, 2}, {27, 4}, {32, 0}, {4, 0}})
        EXPECT_EQ(manager.GetTrader(c.level), resources.Load<Trader>("Traders/Trader" + std::to_string(c.expected)))
            << c.level;
    // Here the number is wrapped directly by the four display monsters, without steps of five: 6
    // gives 2.
    for (const LevelCase& c : std::vector<LevelCase>{{0, 0}, {3, 3}, {4, 0}, {6, 2}})
        EXPECT_EQ(manager.GetDisplayMonster(c.level),
                  resources.Load("DisplayMonsters/DisplayMonster" + std::to_string(c.expected)))
            << c.level;
}

// Instantiates each map as Game.Reset() does and checks what a level stands on.
TEST_F(ShippedContent, EveryMapsMonstersStandOnItsBakedSurface)
{
    engine::Scene& scene = world->engine.GetScene();
    engine::NavMesh& navMesh = *world->engine.GetContext().Get<engine::NavMesh>();
    std::vector<std::string> paths;
    // HomeLand is absent from the list because the next test checks it by its own anchors,
    // bornPoint and Producers.
    for (int i = 0; i < OrdinaryMapCount; ++i) paths.push_back("Maps/Map" + std::to_string(i));
    for (const char* special : {"Maps/Stadium", "Maps/Trade", "Maps/CaptureTrade", "Maps/Safari", "Maps/CityPark"})
        paths.emplace_back(special);
    constexpr float OnSurface = 0.3f;  // metres from the surface

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const nlohmann::json file = ReadContentJson(path);
        const Map* map = world->resources->Load<Map>(path);
        ASSERT_NE(map, nullptr);
        engine::GameObject* instance = scene.Instantiate(*map->GetGameObject());
        // Instantiating the map must have activated its surface; the samples below would have
        // nothing to hit without one.
        ASSERT_TRUE(navMesh.GetActiveSurfaceId());

        // The steps container is found by position, not by name, so it has to remain the map's
        // first child.
        const engine::GameObject* steps = instance->GetChild(0);
        ASSERT_NE(steps->GetComponent<Steps>(), nullptr);
        // Asserted before the loop because the child index is also used to index the file's steps.
        ASSERT_EQ(steps->GetChildCount(), file["steps"].size());
        for (std::size_t s = 0; s < steps->GetChildCount(); ++s) {
            const engine::GameObject* step = steps->GetChild(s);
            ASSERT_NE(step->GetComponent<Step>(), nullptr);
            const nlohmann::json& enemies = file["steps"][s]["enemies"];
            const std::vector<Monster*> monsters = step->GetComponentsInChildren<Monster>();
            // The counts must agree first, as the loop below uses one index for both lists.
            ASSERT_EQ(monsters.size(), enemies.size()) << "step " << s;
            // The landing point first, then the monsters in the file's order, each where it stands.
            EXPECT_EQ(step->GetChild(0)->GetName(), "LandingPoint");
            const engine::Vector3 landing = step->GetChild(0)->GetTransform().GetPosition();
            EXPECT_TRUE(navMesh.SamplePosition(landing, OnSurface)) << "step " << s;
            for (std::size_t m = 0; m < monsters.size(); ++m) {
                EXPECT_EQ(monsters[m]->monsterId, enemies[m]["monsterId"].get<int>());
                const engine::Vector3 at = monsters[m]->GetTransform().GetPosition();
                const auto hit = navMesh.SamplePosition(at, OnSurface);
                ASSERT_TRUE(hit) << "step " << s << " monster " << m;
                EXPECT_LT(hit->distance, OnSurface);
                // Asked of the first step alone: its landing point is the origin, as checked after
                // the loop, so its monsters must lie at positive z.
                if (s == 0) {
                    EXPECT_GT(at.z, landing.z) << "the trainer at the origin faces the first step";
                }
            }
        }
        // Exact on purpose, with no tolerance: the first landing point has to be at zero on all
        // three axes.
        EXPECT_EQ(glm::length(steps->GetChild(0)->GetChild(0)->GetTransform().GetPosition()), 0.0f);
        // Which anchors a map has depends on the map, so an absent one is passed over and those
        // present must lie on the surface.
        for (const char* anchor : {"tTrainer", "tTrader", "tMonster", "tGivenMonster"}) {
            if (const engine::GameObject* point = instance->Find(anchor)) {
                EXPECT_TRUE(navMesh.SamplePosition(point->GetTransform().GetPosition(), OnSurface)) << anchor;
            }
        }
        if (const engine::GameObject* roam = instance->Find("roamPoints")) {
            EXPECT_EQ(roam->GetChildCount(), file["roamPoints"].size());
            for (const auto& point : roam->GetChildren())
                EXPECT_TRUE(navMesh.SamplePosition(point->GetTransform().GetPosition(), OnSurface)) << point->GetName();
        }

        // The surface goes with the map.
        scene.Destroy(instance);
        // The check below counts on this frame having carried out the destruction. A surface left
        // behind could also satisfy the next map's active-surface check, which would then say
        // nothing about that map.
        world->Frames(1);
        EXPECT_FALSE(navMesh.GetActiveSurfaceId());
    }
}

// HomeLand is checked from both sides: spawn points must be on the surface, and building centres
// must be off it, by the same 0.3 reach as in the map test.
TEST_F(ShippedContent, TheHomeLandsSpawnPointsAndBuildingsStandOnItsSurface)
{
    engine::Scene& scene = world->engine.GetScene();
    engine::NavMesh& navMesh = *world->engine.GetContext().Get<engine::NavMesh>();
    const Map* map = world->resources->Load<Map>("Maps/HomeLand");
    ASSERT_NE(map, nullptr);
    engine::GameObject* instance = scene.Instantiate(*map->GetGameObject());
    const engine::GameObject* born = instance->Find("bornPoint");
    ASSERT_NE(born, nullptr);
    // A fixed count, unlike the roam points above, which are counted against their file.
    EXPECT_EQ(born->GetChildCount(), 24u);
    for (const auto& point : born->GetChildren())
        EXPECT_TRUE(navMesh.SamplePosition(point->GetTransform().GetPosition(), 0.3f)) << point->GetName();
    const engine::GameObject* producers = instance->Find("Producers");
    ASSERT_NE(producers, nullptr);
    ASSERT_EQ(producers->GetChildCount(), 3u);
    for (const auto& building : producers->GetChildren()) {
        EXPECT_EQ(building->GetTag(), "Producer");
        // A building is solid: its centre is off the surface.
        EXPECT_FALSE(navMesh.SamplePosition(building->GetTransform().GetPosition(), 0.3f)) << building->GetName();
    }
    // The world outlives this test, so the map is removed and a frame run before the next test
    // uses the scene.
    scene.Destroy(instance);
    world->Frames(1);
}

}  // namespace

namespace {

// Checks the named children, animator parameters and starting states of the templates for people
// and for models on show, without instantiating them.
TEST_F(ShippedContent, PeopleAndDisplayModelsCarryTheirAnchorsAndAnimators)
{
    engine::Resources& resources = *world->resources;
    const Character* trainer = resources.Load<Character>("Characters/Trainer");
    ASSERT_NE(trainer, nullptr);
    // Asserted, not expected, because the next line reads through it.
    ASSERT_TRUE(trainer->captureCubePos);
    EXPECT_EQ(trainer->captureCubePos->GetName(), "CaptureCubePos");
    ASSERT_TRUE(trainer->animator);
    for (const char* parameter : {"aim", "capturing", "change", "launch", "lose"})
        EXPECT_TRUE(trainer->animator->HasParameter(parameter)) << parameter;
    const engine::GameObject* trainerCamera = trainer->GetGameObject()->Find("VirtualCamera");
    ASSERT_NE(trainerCamera, nullptr);
    EXPECT_NE(trainerCamera->GetComponent<TrainerCamera>(), nullptr) << "kept at its height while the trainer aims";
    EXPECT_TRUE(trainer->pfCaptureCube && trainer->pfSuperCaptureCube);

    // What one template must offer: objects findable by name below its root, and parameters known
    // to the animator on the root itself.
    struct Person {
        std::string path;
        std::vector<const char*> anchors;
        std::vector<const char*> parameters;
    };
    // Trainers 0 and 5 are the first and last of the six. The trader's empty anchor list means
    // that just its animator is checked.
    const std::vector<Person> people = {
        {"EnemyTrainers/EnemyTrainer0",
         {"tHand", "tMonstersTeam", "pfCube"},
         {"Start", "StartRandom", "Angry", "Invoke"}},
        {"EnemyTrainers/EnemyTrainer5",
         {"tHand", "tMonstersTeam", "pfCube"},
         {"Start", "StartRandom", "Angry", "Invoke"}},
        {"Traders/Trader0", {}, {"Trading", "Bye"}},
    };
    for (const Person& person : people) {
        const engine::GameObject* root = resources.Load(person.path);
        ASSERT_NE(root, nullptr) << person.path;
        for (const char* anchor : person.anchors)
            EXPECT_NE(root->FindDescendant(anchor), nullptr) << person.path << " " << anchor;
        const auto* animator = root->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << person.path;
        for (const char* parameter : person.parameters) EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
    }

    // The exhibition model: the display scale and the hidden crying decorations in their parts.
    const nlohmann::json exhibition = ReadContentJson("ExhibitionMonsters/Monster40");
    const engine::GameObject* shown = resources.Load("ExhibitionMonsters/Monster40");
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->GetTransform().GetLocalScale().x, exhibition["scaleRatio"].get<float>());
    EXPECT_EQ(shown->GetComponent<Monster>(), nullptr) << "no behaviour";
    for (const char* decoration : {"objTear", "objBandage"}) {
        const engine::GameObject* object = shown->FindDescendant(decoration);
        ASSERT_NE(object, nullptr) << decoration;
        EXPECT_FALSE(object->IsActiveSelf()) << decoration;
        // The decoration must be nested deeper than the root's direct children, so that it belongs
        // to a part of the model.
        EXPECT_NE(object->GetParent(), shown) << decoration << " hangs in a part of the model";
    }

    // The store's rig: a monster of the species, and a camera that stays off until it has a picture.
    const nlohmann::json display = ReadContentJson("DisplayMonsters/DisplayMonster1");
    const engine::GameObject* rig = resources.Load("DisplayMonsters/DisplayMonster1");
    ASSERT_NE(rig, nullptr);
    const engine::GameObject* model = rig->Find("Model");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetComponent<Monster>(), nullptr);
    // The rig's number is not a species id; the species comes from the rig's file.
    EXPECT_EQ(model->GetComponent<Monster>()->monsterId, display["monsterId"].get<int>());
    // The scale is on the Model child, not on the rig's root.
    EXPECT_FLOAT_EQ(model->GetTransform().GetLocalScale().x, display["modelScale"].get<float>());
    const engine::GameObject* camera = rig->Find("Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
    // It is the component that is switched off here; the check does not look at whether the
    // camera's object is active.
    EXPECT_FALSE(camera->GetComponent<engine::Camera>()->IsEnabled());
}

}  // namespace
