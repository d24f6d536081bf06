/*
 * Builds the achievement panel as a tree of UI objects and stores its widgets in the fields of the
 * controller and the row components. Build lays out the root, the backdrop, the card and the
 * column for the rows, then calls BuildRow twice to make one template per row class under an
 * inactive holder. The controller later clones these templates, one clone per achievement, into
 * the column. It becomes the singleton's target only at the end, when its fields are set.
 */
#include "game/rewards/AchievementPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/StackedPanel.h"
#include "game/rewards/AchivementController.h"
#include "game/rewards/MonsterAchiItem.h"

using engine::Color;
using engine::Vector2;
using W = MenuWidgets;

namespace {

constexpr Vector2 CardSize{1160, 1820};
constexpr float CardCentre = 1390;  // from the bottom of the screen: the card's top clears the level label
constexpr Vector2 RowSize{1080, 290};
constexpr Vector2 BarSize{330, 44};

// Adds an image that does not catch clicks, so it cannot block a button beneath it. It keeps the
// sprite's proportions unless the caller turns that off. A null sprite makes an empty slot, as for
// _icon and _imgReward.
engine::Image* Picture(engine::RectTransform& rt, const std::shared_ptr<engine::Sprite>& sprite)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// One row: icon on the left, description and progress in the middle, reward and claims on the
// right. `T` is the row's class.
template <class T>
T* BuildRow(W& widgets, engine::GameObject& holder, const char* name)
{
    engine::RectTransform* rt = W::Place(holder, name, {0.5f, 0.5f}, {0, 0}, RowSize);
    engine::GameObject& row = *rt->GetGameObject();
    // The row's component is added first because the widgets made below are stored in its fields.
    auto* item = row.AddComponent<T>();
    MenuArt::PanelStyle face = MenuArt::Card();
    face.top = {1, 0.98f, 0.93f, 1};
    face.bottom = {0.97f, 0.9f, 0.78f, 1};
    face.radius = 40;
    Picture(*W::Fill(row, "iFace"), widgets.GetArt().Panel(RowSize, face));

    engine::RectTransform* badge = W::Place(row, "iBadge", {0, 0.5f}, {30, 0}, {190, 190});
    Picture(*badge, widgets.GetArt().Disc(190, {0.99f, 0.86f, 0.55f, 1}, {0.8f, 0.55f, 0.2f, 1}, 8));
    item->_icon = Picture(*W::Place(*badge->GetGameObject(), "_icon", {0.5f, 0.5f}, {0, 0}, {140, 140}), nullptr);

    item->_txtDes = W::Write(*W::Place(row, "_txtDes", {0, 1}, {250, -40}, {520, 110}), "", 46, W::Ink, Color::Clear(),
                             engine::TextAnchor::MiddleLeft);
    engine::RectTransform* progress = W::Place(row, "objProgress", {0, 0}, {250, 50}, {BarSize.x, 110});
    engine::RectTransform* bar = W::Place(*progress->GetGameObject(), "iBar", {0, 0}, {0, 0}, BarSize);
    MenuArt::PanelStyle track;
    track.top = track.bottom = {0.55f, 0.45f, 0.35f, 0.35f};
    // Half the height as radius, 22 for a height of 44, gives the bar round ends; the fill uses
    // the same value so that it matches the track.
    track.radius = BarSize.y / 2;
    track.gloss = false;
    Picture(*bar, widgets.GetArt().Panel(BarSize, track))->preserveAspect = false;
    MenuArt::PanelStyle fill = MenuArt::Button(W::Green);
    fill.radius = BarSize.y / 2;
    fill.lip = 0;
    engine::Image* filled = Picture(*W::Fill(*bar->GetGameObject(), "_imgProgress"), widgets.GetArt().Panel(BarSize, fill));
    // The fill has to cover the same rectangle as the track, so neither of them keeps its sprite's
    // proportions.
    filled->preserveAspect = false;
    // A filled image shows a part of its width, so progress can be drawn without resizing the
    // image and squashing its round ends.
    filled->type = engine::Image::Type::Filled;
    filled->fillMethod = engine::Image::FillMethod::Horizontal;
    item->_imgProgress = filled;
    item->_txtProgress =
        W::Write(*W::Place(*progress->GetGameObject(), "_txtProgress", {0, 0}, {0, 52}, {BarSize.x, 56}), "", 38,
                 {0.45f, 0.35f, 0.25f, 1}, Color::Clear(), engine::TextAnchor::MiddleLeft);

    // The bar starts at 250 and is 330 wide, so it ends at 580 and leaves 30 before this box. A
    // wider BarSize needs this offset moved too.
    engine::RectTransform* reward = W::Place(row, "iRewardBox", {0, 0}, {610, 62}, {200, 90});
    item->_imgReward = Picture(*W::Place(*reward->GetGameObject(), "_imgReward", {0, 0.5f}, {0, 0}, {86, 86}), nullptr);
    item->_txtRewardCount = W::Write(*W::Place(*reward->GetGameObject(), "_txtRewardCount", {0, 0.5f}, {96, 0}, {150, 80}),
                                     "", 50, W::Orange, MenuArt::Darker(W::Orange, 0.5f), engine::TextAnchor::MiddleLeft);
    // The two buttons are centred 50 above and 76 below the row's middle. With heights of 110 the
    // upper one ends at -5 and the lower one begins at -21, which leaves a gap of 16.
    item->_btn = widgets.MakeButton(*W::Place(row, "_btn", {1, 0.5f}, {-40, 50}, {250, 110}), "领取", W::Green, 50);
    item->_btnMultiple =
        widgets.MakeVideoButton(*W::Place(row, "_btnMultiple", {1, 0.5f}, {-40, -76}, {250, 110}), "3倍", W::Orange, 50);
    // The video mark is sized for wide buttons: smaller on these.
    if (engine::GameObject* mark = item->_btnMultiple->GetGameObject()->Find("iReward"))
        engine::RectTransform::Of(*mark)->sizeDelta = {72, 72};

    engine::RectTransform* finish = W::Place(row, "_objFinish", {1, 0.5f}, {-50, 0}, {230, 230});
    Picture(*finish, widgets.GetArt().Disc(230, {0.85f, 0.3f, 0.25f, 0.92f}, Color::White(), 10));
    W::Write(*W::Fill(*finish->GetGameObject(), "tFinish"), "已完成", 56, Color::White(), {0.4f, 0.1f, 0.08f, 1});
    // Hidden in the template, so a new clone starts without the finished mark.
    finish->GetGameObject()->SetActive(false);
    item->_objFinish = finish->GetGameObject();
    // The test is made at compile time, so the row class without this assignment need not have an
    // _objProgress field.
    if constexpr (std::is_same_v<T, MonsterAchiItem>) item->_objProgress = progress->GetGameObject();
    return item;
}

}  // namespace

