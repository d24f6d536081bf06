#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/capture/FreeCaptiveTips.h"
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

    PopupExitGame* popup = nullptr;
};

namespace {

struct NativeMenu {
    const char* name;
    const char* root;         // the menu's object: its buttons are below it
    const char* frame;        // its frame for the native ad; null: none (the channel's own place)
    std::function<void()> open;
    std::function<void()> close;
};

}  // namespace

// Every menu that shows the native ad has it in its own frame, over none of its buttons; once the
// menu is gone nothing of the ad is left on screen. The exit popup comes first, since the frame it
// leaves behind is the one the other menus must not inheri
TEST_F(ChannelOverMenusTest, NativeAdStandsInEachMenusFrameClearOfItsButtons)
{
    const NativeMenu menus[] = {
        {"exit popup", "PopupExitGame/Window", "PopupExitGame/nativeRect", [this] { popup->Show(); },
         [this] { Click("PopupExitGame/btnCancel"); }},
        {"win", "MenuWin", "MenuWin/nativeRect",
         [this] {
             game->SetState(GameStates::Playing);
             game->SetState(GameStates::Win);
         },
         [this] { Click("MenuWin/bNext"); }},
        {"lose", "MenuLose", "MenuLose/nativeRect",
         [this] {
             game->SetState(GameStates::Playing);
             game->SetState(GameStates::Lose);
         },
         [this] { Click("MenuLose/bRetry"); }},
        {"safari's end", "MenuLose", "MenuLose/nativeRect",
         [this] {
             game->SetState(GameStates::Playing);
             game->SetState(GameStates::SafariLose);
         },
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

        menu.close();
        Frames(2);
        EXPECT_FALSE(NativeShown());
        EXPECT_FALSE(NativeDrawn()) << "left behind";
    }
}

namespace {

struct Panel {
    const char* name;
    const char* element;  // a part of the panel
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
        ASSERT_TRUE(IsShown(panel.element));

        popup->Show();
        Frames(1);
        FinishOverlays();  // the popup's interstitial
        ASSERT_TRUE(PopupExitGame::IsActive);
        EXPECT_GT(CanvasRank("PopupExitGame/Window"), CanvasRank(panel.element));
        Ui().UpdateLayout();
        const engine::GameObject* hit = Ui().Raycast(ScreenRect("PopupExitGame/btnCancel").Center());
        EXPECT_TRUE(hit && hit->IsChildOf(*FindUi("PopupExitGame/btnCancel")) || hit == FindUi("PopupExitGame/btnCancel"))
            << "pressed: " << (hit ? hit->GetPath() : std::string("nothing"));

        QvCanvas::ShowTips("精灵莓果不足！");
        EXPECT_TRUE(IsShown("QvCanvas/objTips"));
        EXPECT_GT(CanvasRank("QvCanvas/objTips"), CanvasRank(panel.element));
        Click("PopupExitGame/btnCancel");
        EXPECT_FALSE(PopupExitGame::IsActive);
        if (IsShown("SettingPanel")) Click("SettingPanel/bClose");
        if (IsShown("MenuAllCaptures")) Click("MenuAllCaptures/btnShrink");
        if (IsShown("MenuDrawing")) Click("MenuDrawing/Card/bClose");
        if (IsShown("MenuFailCapture")) Click("MenuFailCapture/Card/bYes");
    }
}
