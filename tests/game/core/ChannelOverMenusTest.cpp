#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/FreeCaptiveTips.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MenuMonster.h"
#include "game/capture/MenuMonsterFavor.h"
#include "game/capture/MonsterInventory.h"
#include "game/data/ResourcesManager.h"
#include "game/channel/PopupExitGame.h"

// What the channel draws over the game's menus, in the shipped scene with its channel canvas: the
// native ad in each menu's own frame, the toasts and the exit popup over every panel.
class ChannelOverMenusTest : public MenuFixture {
protected:
    void SetUp() override
    {
        withChannelCanvas = true;
        BootMenus(2);
        FinishSplash();
        popup = FindUi("QvCanvas/PopupExitGame")->GetComponent<PopupExitGame>();
        ASSERT_NE(popup, nullptr);
    }

    engine::Rect ScreenRect(std::string_view path)
    {
        Ui().UpdateLayout();
        return engine::RectTransform::Of(*FindUi(path))->GetScreenRect();
    }
    // The native ad's placeholder is on screen: shown and not faded ou
    bool NativeDrawn()
    {
        const engine::GameObject* placeholder = FindUi("ChannelOverlay/load_msg");
        return placeholder && placeholder->IsActiveInHierarchy() &&
               placeholder->GetComponent<engine::CanvasGroup>()->alpha > 0;
    }
    // Where a UI object draws among the root canvases: a higher rank draws later, over the lower ones.
    int CanvasRank(std::string_view path)
    {
        const engine::GameObject* root = nullptr;
        for (const engine::GameObject* o = FindUi(path); o; o = o->GetParent())
            if (o->GetComponent<engine::Canvas>()) root = o;
        const std::vector<engine::Canvas*>& canvases = Ui().GetCanvases();
        for (std::size_t i = 0; i < canvases.size(); ++i)
            if (root && canvases[i]->GetGameObject() == root) return static_cast<int>(i);
        ADD_FAILURE() << path << " is on no canvas that draws";
        return -1;
    }

    // Opens the monster menu for a new slot holding a monster of a species made here.
    void OpenMonsterMenu()
    {
        if (!species) {
            species = std::make_unique<engine::GameObject>("Monster0");
            species->AddComponent<Monster>();
            parts.resourcesManager->AddMonster(0, *species->GetComponent<Monster>());
        }
        const std::shared_ptr<Capture> slot = parts.captureManager->AddCapture(0);
        parts.monsterInventory->CheckHeadCaptures();
        BtCaptureCube* button = parts.menuAllCaptures->GetBtCaptureCube(slot->Id);
        if (!button) {
            parts.menuAllCaptures->AddCaptureButton(slot);
            button = parts.menuAllCaptures->GetBtCaptureCube(slot->Id);
        }
        game->menuMonster->Display(*species->GetComponent<Monster>(), *button);
    }

    PopupExitGame* popup = nullptr;
    std::unique_ptr<engine::GameObject> species;
};

namespace {

struct NativeMenu {
    const char* name;
    const char* root;         // the menu's object: its buttons are below it
    const char* frame;        // its frame for the native ad
    std::function<void()> open;
    std::function<void()> close;
};

}  // namespace

