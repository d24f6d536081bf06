/*
 * Assembles the prize machine's menu as a tree of game objects and hands each control to the
 * Gashapon field that drives it. Build starts with an inactive root, adds the main card with its
 * texts and buttons, then the rules and the prize popup as siblings of that card. Texts that
 * depend on saved state or on the prize start empty and are filled by Gashapon at run time. The
 * last step ties the back key of the menu and of both popups to the same handlers as their
 * buttons.
 */
#include "game/rewards/GashaponBuilder.h"

#include "engine/anim2d/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/StackedPanel.h"
#include "game/rewards/Gashapon.h"

using engine::Color;
using engine::Vector2;
using W = MenuWidgets;

namespace {

// With the pivot at its middle the card reaches from 1320 - 980 = 340 to 1320 + 980 = 2300 in the
// 2688-high layout, and its width leaves 64 on either side of the 1248.
constexpr Vector2 CardSize{1120, 1960};
constexpr float CardCentre = 1320;  // from the bottom of the screen: the card's top clears the level label
constexpr Color Violet{0.42f, 0.26f, 0.72f, 1};

// A popup over the menu: its own dim backdrop and card, inactive.
engine::GameObject& Popup(W& widgets, engine::GameObject& root, const char* name, const Vector2& size,
                          const char* title)
{
    engine::GameObject* popup = W::Fill(root, name)->GetGameObject();
    widgets.MakeBackdrop(*popup, 0.55f);
    engine::RectTransform* card = W::Place(*popup, "Card", {0.5f, 0}, {0, CardCentre}, size);
    // CardCentre is the height of the card's middle, so the pivot has to be the middle too. Cards
    // of different heights then share one centre: a 1000-high card spans 820 to 1820.
    card->pivot = {0.5f, 0.5f};
    widgets.MakeCard(*card);
    W::Write(*W::Place(*card->GetGameObject(), "tTitle", {0.5f, 1}, {0, -50}, {size.x - 100, 110}), title, 76, W::Ink);
    popup->SetActive(false);
    // Callers place their content on the card, so that is what they get. The popup around it, the
    // object to switch on and off, is the card's parent.
    return *card->GetGameObject();
}

void BuildMachine(engine::GameObject& card, engine::Resources* resources, Gashapon& menu)
{
    engine::RectTransform* holder = W::Place(card, "Machine", {0.5f, 1}, {0, -210}, {900, 1140});
    // Null resources are a valid case and pass in silence, while a missing skeleton is logged.
    // Either way the holder stays empty and skeletonGraphic unset, and the rest of the menu is
    // still built.
    const engine::GameObject* machine = resources ? resources->Load(GashaponBuilder::MachinePath) : nullptr;
    if (!machine) {
        if (resources) engine::log::Error("Gashapon: no machine at {}; draws show no animation", GashaponBuilder::MachinePath);
        return;
    }
    // The loaded object serves as the pattern and a copy goes into the holder. Stretching the copy
    // lets the holder alone decide the machine's size.
    engine::GameObject* copy = card.GetScene()->Instantiate(*machine, holder->GetGameObject());
    if (engine::RectTransform* rect = engine::RectTransform::Of(*copy)) rect->Stretch();
    menu.skeletonGraphic = copy->GetComponent<engine::SkeletonGraphic>();
}

void BuildTips(W& widgets, engine::GameObject& root, Gashapon& menu)
{
    engine::GameObject& card = Popup(widgets, root, "objTips", {1000, 1000}, "扭蛋规则");
    menu.objTips = card.GetParent();
    // The text box ends 750 below the top of the 1000-high card and the button begins at 1000 - 70
    // - 160 = 770, so a longer text needs a taller card.
    engine::Text* rules = W::Write(*W::Place(card, "tRules", {0.5f, 1}, {0, -190}, {860, 560}),
                                   "每天可以免费扭蛋若干次，每次免费扭蛋后需要等待一段时间才能再次免费扭蛋。\n"
                                   "观看视频可以随时扭蛋，次数不限。\n"
                                   "扭蛋可能获得美味树叶、精灵莓果、森林泉水、精灵舱，还有机会获得稀有精灵！",
                                   46, W::Ink, Color::Clear(), engine::TextAnchor::UpperLeft);
    rules->lineSpacing = 1.25f;
    menu.btnCloseTips = widgets.MakeButton(*W::Place(card, "btnCloseTips", {0.5f, 0}, {0, 70}, {460, 160}), "知道了", W::Blue, 64);
}

void BuildReward(W& widgets, engine::GameObject& root, Gashapon& menu)
{
    engine::GameObject& card = Popup(widgets, root, "objReward", {1000, 1100}, "恭喜获得");
    menu.objReward = card.GetParent();
    // A soft light behind the prize.
    engine::RectTransform* glow = W::Place(card, "iGlow", {0.5f, 1}, {0, -170}, {450, 450});
    auto* light = glow->GetGameObject()->AddComponent<engine::Image>();
    light->sprite = widgets.GetArt().Disc(450, {1, 0.93f, 0.62f, 1}, {1, 0.8f, 0.3f, 1}, 10);
    light->raycastTarget = false;
    // The light is 450 high and starts 170 below the top, so its middle lies at 170 + 225 = 395.
    // The picture is pivoted at its middle and placed at that same 395, which keeps it centred on
    // the light whatever size ShowPrize gives it.
    engine::RectTransform* picture = W::Place(card, "imgReward", {0.5f, 1}, {0, -395}, {400, 400});
    picture->pivot = {0.5f, 0.5f};
    menu.imgReward = picture->GetGameObject()->AddComponent<engine::Image>();
    menu.imgReward->preserveAspect = true;
    menu.imgReward->raycastTarget = false;
    // Name and amount are written for each prize. From the card's bottom the button takes 70 to
    // 240, the amount 265 to 365 and the name 370 to 460.
    menu.txtRewardName = W::Write(*W::Place(card, "txtRewardName", {0.5f, 0}, {0, 370}, {900, 90}), "", 60, W::Ink);
    menu.txtReward = W::Write(*W::Place(card, "txtReward", {0.5f, 0}, {0, 265}, {600, 100}), "", 80, W::Orange,
                              MenuArt::Darker(W::Orange, 0.5f));
    menu.btnConfirmReward =
        widgets.MakeButton(*W::Place(card, "btnConfirmReward", {0.5f, 0}, {0, 70}, {460, 170}), "确定", W::Green, 66);
}

}  // namespace

