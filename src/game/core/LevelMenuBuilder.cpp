/*
 * Assembles the menus of a level as trees of UI objects under the canvas. A builder starts from an
 * inactive root, adds the menu component, places the parts and stores what the menu must reach in
 * the component's fields, so the menu is complete before it is activated. Shared helpers keep the
 * menus alike: dialogs use a backdrop with a card, results a ribbon with a row of buttons, and
 * both leave a frame for the native ad. Parts are placed by fixed numbers in reference units, so
 * resizing one can make it collide with another.
 */
#include "game/core/LevelMenuBuilder.h"


#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CheatPanel.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuConfirmBack.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuLose.h"
#include "game/core/MenuLoseSafari.h"
#include "game/core/MenuRevenge.h"
#include "game/core/MenuWin.h"
#include "game/core/MenuWidgets.h"
#include "game/core/TimeBar.h"
#include "game/monsters/PopOnEnable.h"

using engine::Color;
using engine::Vector2;
using W = MenuWidgets;

namespace {

// Dialog cards centre this far above the middle of the screen: clear of the native ad below.
constexpr float CardLift = 430;
// The frame of the native ad on every menu that shows it, from the bottom of the screen: above the
// banner, below the buttons (it reaches 980 units up).
constexpr float NativeBottom = 420;
// Together with NativeBottom this takes the heights 420 to 980. The result buttons start at 1200,
// and the tallest card (920, centred at 1344 + 430 = 1774) ends at 1314; check both against 980
// before enlarging any of them.
constexpr Vector2 NativeSize{1000, 560};
// Result screens, from the bottom of the screen: the title ribbon, and the buttons above the native
// ad.
constexpr float RibbonY = 2000;
constexpr float ResultButtonY = 1300;
constexpr Vector2 ResultButton{580, 200};

// The root is switched off before the caller adds its component, so the menu does not start while
// its fields are still empty.
engine::GameObject* Root(engine::GameObject& canvas, const char* name)
{
    engine::GameObject* root = W::Fill(canvas, name)->GetGameObject();
    root->SetActive(false);
    return root;
}

// Returns the card and not the root: a dialog's contents hang from the card, while the frame of
// the native ad goes on the root, measured from the bottom of the screen.
engine::GameObject& Card(W& widgets, engine::GameObject& root, const Vector2& size)
{
    widgets.MakeBackdrop(root, 0.55f);
    engine::RectTransform* card = W::Place(root, "Card", {0.5f, 0.5f}, {0, CardLift}, size);
    widgets.MakeCard(*card);
    return *card->GetGameObject();
}

// The menu's frame for the native ad: nothing of the menu draws there.
engine::RectTransform* NativeFrame(engine::GameObject& root)
{
    return W::Place(root, "nativeRect", {0.5f, 0}, {0, NativeBottom}, NativeSize);
}

// A ribbon across the top of a result screen with its title.
engine::Text* Ribbon(W& widgets, engine::GameObject& root, const char* name, std::string_view title, const Color& face)
{
    engine::RectTransform* ribbon = W::Place(root, name, {0.5f, 0}, {0, RibbonY}, {1000, 250});
    auto* image = ribbon->GetGameObject()->AddComponent<engine::Image>();
    MenuArt::PanelStyle style = MenuArt::Button(face);
    style.radius = 70;
    style.lip = 22;
    image->sprite = widgets.GetArt().Panel(ribbon->sizeDelta, style);
    image->raycastTarget = false;
    // The text is a direct child of the ribbon, and BuildMenuLose relies on it: it goes from the
    // returned text up one parent to reach the ribbon.
    engine::RectTransform* text = W::Fill(*ribbon->GetGameObject(), "tTitle");
    // The bottom inset equals the lip set above, 22, which keeps the title on the face of the
    // ribbon. Change both together.
    text->Stretch({0, 22}, {0, 0});
    return W::Write(*text, title, 130, Color::White(), MenuArt::Darker(face, 0.45f));
}

engine::Button* ResultButtonAt(W& widgets, engine::GameObject& parent, const char* name, float x, std::string_view caption,
                               const Color& face)
{
    // ResultButtonY is the centre of the row, but the position is that of the lower edge, so half
    // the height comes off: 1300 - 200 / 2 = 1200.
    engine::RectTransform* rt = W::Place(parent, name, {0.5f, 0}, {x, ResultButtonY - ResultButton.y / 2}, ResultButton);
    return widgets.MakeButton(*rt, caption, face, 72);
}

}  // namespace