// Every menu that shows the native ad has it in its own frame, over none of its buttons nor the
// toast; once the menu is gone nothing of the ad is left on screen. The exit popup comes first, since
// the frame it leaves behind is the one the other menus must not inherit.
TEST_F(ChannelOverMenusTest, NativeAdStandsInEachMenusFrameClearOfItsButtons)
{
    // A level, then the state `state`.
    auto after = [this](GameStates state) {
        return [this, state] {
            game->SetState(GameStates::Playing);
            game->SetState(state);
        };
    };
    const NativeMenu menus[] = {
        {"exit popup", "PopupExitGame/Window", "PopupExitGame/nativeRect", [this] { popup->Show(); },
         [this] { Click("PopupExitGame/btnCancel"); }},
        {"win", "MenuWin", "MenuWin/nativeRect", after(GameStates::Win), [this] { Click("MenuWin/bNext"); }},
        {"lose", "MenuLose", "MenuLose/nativeRect", after(GameStates::Lose), [this] { Click("MenuLose/bRetry"); }},
        {"safari's end", "MenuLose", "MenuLose/nativeRect", after(GameStates::SafariLose),
         [this] { Click("MenuLose/MenuLoseSafari/bNext"); }},
        {"failed capture", "MenuFailCapture", "MenuFailCapture/nativeRect",
         [this] {
             game->SetState(GameStates::Playing);
             game->menuFailCapture->Show(parts.captureManager->GetAllCaptures().front()->Id, "火花", [](bool) {});
         },
         [this] {
             Click("MenuFailCapture/Card/bYes");
             game->SetState(GameStates::Home);
         }},
        {"back confirmation", "MenuConfirmBack", "MenuConfirmBack/nativeRect",
         [this] {
             game->SetState(GameStates::Playing);
             game->menuConfirmBack->Display(std::function<void()>{});
         },
         [this] {
             Click("MenuConfirmBack/Card/btnCancel");
             game->SetState(GameStates::Home);
         }},
        {"letting a monster go", "FreeCaptiveTips", "FreeCaptiveTips/nativeRect",
         [this] { FindUi("FreeCaptiveTips")->GetComponent<FreeCaptiveTips>()->Show(0, 3, {}); },
         [this] { Click("FreeCaptiveTips/bNo"); }},
        {"monster menu", "MenuMonster", "MenuMonster/nativeRect", [this] { OpenMonsterMenu(); },
         [this] { Click("MenuMonster/Card/btnCancel"); }},
        // The favor prompt follows a lost level over the lose menu, whose ad it leaves alone.
        {"favor prompt over the lose menu", "MenuMonsterFavor", "MenuLose/nativeRect",
         [this, lose = after(GameStates::Lose)] {
             lose();
             game->menuMonsterFavor->Display(parts.captureManager->GetAllCaptures().front(), {});
         },
         [this] {
             Click("MenuMonsterFavor/Card/bLetHimGo");
             FinishOverlays();  // the interstitial of a let-go
             Click("MenuLose/bRetry");
         }},
    };
    for (const NativeMenu& menu : menus) {
        SCOPED_TRACE(menu.name);
        menu.open();
        Frames(1);
        FinishOverlays();  // the interstitials some menus show
        ASSERT_TRUE(NativeDrawn());
        const engine::Rect ad = ScreenRect("ChannelOverlay/load_msg");
        const engine::Rect frame = ScreenRect(menu.frame);
        EXPECT_NEAR(ad.x, frame.x, 0.5f);
        EXPECT_NEAR(ad.y, frame.y, 0.5f);
        EXPECT_NEAR(ad.width, frame.width, 0.5f);
        EXPECT_NEAR(ad.height, frame.height, 0.5f);
        for (const engine::Button* button : FindUi(menu.root)->GetComponentsInChildren<engine::Button>()) {
            const engine::RectTransform* rt = engine::RectTransform::Of(*button->GetGameObject());
            EXPECT_FALSE(rt->GetScreenRect().Overlaps(ad)) << button->GetGameObject()->GetPath() << " is under the ad";
        }
        QvCanvas::ShowTips("未播放完成");
        EXPECT_FALSE(ScreenRect("QvCanvas/objTips").Overlaps(ad)) << "a toast under the ad";

        menu.close();
        Frames(2);
        EXPECT_FALSE(NativeShown());
        EXPECT_FALSE(NativeDrawn()) << "left behind";
    }
}

namespace {

struct Panel {
    const char* name;
    const char* path;  // the panel, or a part of it
    std::function<void()> open;
};

}  // namespace

// The exit popup opens over whatever panel is up and takes the presses; a toast shows over it too.
TEST_F(ChannelOverMenusTest, ExitPopupAndToastsDrawOverEveryPanel)
{
    const Panel panels[] = {
        {"settings", "SettingPanel/Card", [this] { Click("MenuHome/bSetting"); }},
        {"collection", "MenuAllCaptures/winRect", [this] { Click("MonsterInventory/btnExpand"); }},
        {"codex card", "MenuDrawing/Card", [this] { Click("MenuHome/bDraw"); }},
        {"failed capture", "MenuFailCapture/Card",
         [this] { game->menuFailCapture->Show(parts.captureManager->GetAllCaptures().front()->Id, "火花", [](bool) {}); }},
        {"win", "MenuWin/bNext",
         [this] {
             game->SetState(GameStates::Playing);
             game->SetState(GameStates::Win);
         }},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.name);
        game->SetState(GameStates::Home);
        Frames(1);
        panel.open();
        Frames(1);
        ASSERT_TRUE(IsShown(panel.path));

        popup->Show();
        Frames(1);
        FinishOverlays();  // the popup's interstitial
        ASSERT_TRUE(PopupExitGame::IsActive);
        EXPECT_GT(CanvasRank("PopupExitGame/Window"), CanvasRank(panel.path));
        Ui().UpdateLayout();
        const engine::GameObject* cancel = FindUi("PopupExitGame/btnCancel");
        const engine::GameObject* hit = Ui().Raycast(ScreenRect("PopupExitGame/btnCancel").Center());
        EXPECT_TRUE(hit && (hit == cancel || hit->IsChildOf(*cancel)))
            << "pressed: " << (hit ? hit->GetPath() : std::string("nothing"));

        QvCanvas::ShowTips("精灵莓果不足！");
        EXPECT_TRUE(IsShown("QvCanvas/objTips"));
        EXPECT_GT(CanvasRank("QvCanvas/objTips"), CanvasRank(panel.path));
        Click("PopupExitGame/btnCancel");
        EXPECT_FALSE(PopupExitGame::IsActive);
        if (IsShown("SettingPanel")) Click("SettingPanel/bClose");
        if (IsShown("MenuAllCaptures")) Click("MenuAllCaptures/btnShrink");
        if (IsShown("MenuDrawing")) Click("MenuDrawing/Card/btnClose");
        if (IsShown("MenuFailCapture")) Click("MenuFailCapture/Card/bYes");
    }
}

