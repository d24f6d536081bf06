/*
 * Assembles the whole sign-in panel in code and hands each widget to the controller's fields as it
 * is made. The root is switched off first, so the panel is put together hidden. One day item is
 * built as a template under an inactive holder, for the controller to copy per table row. The
 * controller is set as the singleton's target last, because its Init reads the table text, the
 * item node and the template filled in before.
 */
#include "game/rewards/SignInPanelBuilder.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/StackedPanel.h"
#include "game/rewards/SignInController.h"
#include "game/rewards/SignInItem.h"

using engine::Color;
using engine::Vector2;
using W = MenuWidgets;

namespace {

// The card stays clear of the native ad's frame below it and of the level label above it.
constexpr Vector2 CardSize{1140, 1300};
// Measured from the bottom of the panel: the native frame covers 420 to 980 and the card 1000 to
// 2300, which leaves 20 units between them. Changing one of these numbers means checking the
// others.
constexpr float CardBottom = 1000;
constexpr Vector2 ItemSize{240, 330};
constexpr float NativeBottom = 420;
constexpr Vector2 NativeSize{1000, 560};

engine::Image* Picture(engine::RectTransform& rt, const std::shared_ptr<engine::Sprite>& sprite, const Color& color)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // These pictures are decoration and must not catch touches meant for the controls.
    image->raycastTarget = false;
    return image;
}

// Siblings are drawn in the order they are created, so the order of the blocks matters: highlight,
// face, caption and rewards, then the claimed cover over all of them. The component's references
// point at the template's own children and are remapped in SignInItem::RemapRefs.
engine::GameObject* BuildItemTemplate(W& widgets, engine::GameObject& holder)
{
    engine::RectTransform* rt = W::Place(holder, "SignInItem", {0.5f, 0.5f}, {0, 0}, ItemSize);
    engine::GameObject& item = *rt->GetGameObject();
    auto* component = item.AddComponent<SignInItem>();

    // The current day's gold frame sits behind the face and shows around it.
    engine::RectTransform* select = W::Fill(item, "_objSelect");
    // Negative insets push the frame 14 units out on each side, giving 268 x 358, the same size as
    // the art drawn for it below (ItemSize plus 28).
    select->Stretch({-14, -14}, {-14, -14});
    MenuArt::PanelStyle glow;
    glow.top = glow.bottom = {1, 0.82f, 0.2f, 1};
    glow.edge = {1, 0.95f, 0.6f, 1};
    glow.radius = 48;
    glow.rim = 6;
    Picture(*select, widgets.GetArt().Panel(ItemSize + Vector2{28, 28}, glow), Color::White());
    component->_objSelect = select->GetGameObject();

    MenuArt::PanelStyle face = MenuArt::Card();
    face.top = {1, 0.98f, 0.92f, 1};
    face.bottom = {0.98f, 0.9f, 0.76f, 1};
    face.radius = 36;
    Picture(*W::Fill(item, "iFace"), widgets.GetArt().Panel(ItemSize, face), Color::White());

    component->tDay = W::Write(*W::Place(item, "tDay", {0.5f, 1}, {0, -14}, {220, 64}), "", 44, W::Ink);
    for (int i = 0; i < SignInItem::MaxRewardsShown; ++i) {
        // Half of SignInItem::RewardSpacing to either side. ShowRewards sets x again from the
        // number of rewards, so a lone one moves to 0; the height given here stays.
        const float x = i == 0 ? -56 : 56;
        engine::RectTransform* icon = W::Place(item, fmt::format("iReward{}", i), {0.5f, 0.5f}, {x, 10}, {100, 100});
        auto* picture = Picture(*icon, nullptr, Color::White());
        // Item icons and monster sprites share this square, so each keeps its own proportions
        // inside it.
        picture->preserveAspect = true;
        component->iRewards.emplace_back(picture);
        engine::Text* amount =
            W::Write(*W::Place(*icon->GetGameObject(), "tReward", {0.5f, 0}, {0, -62}, {116, 56}), "", 36, W::Ink);
        // A gift monster's name is longer than an amount.
        amount->resizeTextForBestFit = true;
        // The text shrinks from 36 down to 22 at the least to fit its box.
        amount->resizeTextMinSize = 22;
        amount->resizeTextMaxSize = 36;
        // Added in step with iRewards, as ShowRewards uses one index for a picture and its amount.
        component->tRewards.emplace_back(amount);
    }

    // Claimed: the face dimmed under a green stamp.
    engine::GameObject* sign = W::Fill(item, "_objSign")->GetGameObject();
    MenuArt::PanelStyle dim;
    // The alpha of 0.45 lets the rewards show through; the radius matches the face, so the corners
    // line up.
    dim.top = dim.bottom = {0.15f, 0.12f, 0.1f, 0.45f};
    dim.radius = 36;
    dim.gloss = false;
    Picture(*engine::RectTransform::Of(*sign), widgets.GetArt().Panel(ItemSize, dim), Color::White());
    engine::RectTransform* stamp = W::Place(*sign, "iStamp", {0.5f, 0.5f}, {0, 0}, {150, 150});
    Picture(*stamp, widgets.GetArt().Disc(150, {0.25f, 0.72f, 0.33f, 1}, Color::White(), 8), Color::White());
    W::Write(*W::Fill(*stamp->GetGameObject(), "tStamp"), "已领取", 40, Color::White(), {0.1f, 0.35f, 0.12f, 1});
    component->_objSign = sign;
    return &item;
}

}  // namespace