MenuGame* LevelMenuBuilder::BuildMenuGame(engine::GameObject& canvas, MenuWidgets& widgets)
{
    engine::GameObject* root = Root(canvas, "MenuGame");
    auto* menu = root->AddComponent<MenuGame>();
    menu->bBack = widgets.MakeButton(*W::Place(*root, "bBack", {0, 1}, {40, -110}, {230, 130}), "返回", W::Blue, 58);

    // The countdown of timed maps, under the level label.
    engine::RectTransform* bar = W::Place(*root, "timeBanner", {0.5f, 1}, {0, -380}, {940, 92});
    auto* frame = bar->GetGameObject()->AddComponent<engine::Image>();
    MenuArt::PanelStyle frameStyle;
    frameStyle.top = frameStyle.bottom = {0.12f, 0.1f, 0.18f, 0.8f};
    frameStyle.edge = {1, 1, 1, 0.9f};
    frameStyle.radius = 46;
    frameStyle.rim = 6;
    frame->sprite = widgets.GetArt().Panel(bar->sizeDelta, frameStyle);
    frame->raycastTarget = false;
    engine::RectTransform* fill = W::Fill(*bar->GetGameObject(), "fillBar");
    fill->Stretch({12, 12}, {12, 12});
    auto* fillImage = fill->GetGameObject()->AddComponent<engine::Image>();
    MenuArt::PanelStyle fillStyle = MenuArt::Button(W::Green);
    fillStyle.radius = 34;
    fillStyle.lip = 6;
    fillStyle.rim = 0;
    // The fill is stretched to its parent, so the size of its picture is worked out by hand: 940 -
    // 2 * 12 = 916 wide and 92 - 2 * 12 = 68 high. A change to the bar or to the inset must be
    // repeated here.
    fillImage->sprite = widgets.GetArt().Panel({916, 68}, fillStyle);
    // A horizontal fill shortens the bar by drawing part of the picture; resizing the object would
    // squash its round ends.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage->raycastTarget = false;
    W::Write(*W::Fill(*bar->GetGameObject(), "tTime"), "狩猎倒计时", 44, Color::White(), {0, 0, 0, 0.8f});
    // The bar is switched off on its own account as well as through the root, so activating the
    // menu leaves it hidden until the bar itself is activated.
    bar->GetGameObject()->SetActive(false);
    auto* timeBar = bar->GetGameObject()->AddComponent<TimeBar>();
    timeBar->fillBar = fillImage;
    menu->timeBanner = timeBar;

    // The stadium's trainer banner, anchored at the left edge: it slides in from there when shown.
    engine::RectTransform* banner =
        W::Place(*root, "trainerBanner", {0, 1}, {PopOnEnable::ParkedX, -380}, {820, 120});
    auto* bannerImage = banner->GetGameObject()->AddComponent<engine::Image>();
    bannerImage->sprite = widgets.GetArt().Panel(banner->sizeDelta, MenuArt::Button(W::Red));
    bannerImage->raycastTarget = false;
    W::Write(*W::Fill(*banner->GetGameObject(), "tTrainer"), "训练师对战", 60, Color::White(), {0.4f, 0.05f, 0.05f, 1});
    banner->GetGameObject()->AddComponent<PopOnEnable>();
    banner->GetGameObject()->SetActive(false);
    menu->trainerBanner = banner->GetGameObject();

    // The debug row of the cheat packages, down the right edge.
    engine::RectTransform* cheats = W::Place(*root, "CheatPanel", {1, 1}, {-30, -120}, {230, 420});
    auto* panel = cheats->GetGameObject()->AddComponent<CheatPanel>();
    struct Cheat {
        // Points at the panel's own field, so that the loop can create each button and store it in
        // the same step.
        engine::Ref<engine::Button>* field;
        const char* name;
        const char* caption;
    };
    // The offset from the top of the panel: 0, -140, -280, a step of 110 for the button and 30 for
    // the gap. The last button ends 390 down in a panel 420 high, so a fourth needs a taller
    // panel.
    float y = 0;
    for (const Cheat& cheat : {Cheat{&panel->bWin, "bWin", "过关"}, Cheat{&panel->bLose, "bLose", "失败"},
                               Cheat{&panel->bFailCapture, "bFailCapture", "捕捉失败"}}) {
        engine::RectTransform* rt = W::Place(*cheats->GetGameObject(), cheat.name, {0.5f, 1}, {0, y}, {230, 110});
        *cheat.field = widgets.MakeButton(*rt, cheat.caption, W::Purple, 40);
        y -= 140;
    }
    return menu;
}