Gashapon* GashaponBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets, engine::Resources* resources,
                                 const std::optional<ContentTables::GashaponSettings>& settings)
{
    engine::GameObject* root = W::Fill(canvas, "Gashapon")->GetGameObject();
    // The root is made inactive before the component is added, because Awake wires the buttons and
    // must find the fields filled; it then runs at the first display.
    root->SetActive(false);
    auto* menu = root->AddComponent<Gashapon>();
    // Without settings the table stays empty, so Reward returns false, and the free allowance
    // stays at 0 draws.
    if (settings) {
        menu->gashaponReward = settings->gashaponReward;
        menu->gashaponTimes = settings->gashaponTimes;
    }
    widgets.MakeBackdrop(*root, 0.6f);

    engine::RectTransform* cardRect = W::Place(*root, "Card", {0.5f, 0}, {0, CardCentre}, CardSize);
    cardRect->pivot = {0.5f, 0.5f};
    auto* face = cardRect->GetGameObject()->AddComponent<engine::Image>();
    MenuArt::PanelStyle style = MenuArt::Card();
    style.top = {0.99f, 0.93f, 1, 1};
    style.bottom = {0.86f, 0.8f, 0.98f, 1};
    style.edge = MenuArt::Darker(Violet, 0.6f);
    face->sprite = widgets.GetArt().Panel(CardSize, style);
    engine::GameObject& card = *cardRect->GetGameObject();
    // The group sits on the card and not on the root, so locking it during a draw does not reach
    // the two popups, which are the card's siblings.
    menu->canvasGroup = card.AddComponent<engine::CanvasGroup>();

    W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -50}, {700, 120}), "扭蛋机", 90, Violet, Color::White());
    engine::RectTransform* tips = W::Place(card, "btnTips", {0, 1}, {-22, 22}, {110, 110});
    // This pivot and the offset of 22 put the button's middle exactly on the card's corner: 0.3 of
    // 110 is 33, so it runs from -22 - 33 = -55 to +55 across, and likewise up and down.
    tips->pivot = {0.3f, 0.7f};
    menu->btnTips = widgets.MakeButton(*tips, "?", W::Blue, 60);
    menu->btnClose = widgets.MakeCloseCross(card, "btnClose");

    BuildMachine(card, resources, *menu);

    menu->txtLeftRewardTimes =
        W::Write(*W::Place(card, "txtLeftRewardTimes", {0.5f, 0}, {0, 480}, {900, 80}), "", 54, W::Ink);
    // The two buttons are 470 wide and centred at -255 and 255, which leaves a gap of 40 between
    // them. The clock hangs below the free button, at the same x.
    menu->btnFree = widgets.MakeButton(*W::Place(card, "btnFree", {0.5f, 0}, {-255, 250}, {470, 190}), "免费扭蛋", W::Green, 66);
    menu->txtCountDownTimes =
        W::Write(*W::Place(card, "txtCountDownTimes", {0.5f, 0}, {-255, 140}, {470, 80}), "", 56, W::Red);
    menu->txtCountDownTimes->GetGameObject()->SetActive(false);
    menu->btnVideo =
        widgets.MakeVideoButton(*W::Place(card, "btnVideo", {0.5f, 0}, {255, 250}, {470, 190}), "再扭一次", W::Orange, 62);

    BuildTips(widgets, *root, *menu);
    BuildReward(widgets, *root, *menu);

    // The back key: the popup and the rules close first (as their buttons do), the menu last.
    engine::Ref<Gashapon> self = menu;
    // Locking the card stops touches but not a direct call, so the back key has to ask IsDrawing
    // itself.
    StackedPanel::Attach(*root, [self] {
        if (self && !self->IsDrawing()) self->OnClilck(self->btnClose.Get());
    });
    // Going back from the prize counts as confirming it, so whatever follows a confirmation, such
    // as the interstitial after a free draw, still happens.
    StackedPanel::Attach(*menu->objReward, [self] {
        if (self) self->OnClilck(self->btnConfirmReward.Get());
    });
    StackedPanel::Attach(*menu->objTips, [self] {
        if (self) self->OnClilck(self->btnCloseTips.Get());
    });
    return menu;
}
