#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EvolutionScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/PopupExitGame.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/LevelNumController.h"
#include "game/core/Map.h"
#include "game/core/MenuHome.h"
#include "game/core/Player.h"
#include "game/data/ResourcesManager.h"
#include "game/evolution/MenuEvolution.h"
#include "game/evolution/MonsterShowValue.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"

namespace {

constexpr double Frame = EvolutionScene::FrameTime;
constexpr double Tolerance = Frame / 2;  // the moments fall on their frame

const Monster& Species(const EvolutionScene& s, int id)
{
    return *s.parts.resourcesManager->GetMonster(id);
}

engine::Skybox* SkyOf(const engine::Camera* camera)
{
    return camera ? camera->GetComponent<engine::Skybox>() : nullptr;
}

bool SameSky(const engine::SkyGradient& a, const engine::SkyGradient& b)
{
    return a.top == b.top && a.horizon == b.horizon && a.bottom == b.bottom && a.exponent == b.exponent;
}

bool Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-3f)
{
    return glm::length(a - b) <= tolerance;
}

// The home screen as it was before the stage opened: the map, the trainer under the player with the
// game's camera live, the menus, the slot bar and the level label, the sky outside.
void ExpectBackHome(EvolutionScene& s, const engine::SkyGradient& skyBefore)
{
    const Game& game = *s.parts.game;
    EXPECT_FALSE(s.Stage().IsPlaying());
    EXPECT_FALSE(game.evolutionManager->menuEvolution->IsDisplayed());
    ASSERT_TRUE(game.map);
    EXPECT_TRUE(game.map->GetGameObject()->IsActiveInHierarchy());
    const Cam& cam = *s.parts.cam;
    EXPECT_TRUE(cam.Camera->IsActiveAndEnabled());
    ASSERT_TRUE(cam.nvCamera);
    EXPECT_TRUE(cam.nvCamera->IsActiveAndEnabled());
    EXPECT_EQ(s.engine.GetContext().Get<engine::CameraRig>()->GetLiveCamera(), cam.nvCamera.Get());
    const Character& character = *s.parts.player->character;
    EXPECT_EQ(character.GetGameObject()->GetParent(), s.parts.player->GetGameObject());
    EXPECT_TRUE(Near(character.GetTransform().GetLocalPosition(), {0, 0, 0}));
    EXPECT_TRUE(game.menuHome->IsDisplayed());
    EXPECT_TRUE(s.parts.monsterInventory->IsDisplayed());
    EXPECT_TRUE(s.parts.levelNum->IsShown());
    ASSERT_NE(SkyOf(cam.Camera.Get()), nullptr);
    EXPECT_TRUE(SameSky(SkyOf(cam.Camera.Get())->gradient, skyBefore)) << "the sky outside is back";
}

engine::SkyGradient SkyNow(const EvolutionScene& s)
{
    const engine::Skybox* sky = SkyOf(s.parts.cam->Camera.Get());
    return sky ? sky->gradient : engine::SkyGradient{};
}

// --- upgrade ---