MenuConfirmBack* LevelMenuBuilder::BuildMenuConfirmBack(engine::GameObject& canvas, MenuWidgets& widgets)
{
    engine::GameObject* root = Root(canvas, "MenuConfirmBack");
    auto* menu = root->AddComponent<MenuConfirmBack>();
    engine::GameObject& card = Card(widgets, *root, {1040, 820});
    W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -70}, {900, 130}), "返回主页", 84, W::Ink);
    W::Write(*W::Place(card, "tTips", {0.5f, 0.5f}, {0, 60}, {900, 200}), "确定要放弃本关，返回主页吗？", 54,
             {0.45f, 0.35f, 0.25f, 1});
    // Centres at -235 and 235 with a width of 420 cover -445 to -25 and 25 to 445: a gap of 50
    // between the buttons and 75 to each side of the card.
    menu->btnConfirm = widgets.MakeButton(*W::Place(card, "btnConfirm", {0.5f, 0}, {-235, 90}, {420, 180}), "返回主页", W::Orange, 62);
    menu->btnCancel = widgets.MakeButton(*W::Place(card, "btnCancel", {0.5f, 0}, {235, 90}, {420, 180}), "继续游戏", W::Green, 62);
    menu->btnClose = widgets.MakeCloseCross(card, "btnClose");
    menu->nativeRect = NativeFrame(*root);
    return menu;
}

MenuFailCapture* LevelMenuBuilder::BuildMenuFailCapture(engine::GameObject& canvas, MenuWidgets& widgets)
{
    engine::GameObject* root = Root(canvas, "MenuFailCapture");
    auto* menu = root->AddComponent<MenuFailCapture>();
    engine::GameObject& card = Card(widgets, *root, {1080, 920});
    W::Write(*W::Place(card, "tCaption", {0.5f, 1}, {0, -50}, {900, 100}), "捕捉失败", 64, W::Red);
    // Created empty and kept in a field so that its text can be set later; the caption and the
    // tips are fixed here and need no field.
    menu->tTitle = W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -170}, {980, 140}), "", 68, W::Ink);
    W::Write(*W::Place(card, "tTips", {0.5f, 0.5f}, {0, 40}, {940, 120}), "放弃将消耗精灵舱1点耐久", 46, {0.5f, 0.4f, 0.3f, 1});
    engine::RectTransform* reward = W::Place(card, "bReward", {0.5f, 0}, {-240, 100}, {470, 190});
    menu->bReward = widgets.MakeVideoButton(*reward, "强制捕捉", W::Orange, 64);
    menu->bYes = widgets.MakeButton(*W::Place(card, "bYes", {0.5f, 0}, {250, 100}, {400, 190}), "放它走", W::Grey, 64);
    menu->bCancel = widgets.MakeCloseCross(card, "bCancel");
    menu->nativeRect = NativeFrame(*root);
    return menu;
}