// The table text and its name are moved into the controller. Without settings the table counts as
// not repeating.
SignInController* SignInPanelBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets, std::string tableText,
                                            std::string tableName, const std::optional<ContentTables::SignInSettings>& settings)
{
    engine::GameObject* root = W::Fill(canvas, "SignInPanel")->GetGameObject();
    root->SetActive(false);
    auto* controller = root->AddComponent<SignInController>();
    controller->_dataAsset = std::move(tableText);
    controller->_tableName = std::move(tableName);
    controller->canRepeat = settings && settings->canRepeat;
    widgets.MakeBackdrop(*root, 0.6f);

    engine::RectTransform* cardRect = W::Place(*root, "Card", {0.5f, 0}, {0, CardBottom}, CardSize);
    widgets.MakeCard(*cardRect);
    engine::GameObject& card = *cardRect->GetGameObject();
    W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -50}, {800, 120}), "每日签到", 88, W::Red, Color::White());
    W::Write(*W::Place(card, "tTips", {0.5f, 1}, {0, -170}, {1000, 64}), "每天登录领取奖励，看视频奖励翻倍", 42,
             {0.55f, 0.42f, 0.3f, 1});
    controller->_btnClose = widgets.MakeCloseCross(card, "_btnClose");

    engine::RectTransform* items = W::Place(card, "tItems", {0.5f, 1}, {0, -250}, {1060, 720});
    auto* grid = items->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    // Four columns take 4 * 240 + 3 * 26 = 1038 of the 1060 units, and two rows take 2 * 330 + 50
    // = 710 of the 720. A third row would need 1090 and run into the buttons, so a table of more
    // than eight days needs another layout.
    grid->cellSize = ItemSize;
    grid->spacing = {26, 50};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    controller->_itemNode = items->GetGameObject();

    // At 260 either side of the middle and 470 wide, the two buttons leave a gap of 50 between
    // them.
    controller->_btnClick = widgets.MakeButton(*W::Place(card, "_btnClick", {0.5f, 0}, {-260, 70}, {470, 190}), "领取",
                                               W::Green, 70);
    controller->_btnMultiClick =
        widgets.MakeVideoButton(*W::Place(card, "_btnMultiClick", {0.5f, 0}, {260, 70}, {470, 190}), "双倍领取", W::Orange, 62);

    controller->nativeRect = W::Place(*root, "nativeRect", {0.5f, 0}, {0, NativeBottom}, NativeSize);

    engine::GameObject* templates = root->CreateChild("Templates");
    // Only the holder is inactive. The template is not switched off itself, so copies placed under
    // _itemNode can show without being activated.
    templates->SetActive(false);
    templates->AddComponent<engine::RectTransform>();
    controller->pfSignInItem = BuildItemTemplate(widgets, *templates);

    // The callback holds a Ref and tests it, so it does nothing once the controller is gone.
    engine::Ref<SignInController> self = controller;
    StackedPanel::Attach(*root, [self] {
        if (self) self->Hide();
    });
    SignInController::SetTarget(controller);
    return controller;
}