AchivementController* AchievementPanelBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets,
                                                     const std::optional<AchievementDatas>& datas)
{
    engine::GameObject* root = W::Fill(canvas, "AchivementPanel")->GetGameObject();
    // Switched off before anything is added, so the panel is not seen half built.
    root->SetActive(false);
    auto* controller = root->AddComponent<AchivementController>();
    // Without content the controller keeps its empty list, and Init then makes no rows.
    if (datas) controller->_datas = *datas;
    widgets.MakeBackdrop(*root, 0.6f);

    engine::RectTransform* cardRect = W::Place(*root, "Card", {0.5f, 0}, {0, CardCentre}, CardSize);
    // With the pivot in the middle, CardCentre is where the card's centre lies: at a height of
    // 1820 it reaches from 480 to 2300.
    cardRect->pivot = {0.5f, 0.5f};
    widgets.MakeCard(*cardRect);
    engine::GameObject& card = *cardRect->GetGameObject();
    W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -50}, {800, 120}), "成就", 90, W::Blue, Color::White());
    controller->_btnClose = widgets.MakeCloseCross(card, "_btnClose");

    // Five rows need 5 x 290 + 4 x 24 = 1546 of the 1600 available; a sixth would need 1860 and
    // not fit.
    engine::RectTransform* items = W::Place(card, "tItems", {0.5f, 1}, {0, -190}, {RowSize.x, 1600});
    auto* column = items->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    column->cellSize = RowSize;
    column->spacing = {0, 24};
    column->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    column->constraintCount = 1;
    controller->_itemNode = items->GetGameObject();

    engine::GameObject* templates = root->CreateChild("Templates");
    // The holder is inactive, so the templates below it do not show; the clones go under _itemNode
    // instead.
    templates->SetActive(false);
    templates->AddComponent<engine::RectTransform>();
    controller->pfItem = BuildRow<AchiItem>(widgets, *templates, "AchiItem")->GetGameObject();
    controller->pfMonsterItem = BuildRow<MonsterAchiItem>(widgets, *templates, "MonsterAchiItem")->GetGameObject();

    // The callback holds a Ref, not a plain pointer, so a back key that comes after the controller
    // is gone does nothing.
    engine::Ref<AchivementController> self = controller;
    StackedPanel::Attach(*root, [self] {
        if (self) self->Hide();
    });
    // Done last because Init, which runs when the instance is first asked for, needs _datas,
    // _itemNode and both templates.
    AchivementController::SetTarget(controller);
    return controller;
}
