/*
 * Builds the gift bag's panel and turns a tile of the home menu into the button that opens it.
 * Build comes first: it creates the panel and, when there is content, the GiftBagData whose
 * distributions decide how many rows the day's list gets. BuildButton then takes that same data
 * from the panel and links panel and button to each other. Pictures, counts, times and states are
 * left blank here and filled when the panel is displayed.
 */
#include "game/rewards/GiftBagBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/StackedPanel.h"
#include "game/rewards/GiftBag.h"
#include "game/rewards/GiftBagButton.h"
#include "game/rewards/GiftBagData.h"

using engine::Color;
using engine::Vector2;
using W = MenuWidgets;

namespace {

// The card spans 1420 - 780 = 640 to 1420 + 780 = 2200 from the bottom of the screen. The native
// ad's frame below it ends at 390 + 230 = 620, so moving or enlarging the card downwards by more
// than 20 would cover the ad.
constexpr Vector2 CardSize{1100, 1560};
constexpr float CardCentre = 1420;  // from the bottom of the screen: the card's top clears the level label
constexpr Vector2 RowSize{860, 96};
constexpr Color Rose{0.93f, 0.36f, 0.52f, 1};

// Icons take no touches and keep their proportions, since sprites of any shape are put into a
// fixed box later.
engine::Image* Picture(engine::RectTransform& rt)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

void BuildRewards(W& widgets, engine::GameObject& card, GiftBag& panel)
{
    engine::RectTransform* area = W::Place(card, "Rewards", {0.5f, 1}, {0, -300}, {960, 420});
    MenuArt::PanelStyle well = MenuArt::Card();
    well.top = {1, 0.93f, 0.9f, 1};
    well.bottom = {0.98f, 0.84f, 0.84f, 1};
    well.edge = MenuArt::Darker(Rose, 0.8f);
    well.rim = 6;
    well.radius = 44;
    auto* face = area->GetGameObject()->AddComponent<engine::Image>();
    face->sprite = widgets.GetArt().Panel(area->sizeDelta, well);
    face->raycastTarget = false;
    for (int i = 0; i < GiftBagBuilder::RewardSlots; ++i) {
        // Centres the slots around the middle, 440 apart: for two slots, (0 - 0.5) * 440 = -220
        // and (1 - 0.5) * 440 = 220.
        const float x = (static_cast<float>(i) - (GiftBagBuilder::RewardSlots - 1) / 2.0f) * 440;
        engine::RectTransform* icon = W::Place(*area->GetGameObject(), "imgRewards" + std::to_string(i), {0.5f, 1},
                                               {x, -40}, {300, 250});
        // Picture and count are appended in the same pass, so an index means the same slot in both
        // lists, as SetRewardState expects.
        panel.imgRewards.emplace_back(Picture(*icon));
        engine::RectTransform* count = W::Place(*area->GetGameObject(), "txtRewardCounts" + std::to_string(i), {0.5f, 0},
                                                {x, 30}, {300, 90});
        panel.txtRewardCounts.emplace_back(W::Write(*count, "", 72, W::Orange, MenuArt::Darker(W::Orange, 0.5f)));
    }
}

void BuildDay(engine::GameObject& card, const GiftBagData& data, GiftBag& panel)
{
    engine::RectTransform* day = W::Place(card, "Day", {0.5f, 0}, {0, 110}, {RowSize.x, 460});
    engine::GameObject& list = *day->GetGameObject();
    W::Write(*W::Place(list, "tDay", {0.5f, 1}, {0, 0}, {RowSize.x, 80}), "今日礼包", 50, W::Ink);
    // Rows start 90 below the top of the list, under its heading, and follow every 96 + 14 = 110:
    // at 90, 200 and 310. A third row ends at 406 of the 460 available; a fourth would end at 516,
    // outside the box.
    for (std::size_t i = 0; i < data.distributionDatas.size(); ++i) {
        engine::RectTransform* rt =
            W::Place(list, "Row" + std::to_string(i), {0.5f, 1}, {0, -90 - static_cast<float>(i) * (RowSize.y + 14)}, RowSize);
        auto* stripe = rt->GetGameObject()->AddComponent<engine::Image>();
        stripe->color = {0.55f, 0.36f, 0.2f, 0.1f};
        stripe->raycastTarget = false;
        GiftBag::Row row;
        row.root = rt->GetGameObject();
        row.txtTime = W::Write(*W::Place(*rt->GetGameObject(), "txtTime", {0, 0.5f}, {30, 0}, {300, 80}), "", 48, W::Ink,
                               Color::Clear(), engine::TextAnchor::MiddleLeft);
        row.txtState = W::Write(*W::Place(*rt->GetGameObject(), "txtState", {1, 0.5f}, {-30, 0}, {400, 80}), "", 46,
                                {0.5f, 0.42f, 0.35f, 1}, Color::Clear(), engine::TextAnchor::MiddleRight);
        // Rows are appended in the order of distributionDatas, because ShowRows matches them by
        // index.
        panel.rows.push_back(row);
    }
}

}  // namespace