// The copy starts at a size that tells the level and grows for 2 s, after the trainer's cube is in
// hand (0.5 s) and its beam has lit the monster for 1 s; the level rises at the end of the growth
// and the talent stays; the stage closes 1 + 2.5 s later.
TEST(EvolutionUpgrade, TheCopyGrowsFromTheLevelsSizeAndTheLevelRisesAtTheEndOfTheGrowth)
{
    struct Case {
        const char* name;
        int species;
        int level;
        float from, to;  // of the copy's own size
    };
    const Case cases[] = {
        {"a first form at level 1", EvolutionScene::FirstForm, 1, 0.8f, 1.5f},
        {"a first form at level 2", EvolutionScene::FirstForm, 2, 1.2f, 2.0f},
        {"a final form at level 1", EvolutionScene::FinalForm, 1, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EvolutionScene s({Holding(1, c.species, c.level, 40)});
        const engine::SkyGradient skyBefore = SkyNow(s);
        int finished = 0;
        ASSERT_TRUE(s.Stage().DisplayUpgrade(c.species, 1, [&] { ++finished; }));
        EXPECT_TRUE(s.Stage().IsPlaying());
        engine::Ref<Monster> copy = s.Stage().GetEvolvingMonster();
        ASSERT_TRUE(copy);
        const engine::Vector3 own = Species(s, c.species).GetTransform().GetLocalScale();
        EXPECT_TRUE(Near(s.Stage().GetOriScale(), own));
        EXPECT_TRUE(Near(copy->GetTransform().GetLocalScale(), own * c.from));

        // The trainer stands on the stage with a cube whose beam lights the monster.
        EXPECT_EQ(s.parts.player->character->GetGameObject()->GetParent(), s.Stage().tCharacter.Get());
        EXPECT_TRUE(s.Stage().tCharacter->IsActiveInHierarchy());
        s.Frames(46);  // 1.53 s
        ASSERT_NE(s.Stage().GetCube(), nullptr);
        EXPECT_NE(s.Stage().GetCube()->GetCaptureLaser(), nullptr);

        const double rise = 46 * Frame +
                            s.RunUntil([&] { return s.Slot(1)->Level == c.level + 1; });
        // The character's item change counts its 0.5 s from the first frame after the call.
        EXPECT_NEAR(rise, Frame + 0.5 + 1 + 2, Tolerance);
        EXPECT_TRUE(Near(copy->GetTransform().GetLocalScale(), own * c.to, 0.01f));
        EXPECT_EQ(s.Saved(1)["Level"], c.level + 1);
        EXPECT_EQ(s.Slot(1)->MonsterTalent, 40) << "an upgrade leaves the talent";
        EXPECT_EQ(s.Stage().GetCube()->GetCaptureLaser(), nullptr) << "the beam ends with the growth";

        const double closed = rise + s.RunUntil([&] { return !s.Stage().IsPlaying(); });
        EXPECT_NEAR(closed, Frame + 0.5 + 6.5, Tolerance);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(s.Slot(1)->Level, c.level + 1) << "once";
        s.Frames(1);
        EXPECT_FALSE(copy) << "the copy is gone with the stage";
        EXPECT_EQ(s.parts.player->character->throwable.Get(), nullptr) << "and the cube";
        ExpectBackHome(s, skyBefore);
    }
}

// --- evolution ---

// The slot takes the next form at level 1 inside the model's evolution (1.5 + 7 s) and the talent
// rises by 15, to 100 at most, at the same moment; the name the player gave, the favor, the hunger
// and the work stay. The stage closes 12 s after the start.
TEST(EvolutionEvolve, TheNextFormAtLevelOneWithFifteenTalentMoreAndTheRestKept)
{
    struct Case {
        int talent, after;
    };
    for (const Case& c : {Case{50, 65}, Case{90, 100}, Case{95, 100}}) {
        SCOPED_TRACE(c.talent);
        Capture slot = Holding(1, EvolutionScene::FirstForm, 3, c.talent);
        slot.CustomName = "小火苗";
        slot.MonsterLife = 7;
        slot.Hunger = 5;
        slot.WorkingType = WorkingType::Food;
        EvolutionScene s({slot});
        const engine::SkyGradient skyBefore = SkyNow(s);
        int finished = 0;
        ASSERT_TRUE(s.Stage().DisplayEvolution(EvolutionScene::FirstForm, 1, [&] { ++finished; }));
        EXPECT_FALSE(s.Stage().tCharacter->IsActiveInHierarchy()) << "the trainer is not seen";
        const engine::Vector3 own = Species(s, EvolutionScene::FirstForm).GetTransform().GetLocalScale();

        const double changed = s.RunUntil([&] { return s.Slot(1)->MonsterId == EvolutionScene::SecondForm; });
        EXPECT_NEAR(changed, 1.5 + 7, Tolerance);
        const Capture& now = *s.Slot(1);
        EXPECT_EQ(now.Level, 1);
        EXPECT_EQ(now.MonsterTalent, c.after);
        EXPECT_EQ(now.CustomName, "小火苗");
        EXPECT_EQ(now.MonsterLife, 7);
        EXPECT_EQ(now.Hunger, 5);
        EXPECT_EQ(now.WorkingType, WorkingType::Food);
        const nlohmann::json saved = s.Saved(1);
        EXPECT_EQ(saved["MonsterId"], EvolutionScene::SecondForm);
        EXPECT_EQ(saved["Level"], 1);
        EXPECT_EQ(saved["MonsterTalent"], c.after);
        EXPECT_EQ(saved["CustomName"], "小火苗");

        // The new form stands in the old one's place at half its own size.
        const Monster* evolved = s.Stage().GetEvolvingMonster();
        ASSERT_NE(evolved, nullptr);
        EXPECT_EQ(evolved->monsterId, EvolutionScene::SecondForm);
        EXPECT_EQ(evolved->GetGameObject()->GetParent(), s.Stage().GetGameObject());
        EXPECT_TRUE(Near(evolved->GetTransform().GetLocalScale(),
                         Species(s, EvolutionScene::SecondForm).GetTransform().GetLocalScale() * 0.5f, 0.01f));
        EXPECT_FALSE(Near(own * 0.5f, evolved->GetTransform().GetLocalScale(), 0.01f));

        const double closed = changed + s.RunUntil([&] { return !s.Stage().IsPlaying(); });
        EXPECT_NEAR(closed, 1.5 + 7 + 1 + 2.5, Tolerance);
        EXPECT_EQ(finished, 1);
        s.Frames(1);
        ExpectBackHome(s, skyBefore);
    }
}

// The stage camera turns 2880 degrees round the monster over 8 s (in and out of its speed), and
// from 4 s on closes in on the point (0, 1, 0) for 1 s at 9 units a second, then draws back at 4
// until 3.5 s after the wait.
TEST(EvolutionEvolve, TheCameraTurnsRoundTheMonsterClosesInAndDrawsBack)
{
    EvolutionScene s({Holding(1, EvolutionScene::FirstForm, 3, 50)});
    ASSERT_TRUE(s.Stage().DisplayEvolution(EvolutionScene::FirstForm, 1, {}));
    engine::Transform& camera = s.Stage().tCamera->GetTransform();
    const engine::Vector3 point = EvolutionManager::ApproachPoint;
    double now = 0;
    auto distanceAt = [&](double seconds) {
        s.Seconds(seconds - now);
        now = seconds;
        return glm::length(camera.GetPosition() - point);
    };
    const float start = glm::length(s.Stage().camInitPos - point);
    EXPECT_NEAR(start, 10.5f, 0.01f);
    // A quarter of the time into the turn, in-out cubic: 1/16 of 2880 degrees, half a turn.
    EXPECT_NEAR(distanceAt(2.0), start, 0.01f);
    EXPECT_LT(camera.GetPosition().z, -5.0f) << "behind the monster";
    EXPECT_NEAR(distanceAt(4.0), start, 0.05f);
    EXPECT_NEAR(distanceAt(5.0), start - 9, 0.35f);
    EXPECT_NEAR(distanceAt(7.6), start - 9 + 4 * 2.5f, 0.35f);
    EXPECT_NEAR(distanceAt(8.2), start - 9 + 4 * 2.5f, 0.35f) << "it stops 3.5 s after the wait";
    EXPECT_GT(camera.GetPosition().z, 10.0f) << "eight whole turns: in front again";
}

// --- ultimate ---

// Three watched videos: the first two only count on the slot button, the third sets the flag and
// plays the sequence, in which the decorations hide and come back at the explosion and the talent
// rises by 15 at its success moment. After it the slot offers nothing more.
TEST(EvolutionUltimate, TheThirdVideoPlaysTheSequenceThatAddsTalent)
{
    EvolutionScene s({Holding(1, EvolutionScene::FinalForm, 10, 70)});
    s.FinishSplash();
    const BtCaptureCube& bar = *s.parts.monsterInventory->staticCaptureCubes.at(0);
    const char* evolve = "MonsterInventory/staticCaptureCubes0/bannerEvolve/bEnvolve";
    auto watch = [&] {
        s.Click(evolve);
        s.RunUntil([&] { return !s.sdk->IsOverlayOpen(); });
        s.Frames(2);  // the result arrives on the next frame
    };
    EXPECT_EQ(bar.tEvolve->GetText(), "进化0/3");
    for (const char* label : {"进化1/3", "进化2/3"}) {
        watch();
        EXPECT_EQ(bar.tEvolve->GetText(), label);
        EXPECT_FALSE(s.Stage().IsPlaying());
        EXPECT_FALSE(s.Slot(1)->Ultimate);
    }
    s.Click(evolve);
    const double opened = s.RunUntil([&] { return s.Stage().IsPlaying(); });
    ASSERT_GE(opened, 0);
    EXPECT_TRUE(s.Slot(1)->Ultimate);
    EXPECT_EQ(s.Slot(1)->UltimateRequiredTimes, 3);
    EXPECT_FALSE(s.Stage().menuEvolution->IsDisplayed()) << "no stats panel";
    const Monster& copy = *s.Stage().GetEvolvingMonster();
    ASSERT_FALSE(copy.ultimateEquip.empty());
    auto equipShown = [&] { return copy.ultimateEquip.front()->IsActiveInHierarchy(); };

    s.Frames(2);
    EXPECT_FALSE(equipShown()) << "hidden from the next frame on";
    const double explosion = 2 * Frame + s.RunUntil(equipShown);
    EXPECT_NEAR(explosion, Frame + 1.5 + 3.5, Tolerance);
    EXPECT_EQ(s.Slot(1)->MonsterTalent, 70);
    const double success = explosion + s.RunUntil([&] { return s.Slot(1)->MonsterTalent == 85; });
    EXPECT_NEAR(success, Frame + 1.5 + 7, Tolerance);
    EXPECT_EQ(s.Saved(1)["MonsterTalent"], 85);
    EXPECT_EQ(s.Slot(1)->MonsterId, EvolutionScene::FinalForm) << "the species stays";
    const double closed = success + s.RunUntil([&] { return !s.Stage().IsPlaying(); });
    EXPECT_NEAR(closed, Frame + 12, Tolerance);
    s.Frames(1);
    EXPECT_FALSE(bar.bannerEvolve->IsActiveInHierarchy());
    EXPECT_FALSE(bar.bannerUpgrade->IsActiveInHierarchy());
    EXPECT_EQ(s.sdk->GetShowCount("shop_rnpt"), 3);
}

// --- refusals ---

// One sequence at a time: a second start is refused with a log line and changes nothing; the first
// plays to its end and runs only its own finish action. The back key does not cut it short.
TEST(EvolutionRefusals, ASequenceStartedWhileAnotherPlaysIsRefused)
{
    EvolutionScene s({Holding(1, EvolutionScene::FirstForm, 1, 40), Holding(2, EvolutionScene::SecondForm, 3, 60)});
    std::vector<std::string> finished;
    ASSERT_TRUE(s.Stage().DisplayUpgrade(EvolutionScene::FirstForm, 1, [&] { finished.push_back("upgrade"); }));
    s.Frames(10);
    const nlohmann::json second = s.Saved(2);
    const std::size_t errorsBefore = s.log.Errors().size();
    EXPECT_FALSE(s.Stage().DisplayEvolution(EvolutionScene::SecondForm, 2, [&] { finished.push_back("evolution"); }));
    EXPECT_FALSE(s.Stage().DisplayUpgrade(EvolutionScene::FirstForm, 1, [&] { finished.push_back("again"); }));
    EXPECT_EQ(s.log.Errors().size(), errorsBefore + 2);
    EXPECT_TRUE(s.log.Has({"slot 2", "another sequence is playing"}));

    engine::Input& input = *s.engine.GetContext().Get<engine::Input>();
    input.PushKeyDown(engine::Key::Back);
    s.Frames(1);
    input.PushKeyUp(engine::Key::Back);
    s.Frames(1);
    EXPECT_TRUE(s.Stage().IsPlaying()) << "the back key leaves the sequence playing";
    EXPECT_FALSE(PopupExitGame::IsActive);

    s.RunUntil([&] { return !s.Stage().IsPlaying(); });
    EXPECT_EQ(finished, std::vector<std::string>{"upgrade"});
    EXPECT_EQ(s.Slot(1)->Level, 2);
    EXPECT_EQ(s.Saved(2), second) << "the refused evolution changed nothing";
}

// Starts that cannot play: the stage stays closed, nothing is written, one log line says why. An
// evolution offered for a species without a next form (a damaged save) must not open a stage that
// the model's evolution would never close.
TEST(EvolutionRefusals, StartsThatCannotPlayAreRefusedWithALogLine)
{
    struct Case {
        const char* name;
        std::function<bool(EvolutionManager&)> start;
        const char* why;
    };
    const Case cases[] = {
        {"an evolution of a final form", [](EvolutionManager& m) { return m.DisplayEvolution(2, 2, {}); },
         "has no next form"},
        {"a species that is not the slot's", [](EvolutionManager& m) { return m.DisplayUpgrade(5, 1, {}); },
         "holds species 0"},
        {"an empty slot", [](EvolutionManager& m) { return m.DisplayUltimate(0, 3, {}); }, "holds no monster"},
        {"a slot that does not exist", [](EvolutionManager& m) { return m.DisplayUpgrade(0, 9, {}); },
         "holds no monster"},
    };
    Capture empty(3, 3);
    EvolutionScene s({Holding(1, 0, 1, 40), Holding(2, EvolutionScene::FinalForm, 10, 60), empty});
    const std::string saved = s.store->GetString("CAPTURES1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = s.log.Errors().size();
        EXPECT_FALSE(c.start(s.Stage()));
        EXPECT_FALSE(s.Stage().IsPlaying());
        ASSERT_EQ(s.log.Errors().size(), before + 1);
        EXPECT_NE(s.log.Errors().back().find(c.why), std::string::npos) << s.log.Errors().back();
        s.Frames(1);
    }
    s.parts.game->SetState(GameStates::Playing);
    EXPECT_FALSE(s.Stage().DisplayUpgrade(0, 1, {}));
    EXPECT_TRUE(s.log.Has({"not at home"}));
    EXPECT_EQ(s.store->GetString("CAPTURES1"), saved) << "nothing written";
}

// --- the stats panel ---

// An upgrade shows the species, the levels left to the next growth and what the coming level adds;
// an evolution the two names and the next form's stats under the slot's talent and level.
TEST(EvolutionPanel, TheUpgradeShowsTheGainAndTheEvolutionTheNextForm)
{
    EvolutionScene s({Holding(1, EvolutionScene::FirstForm, 1, 50), Holding(2, EvolutionScene::FinalForm, 1, 50),
                      Holding(3, EvolutionScene::FirstForm, 3, 80)});
    MenuEvolution& panel = *s.Stage().menuEvolution;
    auto text = [](const engine::Ref<engine::Text>& t) { return t->GetText(); };
    auto shown = [](const auto& ref) { return ref->GetGameObject()->IsActiveInHierarchy(); };
    MonsterShowValue values;

    struct Upgrade {
        int slot, species;
        const char* tips;
    };
    for (const Upgrade& u : {Upgrade{1, EvolutionScene::FirstForm, "距离超进化还有2级"},
                             Upgrade{2, EvolutionScene::FinalForm, "距离究极进化还有10级"}}) {
        SCOPED_TRACE(u.tips);
        panel.Show(false, Species(s, u.species), *s.Slot(u.slot));
        EXPECT_TRUE(panel.IsDisplayed());
        EXPECT_TRUE(panel.objUpgrade->IsActiveInHierarchy());
        EXPECT_FALSE(panel.objEvolution->IsActiveInHierarchy());
        EXPECT_FALSE(shown(panel.txtAttackSpeed));
        EXPECT_FALSE(shown(panel.anim));
        EXPECT_EQ(text(panel.txtName), Species(s, u.species).monsterCustomization.name);
        EXPECT_EQ(text(panel.txtTips), u.tips);
        values.GetDifValue(Species(s, u.species), *s.Slot(u.slot));
        EXPECT_GT(values.Hp, 0);
        EXPECT_EQ(text(panel.txtHp), "生命+" + std::to_string(values.Hp));
        EXPECT_EQ(text(panel.txtDamage), "力量+" + std::to_string(values.Damage));
    }

    panel.Show(true, Species(s, EvolutionScene::FirstForm), *s.Slot(3));
    EXPECT_TRUE(panel.objEvolution->IsActiveInHierarchy());
    EXPECT_FALSE(panel.objUpgrade->IsActiveInHierarchy());
    EXPECT_TRUE(shown(panel.txtAttackSpeed));
    EXPECT_EQ(text(panel.lowLevelName), "火苗蜥");
    EXPECT_EQ(text(panel.highLevelName), "炎鳞蜥");
    values.GetCurrentValues(Species(s, EvolutionScene::SecondForm), *s.Slot(3));
    const MonsterShowValue next = values;
    values.GetCurrentValues(Species(s, EvolutionScene::FirstForm), *s.Slot(3));
    ASSERT_NE(next.Hp, values.Hp) << "the two forms must differ for this case to tell them apart";
    EXPECT_EQ(text(panel.txtHp), "生命：" + std::to_string(next.Hp));
    EXPECT_EQ(text(panel.txtDamage), "力量：" + std::to_string(next.Damage));
    EXPECT_EQ(text(panel.txtAttackSpeed), "攻速：" + std::to_string(next.AttackSpeed));

    panel.PlayAnim();
    EXPECT_TRUE(shown(panel.anim));
    panel.Hide();
    EXPECT_FALSE(panel.IsDisplayed());
}

// --- what is drawn ---

std::set<const engine::Mesh*> MeshesOf(const engine::GameObject& object)
{
    std::set<const engine::Mesh*> meshes;
    for (const engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>(true))
        meshes.insert(r->GetMesh().get());
    return meshes;
}

// The 3D views of the last frame (those drawn onto the screen).
std::vector<const engine::NullRenderBackend::ViewRecord*> ScreenViews(const EvolutionScene& s)
{
    std::vector<const engine::NullRenderBackend::ViewRecord*> views;
    for (const auto& record : s.backend->GetViews())
        if (!record.view.target) views.push_back(&record);
    return views;
}

bool Draws(const engine::NullRenderBackend::ViewRecord& record, const std::set<const engine::Mesh*>& meshes)
{
    for (const engine::DrawItem& item : record.queue.GetItems())
        if (meshes.count(item.mesh.get())) return true;
    return false;
}

// While the stage is open its camera alone draws the screen, under the stage's sky: the monster,
// not the map. Once it has closed the game's camera draws the map again under the map's sky.
TEST(EvolutionDrawing, TheStageCameraAloneDrawsTheStageWhileItIsOpen)
{
    EvolutionScene s({Holding(1, EvolutionScene::FirstForm, 3, 50)}, true);
    s.Frames(2);
    const std::set<const engine::Mesh*> map = MeshesOf(*s.parts.game->map->GetGameObject());
    ASSERT_EQ(ScreenViews(s).size(), 1u);
    EXPECT_TRUE(Draws(*ScreenViews(s).front(), map));
    const engine::SkyGradient mapSky = ScreenViews(s).front()->view.sky;

    ASSERT_TRUE(s.Stage().DisplayEvolution(EvolutionScene::FirstForm, 1, {}));
    s.Frames(3);
    const std::set<const engine::Mesh*> copy = MeshesOf(*s.Stage().GetEvolvingMonster()->GetGameObject());
    std::set<const engine::Mesh*> mapOnly;  // a wild monster of the copy's species shares its meshes
    for (const engine::Mesh* mesh : map)
        if (!copy.count(mesh)) mapOnly.insert(mesh);
    ASSERT_EQ(ScreenViews(s).size(), 1u);
    const engine::NullRenderBackend::ViewRecord& stage = *ScreenViews(s).front();
    EXPECT_TRUE(Near(stage.view.position, s.Stage().tCamera->GetTransform().GetPosition()));
    EXPECT_TRUE(stage.view.hasSky);
    EXPECT_TRUE(SameSky(stage.view.sky, s.Stage().evolveMat));
    EXPECT_TRUE(Draws(stage, copy));
    EXPECT_FALSE(Draws(stage, mapOnly));

    s.RunUntil([&] { return !s.Stage().IsPlaying(); });
    s.Frames(1);
    ASSERT_EQ(ScreenViews(s).size(), 1u);
    const engine::NullRenderBackend::ViewRecord& home = *ScreenViews(s).front();
    EXPECT_TRUE(Near(home.view.position, s.parts.cam->Camera->GetTransform().GetPosition()));
    EXPECT_TRUE(Draws(home, map));
    EXPECT_TRUE(SameSky(home.view.sky, mapSky));
}

}  // namespace