MenuWin* LevelMenuBuilder::BuildMenuWin(engine::GameObject& canvas, MenuWidgets& widgets)
{
    engine::GameObject* root = Root(canvas, "MenuWin");
    auto* menu = root->AddComponent<MenuWin>();
    widgets.MakeBackdrop(*root, 0.5f);
    Ribbon(widgets, *root, "Ribbon", "挑战成功", W::Orange);
    engine::RectTransform* stars = W::Place(*root, "Stars", {0.5f, 0}, {0, 1650}, {900, 300});
    widgets.MakeStar(*stars->GetGameObject(), "Star0", {-290, -20}, 220);
    widgets.MakeStar(*stars->GetGameObject(), "Star1", {0, 30}, 280);
    widgets.MakeStar(*stars->GetGameObject(), "Star2", {290, -20}, 220);
    W::Write(*W::Place(*root, "tTips", {0.5f, 0}, {0, 1480}, {1000, 100}), "精灵们表现得很棒！", 58, Color::White(),
             {0.1f, 0.05f, 0.2f, 0.9f});
    menu->bNext = ResultButtonAt(widgets, *root, "bNext", 0, "继续", W::Green);
    menu->nativeRect = NativeFrame(*root);
    return menu;
}

MenuLose* LevelMenuBuilder::BuildMenuLose(engine::GameObject& canvas, MenuWidgets& widgets)
{
    engine::GameObject* root = Root(canvas, "MenuLose");
    auto* menu = root->AddComponent<MenuLose>();
    widgets.MakeBackdrop(*root, 0.6f);
    engine::Text* normal = Ribbon(widgets, *root, "tNormal", "挑战失败", W::Red);
    // The menu's field refers to the whole ribbon, so switching it takes the picture and the title
    // along. Both ribbons lie in the same place, so only one of them should be active; the normal
    // one is on by default.
    menu->tNormal = normal->GetGameObject()->GetParent();
    engine::Text* safari = Ribbon(widgets, *root, "tSafari", "狩猎结束", W::Teal);
    menu->tSafari = safari->GetGameObject()->GetParent();
    menu->tSafari->SetActive(false);
    W::Write(*W::Place(*root, "tTips", {0.5f, 0}, {0, 1640}, {1000, 100}), "不要灰心，再试一次吧！", 58, Color::White(),
             {0.1f, 0.05f, 0.2f, 0.9f});
    // Covers -290 to 290 at the same height as the button pairs of the two submenus below, so it
    // overlaps them. Only one of the three sets can be shown at a time.
    menu->bRetry = ResultButtonAt(widgets, *root, "bRetry", 0, "重新挑战", W::Orange);
    menu->nativeRect = NativeFrame(*root);

    // A submenu is switched off before its component is added. It stays off when MenuLose is
    // activated and needs its own activation to start.
    engine::GameObject* revengeRoot = W::Fill(*root, "MenuRevenge")->GetGameObject();
    revengeRoot->SetActive(false);
    auto* revenge = revengeRoot->AddComponent<MenuRevenge>();
    revenge->bRevenge = ResultButtonAt(widgets, *revengeRoot, "bRevenge", -300, "再次挑战", W::Orange);
    // Repeats the placement of ResultButtonAt, which makes plain buttons only. At -300 and 300
    // with a width of 580 the pair leaves a gap of 20.
    engine::RectTransform* skip =
        W::Place(*revengeRoot, "bNext", {0.5f, 0}, {300, ResultButtonY - ResultButton.y / 2}, ResultButton);
    revenge->bNext = widgets.MakeVideoButton(*skip, "跳过本关", W::Green, 66);
    menu->menuRevenge = revenge;

    engine::GameObject* safariRoot = W::Fill(*root, "MenuLoseSafari")->GetGameObject();
    safariRoot->SetActive(false);
    auto* loseSafari = safariRoot->AddComponent<MenuLoseSafari>();
    engine::RectTransform* again =
        W::Place(*safariRoot, "bAgain", {0.5f, 0}, {-300, ResultButtonY - ResultButton.y / 2}, ResultButton);
    loseSafari->bAgain = widgets.MakeVideoButton(*again, "继续狩猎", W::Orange, 66);
    loseSafari->bNext = ResultButtonAt(widgets, *safariRoot, "bNext", 300, "返回主页", W::Blue);
    menu->menuLoseSafari = loseSafari;
    return menu;
}
