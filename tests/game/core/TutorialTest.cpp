/*
 * Plays the tutorial steps through the real menus: a step is marked as not done, the menus are
 * booted at a level, and controls are pressed by their UI path. While a step waits for its
 * control, a mask covers the screen with a hole over that control and takes the presses elsewhere.
 * A finished step is saved and does not come back; one cut short by leaving the level is not saved
 * and starts again. The last test works on the mask alone, asking it about single points.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GuideMask.h"
#include "game/core/MenuHome.h"
#include "game/core/TutoManager.h"
#include "game/monsters/CaptureCube.h"

namespace {

class TutorialTest : public MenuFixture {
protected:
    // A saved 0 means not done yet. The tests write it before booting the menus, so the step is
    // open from the first frame.
    void Fresh(const char* step) { store->SetInt(std::string("Tuto_") + step, 0); }
    TutoManager& Tuto() { return *parts.tutoManager; }
    bool MaskOn() { return IsShown("TutoManager/GuideMask"); }
    engine::RectTransform* Highlighted() { return Tuto().guideMask->Target(); }
    engine::RectTransform* RectAt(std::string_view path) { return engine::RectTransform::Of(*FindUi(path)); }
    // Runs the frame that handles the press only if the press reached the control. False means
    // that it was covered, hidden or missing, and then no frame has passed.
    bool Pressable(std::string_view path) { return ui_presses::Press(engine, path) && (Frames(1), true); }
};

// Each step: where it starts, what the mask leaves open, when it is saved, and that it does not run
// again once saved.
TEST_F(TutorialTest, TheFirstLevelGuidesTheEmptyCubeThenEndsWithTheFirstCapture)
{
    Fresh("FirstGame");
    BootMenus(1);
    EXPECT_FALSE(MaskOn()) << "not on the home screen";
    Click("MenuHome/bPlay");
    ASSERT_TRUE(MaskOn());
    EXPECT_EQ(Highlighted(), RectAt("MonsterInventory/BEmptyCaptureCube"));
    EXPECT_EQ(TextOf("TutoManager/txtTips"), "点击选择空白精灵舱");
    EXPECT_TRUE(TutoManager::Running());

    EXPECT_FALSE(Pressable("MenuGame/bBack")) << "a press outside the hole is taken by the mask";
    EXPECT_EQ(game->state(), GameStates::Playing);
    // The press inside the hole ends the masked part only. The hint stays and the step goes on
    // unsaved until a monster is caught.
    Click("MonsterInventory/BEmptyCaptureCube");
    EXPECT_FALSE(MaskOn());
    EXPECT_TRUE(IsShown("TutoManager/tutoGameCapture"));
    EXPECT_TRUE(TutoManager::Running()) << "until the capture";
    EXPECT_FALSE(parts.dataManager->GetTuto("FirstGame"));

    // Raises the capture event directly, with no monster, in place of a whole catch: the event
    // alone has to finish and save the step.
    CaptureCube::CaptureInvoke.Invoke(nullptr);
    EXPECT_FALSE(TutoManager::Running());
    EXPECT_FALSE(IsShown("TutoManager/tutoGameCapture"));
    EXPECT_TRUE(parts.dataManager->GetTuto("FirstGame"));

    game->SetState(GameStates::Home);
    Frames(1);
    Click("MenuHome/bPlay");
    EXPECT_FALSE(MaskOn()) << "a saved step never runs again";
}

TEST_F(TutorialTest, TheHomeLandStepFromLevelFiveIsSavedBeforeTheStateChanges)
{
    Fresh("HomeLand");
    BootMenus(4);
    Frames(1);
    EXPECT_FALSE(MaskOn()) << "below level 5";

    game->SetState(GameStates::Playing);
    // Goes from level 4 to 5 away from the home screen, so the step must be found when the player
    // comes back to it.
    parts.dataManager->NextLevel();
    game->SetState(GameStates::Home);
    Frames(2);
    ASSERT_TRUE(MaskOn()) << "a frame after the home screen at level 5";
    EXPECT_EQ(Highlighted(), RectAt("MenuHome/bHomeLand"));
    EXPECT_TRUE(IsShown("TutoManager/tutoHomeLand"));
    EXPECT_FALSE(Pressable("MenuHome/bPlay"));
    EXPECT_EQ(game->state(), GameStates::Home);

    bool savedFirst = false;
    // The listener runs in the middle of the state change and notes whether the step was saved by
    // then; reading it after the click could not tell the order. It captures a local by reference,
    // so it is removed before that local goes away.
    const auto id = game->onStateChange.AddListener([&](GameStates) { savedFirst = parts.dataManager->GetTuto("HomeLand"); });
    Click("MenuHome/bHomeLand");
    game->onStateChange.RemoveListener(id);
    EXPECT_EQ(game->state(), GameStates::HomeLand);
    EXPECT_TRUE(savedFirst);
    EXPECT_FALSE(MaskOn());
    EXPECT_FALSE(TutoManager::Running());
}

// Bad input and interruptions never hold a player behind the mask.
TEST_F(TutorialTest, ALeftLevelInterruptsTheStepUnsavedAndItStartsAgain)
{
    Fresh("FirstGame");
    BootMenus(1);
    Click("MenuHome/bPlay");
    ASSERT_TRUE(MaskOn());
    // Losing leaves Playing while the mask is still up. It has to close, or it would cover the
    // screens that follow.
    parts.player->Lose();
    Frames(1);
    EXPECT_NE(game->state(), GameStates::Playing);
    EXPECT_FALSE(MaskOn());
    EXPECT_FALSE(TutoManager::Running());
    EXPECT_FALSE(parts.dataManager->GetTuto("FirstGame"));
    game->SetState(GameStates::Home);
    Frames(1);
    Click("MenuHome/bPlay");
    EXPECT_TRUE(MaskOn()) << "the step starts again";
}

TEST_F(TutorialTest, AStepWhoseControlWasNeverBuiltIsSkippedAndSaved)
{
    Fresh("FirstGame");
    BootMenus(1);
    // Stands for a control that was not built. With nothing to point at, a mask without a hole
    // would take every press, so the step is passed over and saved at once.
    Tuto().emptyCapture = nullptr;
    Click("MenuHome/bPlay");
    EXPECT_FALSE(MaskOn());
    EXPECT_FALSE(TutoManager::Running());
    EXPECT_TRUE(parts.dataManager->GetTuto("FirstGame"));
}

TEST_F(TutorialTest, ADamagedKeyReadsAsDone)
{
    // The key holds text where a number is expected. At level 5 the home screen would otherwise
    // start this step, and two frames leave it the time to do so.
    store->SetString("Tuto_HomeLand", "yes");
    BootMenus(5);
    Frames(2);
    EXPECT_FALSE(MaskOn());
}

// The mask's hole follows its target's rectangle; only points on the target pass.
TEST_F(TutorialTest, TheMaskPassesPressesOnlyInsideItsHole)
{
    BootMenus(5);
    GuideMask& mask = *Tuto().guideMask;
    engine::RectTransform* target = RectAt("MenuHome/bHomeLand");
    mask.Play(target);
    Frames(1);
    const engine::Rect r = target->GetScreenRect();
    struct Case {
        const char* where;
        engine::Vector2 point;
        bool passes;
    };
    // Screen y grows downward, so adding the height goes below the target. The points lie one or
    // two pixels on either side of its edges, where a hole of the wrong size would show first.
    const Case cases[] = {
        {"the centre", r.Center(), true},
        {"just inside a corner", r.Min() + engine::Vector2{1, 1}, true},
        {"just left of it", {r.x - 2, r.Center().y}, false},
        {"just below it", {r.Center().x, r.y + r.height + 2}, false},
        {"the far corner of the screen", {1, 1}, false},
    };
    // The raycast question is the reverse of passing: a valid location is one that the mask itself
    // catches, so a point that passes through must answer false.
    for (const Case& c : cases) EXPECT_EQ(!mask.IsRaycastLocationValid(c.point), c.passes) << c.where;
    mask.Play(nullptr);
    EXPECT_TRUE(mask.IsRaycastLocationValid(r.Center())) << "no target: every press is taken";
    mask.Close();
}

}  // namespace