GiftBag* GiftBagBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets, const std::optional<GiftBagContent>& content)
{
    engine::GameObject* root = W::Fill(canvas, "GiftBag")->GetGameObject();
    // Inactive before the component is added, so that Awake finds the buttons it wires.
    root->SetActive(false);
    auto* panel = root->AddComponent<GiftBag>();
    // The panel works on its own copy of the content's data, held by a shared_ptr so that
    // BuildButton can give it to the button. Without content it stays null, and a panel displayed
    // then closes again at once.
    if (content) {
        panel->data = std::make_shared<GiftBagData>(content->data);
        panel->data->Bind(canvas.GetScene());
    }
    widgets.MakeBackdrop(*root, 0.6f);

    engine::RectTransform* cardRect = W::Place(*root, "Card", {0.5f, 0}, {0, CardCentre}, CardSize);
    cardRect->pivot = {0.5f, 0.5f};
    widgets.MakeCard(*cardRect);
    engine::GameObject& card = *cardRect->GetGameObject();
    W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -50}, {800, 120}), content ? content->title : "限时礼包", 90, Rose,
             Color::White());
    panel->btnClose = widgets.MakeCloseCross(card, "btnClose");
    W::Write(*W::Place(card, "tTips", {0.5f, 1}, {0, -190}, {960, 80}), "活动期间每天定时发放礼包，观看视频即可领取", 42,
             {0.5f, 0.4f, 0.3f, 1});
    BuildRewards(widgets, card, *panel);
    // Measured from the card's top, the rewards end at 300 + 420 = 720, this button takes 760 to
    // 950, and the day's list begins at 1560 - 110 - 460 = 990.
    panel->btnReward =
        widgets.MakeVideoButton(*W::Place(card, "btnReward", {0.5f, 1}, {0, -760}, {560, 190}), "领取", W::Green, 70);
    if (panel->data) BuildDay(card, *panel->data, *panel);
    // Placed on the root and not on the card, as it lies below the card's lower edge.
    panel->nativeRect = W::Place(*root, "nativeRect", {0.5f, 0}, {0, 390}, {1000, 230});

    engine::Ref<GiftBag> self = panel;
    // The back key hides the panel directly, without passing the gate that the close button uses.
    StackedPanel::Attach(*root, [self] {
        if (self) self->Hide();
    });
    return panel;
}

GiftBagButton* GiftBagBuilder::BuildButton(MenuWidgets& widgets, engine::Button& tile, GiftBag& panel,
                                           const std::optional<GiftBagContent>& content)
{
    engine::GameObject& object = *tile.GetGameObject();
    auto* button = object.AddComponent<GiftBagButton>();
    // GiftBagButton::Awake reads btn and IntervalAutoPopupTime, so both have to be set before it
    // runs.
    button->btn = &tile;
    // Null when the panel was built without content; CheckState then switches the tile off.
    button->data = panel.data;
    button->giftBag = &panel;
    panel.giftBagButton = button;
    if (content) {
        button->InitAutoPopupTime = content->InitAutoPopupTime;
        button->IntervalAutoPopupTime = content->IntervalAutoPopupTime;
    }
    button->objActive = widgets.MakeRedDot(object, "objActive");
    button->objActive->SetActive(false);

    engine::RectTransform* pill = W::Place(object, "objCountDown", {0.5f, 0}, {0, -152}, {230, 62});  // under the caption
    MenuArt::PanelStyle style;
    style.top = {0.2f, 0.14f, 0.32f, 0.85f};
    style.bottom = {0.14f, 0.1f, 0.24f, 0.85f};
    style.edge = {1, 0.86f, 0.3f, 0.9f};
    // Half of the pill's height of 62, which makes its ends fully round.
    style.radius = 31;
    style.rim = 3;
    auto* image = pill->GetGameObject()->AddComponent<engine::Image>();
    image->sprite = widgets.GetArt().Panel(pill->sizeDelta, style);
    image->raycastTarget = false;
    button->txtCountDown = W::Write(*W::Fill(*pill->GetGameObject(), "txtCountDown"), "", 38, W::Gold);
    // Hidden until SetCountDownState shows it; the red dot above likewise waits for
    // SetRewardState.
    pill->GetGameObject()->SetActive(false);
    button->objCountDown = pill->GetGameObject();
    return button;
}