// --- the back key ---

// The back key closes the panel on top, whichever it is, before the exit popup; the mini-video entry
// is away while a panel is open and back once it closed.
TEST_F(ChannelOverMenusTest, BackClosesTheTopPanelBeforeTheExitPopup)
{
    const Panel panels[] = {
        {"settings", "SettingPanel", [this] { Click("MenuHome/bSetting"); }},
        {"collection", "MenuAllCaptures", [this] { Click("MonsterInventory/btnExpand"); }},
        {"codex card", "MenuDrawing", [this] { Click("MenuHome/bDraw"); }},
        {"feedback window", "QvCanvas/feedBackWin", [this] { FindUi("QvCanvas/feedBackWin")->SetActive(true); }},
        {"let-go question over the collection", "FreeCaptiveTips",
         [this] {
             Click("MonsterInventory/btnExpand");
             FindUi("FreeCaptiveTips")->GetComponent<FreeCaptiveTips>()->Show(0, 3, {});
         }},
        {"monster menu", "MenuMonster", [this] { OpenMonsterMenu(); }},
        {"favor prompt", "MenuMonsterFavor",
         [this] { game->menuMonsterFavor->Display(parts.captureManager->GetAllCaptures().front(), {}); }},
    };
    for (const Panel& row : panels) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(game->state(), GameStates::Home);
        ASSERT_TRUE(sdk->Ads().IsRectVisible(SDKManager::MiniVideoPlacement));
        row.open();
        Frames(1);
        ASSERT_TRUE(IsShown(row.path));
        EXPECT_FALSE(sdk->Ads().IsRectVisible(SDKManager::MiniVideoPlacement)) << "over the panel";

        // Panels under the top one close one back at a time.
        while (IsShown("MenuAllCaptures") && std::string_view(row.path) != "MenuAllCaptures" && IsShown(row.path)) {
            PressBack();
            EXPECT_FALSE(IsShown(row.path));
            EXPECT_TRUE(IsShown("MenuAllCaptures")) << "the panel under it stays";
            EXPECT_FALSE(sdk->Ads().IsRectVisible(SDKManager::MiniVideoPlacement));
        }
        PressBack();
        EXPECT_FALSE(IsShown(row.path));
        EXPECT_FALSE(IsShown("MenuAllCaptures"));
        EXPECT_FALSE(PopupExitGame::IsActive);
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_TRUE(sdk->Ads().IsRectVisible(SDKManager::MiniVideoPlacement)) << "back once the panel closed";

        PressBack();
        EXPECT_TRUE(PopupExitGame::IsActive) << "with no panel left, the screen's own back rule";
        FinishOverlays();
        Click("PopupExitGame/btnCancel");
    }
}

// The screens of the store and the home land stand-ins are panels too: back leads home, as their
// close button does.
TEST_F(ChannelOverMenusTest, BackOnTheStoreScreenGoesHome)
{
    Click("MenuHome/bShop");
    ASSERT_EQ(game->state(), GameStates::Shop);
    PressBack();
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_FALSE(PopupExitGame::IsActive);
}

// The channel's page over a panel takes the key first; the exit popup over a panel keeps it.
TEST_F(ChannelOverMenusTest, BackGoesToWhatIsOnTopOfAPanel)
{
    Click("MenuHome/bSetting");
    Click("SettingPanel/bPrivacy");
    ASSERT_TRUE(sdk->IsPageOpen(platform::ChannelPage::Privacy));
    PressBack();
    EXPECT_FALSE(sdk->IsPageOpen(platform::ChannelPage::Privacy));
    EXPECT_TRUE(IsShown("SettingPanel"));

    popup->Show();
    FinishOverlays();
    PressBack();
    EXPECT_TRUE(PopupExitGame::IsActive);
    EXPECT_TRUE(IsShown("SettingPanel")) << "nothing under the popup closes";
    Click("PopupExitGame/btnCancel");
    PressBack();
    EXPECT_FALSE(IsShown("SettingPanel"));
}

namespace {

struct DialogSequence {
    const char* name;
    std::vector<std::function<void()>> steps;
};

}  // namespace

// However the player mixes the pausing dialogs, a full-screen video and the back key, once nothing is
// open any more the game runs again.
TEST_F(ChannelOverMenusTest, NoSequenceOfDialogsLeavesTheGamePausedWithNothingOpen)
{
    std::vector<bool> answers;
    auto failDialog = [this, &answers] {
        game->menuFailCapture->Show(parts.captureManager->GetAllCaptures().front()->Id, "火花",
                                    [&answers](bool sure) { answers.push_back(sure); });
        Frames(1);
        FinishOverlays();
    };
    auto video = [this] { Click("MenuFailCapture/Card/bReward"); };
    auto back = [this] { PressBack(); };
    auto cancelPopup = [this] {
        FinishOverlays();  // the popup's interstitial
        Click("PopupExitGame/btnCancel");
    };
    auto decline = [this] { Click("MenuFailCapture/Card/bYes"); };
    auto watchToTheEnd = [this] { FinishOverlays(); };
    auto closeAndBackInOneFrame = [this] {
        // The video's close button and the back key reach the game in the same frame.
        Ui().UpdateLayout();
        const engine::Vector2 at = engine::RectTransform::Of(*FindUi("RewardedVideo/bClose"))->GetScreenRect().Center();
        engine::Input& input = *engine.GetContext().Get<engine::Input>();
        input.PushPointerDown(engine::MouseFingerId, at);
        input.PushPointerUp(engine::MouseFingerId, at);
        input.PushKeyDown(engine::Key::Back);
        Frames(1);
        input.PushKeyUp(engine::Key::Back);
        Frames(2);
    };
    auto expectPopup = [](bool open) { return [open] { EXPECT_EQ(PopupExitGame::IsActive, open); }; };
    // The video is gone, closed before its end: the dialog still asks, the game still waits.
    auto expectDialogWaits = [this] {
        Frames(1);
        EXPECT_FALSE(sdk->IsOverlayOpen());
        EXPECT_TRUE(IsShown("MenuFailCapture"));
        EXPECT_EQ(TimeScale(), 0.0f);
    };
    auto confirmBack = [this] {
        game->menuConfirmBack->Display(std::function<void()>{});
        Frames(1);
        FinishOverlays();
    };
    auto answerConfirmBack = [this] { Click("MenuConfirmBack/Card/btnCancel"); };

    const DialogSequence sequences[] = {
        // The freeze of old: back during the forced-capture video.
        {"back during the video", {failDialog, video, back, expectPopup(false), expectDialogWaits, decline}},
        {"back during the video, then back on the dialog",
         {failDialog, video, back, expectDialogWaits, back, expectPopup(true), cancelPopup, expectDialogWaits, decline}},
        {"the popup over the dialog, then the video", {failDialog, back, expectPopup(true), cancelPopup, video, watchToTheEnd}},
        {"close and back in one frame", {failDialog, video, closeAndBackInOneFrame, expectPopup(false), expectDialogWaits, decline}},
        {"the popup over the back confirmation", {confirmBack, back, expectPopup(true), cancelPopup, answerConfirmBack}},
    };
    for (const DialogSequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        game->SetState(GameStates::Playing);
        Frames(1);
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "after step " << i + 1);
            sequence.steps[i]();
        }
        FinishOverlays();  // the interstitial of a declined capture
        EXPECT_FALSE(IsShown("MenuFailCapture"));
        EXPECT_FALSE(IsShown("MenuConfirmBack"));
        EXPECT_FALSE(PopupExitGame::IsActive);
        EXPECT_FALSE(sdk->IsOverlayOpen());
        EXPECT_EQ(TimeScale(), 1.0f);
        const double before = engine.GetTime().GetTime();
        Frames(1);
        EXPECT_GT(engine.GetTime().GetTime(), before) << "the game moves";
        game->SetState(GameStates::Home);
        Frames(1);
    }
}
