/*
 * Creates the home land menu's object tree under a given canvas and hands the pieces that change
 * at run time to the menu's fields. Build makes an inactive root, adds the menu component to it,
 * then passes the card and the menu through the block builders, which place rectangles with
 * MenuWidgets and store the resulting widgets as they go. Pictures start without a sprite and the
 * changing texts start empty. Button actions are not set here; the back-key handlers are attached
 * last, when the fields are filled.
 */
#include "game/homeland/MenuHomeLandBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/StackedPanel.h"
#include "game/homeland/HomeLandResources.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/homeland/WorkerItem.h"

namespace {

using W = MenuWidgets;
using engine::Color;
using engine::Vector2;

constexpr Color Soft{0.55f, 0.43f, 0.3f, 1};       // secondary texts on the cards
constexpr Color Outline{0.15f, 0.1f, 0.05f, 0.9f};  // texts over the valley
// Both the grid's cell and the template's size. Six columns take 6 * 164 + 5 * 18 + 2 * 16 = 1106
// units of the 1110 wide list, so a larger entry needs fewer columns or tighter spacing.
constexpr float ItemSize = 164;                     // a worker list entry, canvas units
constexpr float PipSize = 34;
constexpr float BannerReserve = 170;  // the channel's banner runs along the bottom edge

// The cream tile with a tan rim behind a monster's picture.
MenuArt::PanelStyle Tile(float radius)
{
    MenuArt::PanelStyle tile;
    tile.top = {0.98f, 0.95f, 0.86f, 1};
    tile.bottom = {0.94f, 0.87f, 0.72f, 1};
    tile.edge = {0.75f, 0.6f, 0.4f, 1};
    tile.rim = 5;
    // Left to the caller because the tile is drawn at different sizes: 36 for the 290 unit frame,
    // 28 for a list entry.
    tile.radius = radius;
    tile.gloss = false;
    return tile;
}

// The sprite is left unset, to be assigned later. preserveAspect fits pictures of other
// proportions into the rectangle without distortion, and with raycastTarget off a press passes to
// what lies behind.
engine::Image* Picture(engine::RectTransform& rt)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// A picture of `style` drawn at `size` canvas units (the rectangle's own size when it has one).
engine::Image* Plate(MenuWidgets& widgets, engine::RectTransform& rt, const MenuArt::PanelStyle& style,
                     Vector2 size = {0, 0})
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    // The width alone decides which size is used. A rectangle stretched to its parent has no
    // usable size in sizeDelta, which is why objSelect passes the template's 164 x 164, while
    // Frame and objWorking rely on their own.
    image->sprite = widgets.GetArt().Panel(size.x > 0 ? size : rt.sizeDelta, style);
    image->raycastTarget = false;
    return image;
}

HomeLandResources* BuildResources(MenuWidgets& widgets, engine::GameObject& root)
{
    engine::RectTransform* panel = W::Place(root, "HomeLandResources", {0.5f, 1}, {0, -60}, {1200, 330});
    widgets.MakeCard(*panel);
    auto* resources = panel->GetGameObject()->AddComponent<HomeLandResources>();
    const BonusType types[] = {BonusType::LeafFood, BonusType::MonsterBerry, BonusType::ForestSprings};
    // The count, the thirds in the anchor below and the length of types belong together and must
    // change together.
    for (int i = 0; i < 3; ++i) {
        // The anchors fall at 1/6, 1/2 and 5/6 of the 1200 wide card, at 200, 600 and 1000, so
        // rows 390 wide keep 10 units between them.
        engine::RectTransform* row =
            W::Place(*panel->GetGameObject(), "Row" + std::to_string(i), {(i + 0.5f) / 3, 0.5f}, {0, 0}, {390, 310});
        engine::GameObject& r = *row->GetGameObject();
        Picture(*W::Place(r, "Icon", {0.5f, 1}, {0, -20}, {120, 120}));
        W::Write(*W::Place(r, "Title", {0.5f, 1}, {0, -148}, {380, 60}), "", 44, W::Ink);
        W::Write(*W::Place(r, "Des", {0.5f, 1}, {0, -204}, {380, 50}), "", 30, Soft);
        W::Write(*W::Place(r, "Have", {0.5f, 1}, {0, -256}, {380, 56}), "", 40, {0.85f, 0.42f, 0.05f, 1});
        // node and bonusType are parallel lists: entry i of one belongs to entry i of the other,
        // so both grow in the same pass. The row object alone is stored; its icon and texts are
        // reached through it.
        resources->node.emplace_back(&r);
        resources->bonusType.push_back(types[i]);
    }
    return resources;
}

// The worker's picture, name and hunger pips, on the left of the card.
void BuildWorker(MenuWidgets& widgets, engine::GameObject& card, MenuHomeLand& menu)
{
    engine::RectTransform* block = W::Place(card, "Worker", {0, 1}, {40, -250}, {520, 470});
    // With the pivot in the top left corner the block covers 40 to 560 across the card. The reward
    // block, hung from the top right corner, covers 600 to 1160, which leaves 40 units between the
    // two.
    block->pivot = {0, 1};
    engine::GameObject& b = *block->GetGameObject();
    // Placed before the picture so that it lies behind it; 290 against 260 leaves a 15 unit margin
    // on each side.
    Plate(widgets, *W::Place(b, "Frame", {0.5f, 1}, {0, -10}, {290, 290}), Tile(36));
    menu.imgWorker = Picture(*W::Place(b, "imgWorker", {0.5f, 1}, {0, -25}, {260, 260}));
    menu.txtName = W::Write(*W::Place(b, "txtName", {0.5f, 1}, {0, -315}, {500, 64}), "", 48, W::Ink);
    W::Write(*W::Place(b, "tHunger", {0, 1}, {20, -405}, {110, 50}), "体力", 36, Soft);
    engine::RectTransform* pips = W::Place(b, "hungerProgressNode", {0, 1}, {130, -405}, {380, 50});
    pips->pivot = {0, 0.5f};
    // The menu receives the node, not the pips, and collects them from its children when it first
    // runs. Anything else put under this node would be taken for a pip.
    menu.hungerProgressNode = pips->GetGameObject();
    MenuArt& art = widgets.GetArt();
    // Pips of 34 at steps of 38 end at 9 * 38 + 34 = 376, inside the node's 380. A higher
    // HungerPips needs a wider node or a smaller step.
    for (int i = 0; i < MenuHomeLandBuilder::HungerPips; ++i) {
        engine::RectTransform* holder =
            W::Place(*pips->GetGameObject(), "Pip" + std::to_string(i), {0, 0.5f}, {i * 38.0f, 0}, {PipSize, PipSize});
        holder->pivot = {0, 0.5f};
        auto* empty = holder->GetGameObject()->AddComponent<engine::Image>();
        empty->sprite = art.Disc(PipSize, {0.82f, 0.76f, 0.66f, 1}, {0.7f, 0.6f, 0.45f, 1}, 3);
        empty->raycastTarget = false;
        // Must stay the first child of its holder, since that is the one the menu takes. The empty
        // disc sits on the holder itself, so it remains visible when the fill is switched off.
        auto* fill = W::Fill(*holder->GetGameObject(), "Fill")->GetGameObject()->AddComponent<engine::Image>();
        fill->sprite = art.Disc(PipSize, {0.35f, 0.78f, 0.3f, 1}, {0.2f, 0.5f, 0.15f, 1}, 3);
        fill->raycastTarget = false;
    }
}

// The bonus, the count per cycle, the store and the countdown, on the right of the card.
void BuildReward(engine::GameObject& card, MenuHomeLand& menu)
{
    engine::RectTransform* block = W::Place(card, "Reward", {1, 1}, {-40, -250}, {560, 470});
    block->pivot = {1, 1};
    engine::GameObject& b = *block->GetGameObject();
    menu.imgRewards.emplace_back(Picture(*W::Place(b, "imgReward", {0.5f, 1}, {-40, -10}, {300, 204})));
    menu.txtRewardCount = W::Write(*W::Place(b, "txtRewardCount", {0.5f, 1}, {170, -150}, {160, 70}), "", 60, W::Gold,
                                   {0.45f, 0.25f, 0.02f, 1});
    menu.txtProduceCount = W::Write(*W::Place(b, "txtProduceCount", {0.5f, 1}, {0, -240}, {540, 60}), "", 46, W::Ink);
    // The store's fill: a bar in its well, the count over it.
    engine::RectTransform* well = W::Place(b, "StoreFill", {0.5f, 1}, {0, -300}, {440, 40});
    auto* back = well->GetGameObject()->AddComponent<engine::Image>();
    back->color = {0.78f, 0.68f, 0.52f, 1};
    back->raycastTarget = false;
    engine::RectTransform* bar = W::Fill(*well->GetGameObject(), "imgStoreFill");
    // The margin leaves the well's colour showing as a rim around the bar.
    bar->Stretch({4, 4}, {4, 4});
    auto* fill = bar->GetGameObject()->AddComponent<engine::Image>();
    fill->color = {0.36f, 0.74f, 0.32f, 1};
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // The share of the width that is drawn, from 0 to 1: 12 units in a store of 36 give a third.
    // It stays empty until the menu sets it.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    menu.imgStoreFill = fill;
    // A child of the well, made after the bar, so the text lies over the fill and keeps its full
    // width however short the fill is.
    menu.txtStoreFill = W::Write(*W::Fill(*well->GetGameObject(), "txtStoreFill"), "", 30, Color::White(), Outline);
    W::Write(*W::Place(b, "tNext", {0.5f, 1}, {0, -350}, {540, 46}), "下一份产出", 32, Soft);
    menu.txtLeftTime = W::Write(*W::Place(b, "txtLeftTime", {0.5f, 1}, {0, -410}, {540, 76}), "", 60, W::Orange,
                                {0.5f, 0.25f, 0.02f, 0.9f});
}

void BuildWorkerList(engine::GameObject& card, MenuHomeLand& menu)
{
    W::Write(*W::Place(card, "tSelect", {0.5f, 1}, {0, -932}, {1000, 50}), "选择一只精灵派去工作", 34, Soft);
    engine::RectTransform* viewport = W::Place(card, "Scroll", {0.5f, 1}, {0, -992}, {1110, 473});
    viewport->pivot = {0.5f, 1};
    auto* well = viewport->GetGameObject()->AddComponent<engine::Image>();
    well->color = {0.55f, 0.4f, 0.25f, 0.15f};  // takes the drags of the list
    viewport->GetGameObject()->AddComponent<engine::RectMask2D>();
    auto* items = viewport->GetGameObject()->CreateChild("workItemNode")->AddComponent<engine::RectTransform>();
    // Anchored across the viewport's top edge with the pivot there too: the width follows the
    // viewport and added rows extend the content downwards from the first one.
    items->SetAnchors({0, 1}, {1, 1});
    items->pivot = {0.5f, 1};
    items->sizeDelta = {0, 0};
    auto* grid = items->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {ItemSize, ItemSize};
    grid->spacing = {18, 18};
    grid->padding = {16, 16, 16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 6;
    // Replaces the zero height with what the grid needs. Twenty entries make 4 rows, 4 * 164 + 3 *
    // 18 + 32 = 742 units, so 269 of them lie beyond the 473 high viewport and are reached by
    // scrolling.
    items->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = items;
    scroll->viewport = viewport;
    menu.workItemNode = items->GetGameObject();
}

engine::GameObject* BuildWorkItemTemplate(MenuWidgets& widgets, engine::GameObject& root)
{
    engine::RectTransform* rt = W::Place(root, "pfWorkItem", {0.5f, 0.5f}, {0, 0}, {ItemSize, ItemSize});
    engine::GameObject& item = *rt->GetGameObject();
    // Switched off by its own flag as well as through the root, so that showing the menu does not
    // show the template.
    item.SetActive(false);
    // Takes the entry's presses: the plates and the picture above it have raycastTarget off.
    auto* background = item.AddComponent<engine::Image>();
    background->sprite = widgets.GetArt().Panel(rt->sizeDelta, Tile(28));
    auto* button = item.AddComponent<engine::Button>();
    // The selection lights the tile up behind the picture.
    MenuArt::PanelStyle lit = MenuArt::Button(W::Gold);
    // Without the button's lip, and with the background's radius of 28, the lit plate covers the
    // tile exactly.
    lit.lip = 0;
    lit.radius = 28;
    engine::RectTransform* select = W::Fill(item, "objSelect");
    Plate(widgets, *select, lit, rt->sizeDelta);
    select->GetGameObject()->SetActive(false);
    engine::RectTransform* icon = W::Fill(item, "imgIcon");
    icon->Stretch({14, 14}, {14, 14});
    Picture(*icon);

    engine::RectTransform* badge = W::Place(item, "objWorking", {0.5f, 0}, {0, 8}, {140, 46});
    Plate(widgets, *badge, MenuArt::Button(W::Orange));
    W::Write(*W::Fill(*badge->GetGameObject(), "Text"), "工作中", 28, Color::White(), {0.5f, 0.25f, 0.02f, 1});
    badge->GetGameObject()->SetActive(false);

    auto* worker = item.AddComponent<WorkerItem>();
    worker->btn = button;
    worker->imgIcon = icon->GetGameObject()->GetComponent<engine::Image>();
    worker->objSelect = select->GetGameObject();
    worker->objWorking = badge->GetGameObject();
    return &item;
}

}  // namespace

MenuHomeLand* MenuHomeLandBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets)
{
    engine::GameObject& root = *W::Fill(canvas, "MenuHomeLand")->GetGameObject();
    // Comes before the menu component is added, because Awake wires the buttons and collects the
    // pips and so must not run until the fields below are filled.
    root.SetActive(false);
    auto* menu = root.AddComponent<MenuHomeLand>();
    menu->homeLandResources = BuildResources(widgets, root);

    W::Write(*W::Place(root, "tHint", {0.5f, 0}, {0, BannerReserve + 260}, {1100, 70}),
             "点击建筑，派遣精灵去工作", 46, Color::White(), Outline);
    engine::RectTransform* back = W::Place(root, "btnBack", {0, 0}, {60, BannerReserve + 30}, {320, 150});
    back->pivot = {0, 0};
    menu->btnBack = widgets.MakeButton(*back, "返回", W::Blue, 64);

    // Made after the hint and the back button, so the open card lies over them: it starts at the
    // same banner reserve and rises 1720 units.
    engine::RectTransform* info = W::Place(root, "objWorkInfo", {0.5f, 0}, {0, BannerReserve}, {1200, 1720});
    info->pivot = {0.5f, 0};
    widgets.MakeCard(*info)->raycastTarget = true;  // the card takes the presses over the valley
    engine::GameObject& card = *info->GetGameObject();
    menu->objWorkInfo = &card;
    menu->txtTitle = W::Write(*W::Place(card, "txtTitle", {0.5f, 1}, {0, -85}, {900, 110}), "", 72, W::Ink);
    menu->txtDes = W::Write(*W::Place(card, "txtDes", {0.5f, 1}, {0, -180}, {1080, 90}), "", 36, Soft);
    menu->btnClose = widgets.MakeButton(*W::Place(card, "btnClose", {1, 1}, {-80, -80}, {120, 120}), "×", W::Red, 72);
    BuildWorker(widgets, card, *menu);
    BuildReward(card, *menu);
    menu->btnReward = widgets.MakeButton(*W::Place(card, "btnReward", {0.5f, 1}, {-285, -793}, {470, 150}), "领取",
                                         W::Green, 60);
    engine::RectTransform* doubled = W::Place(card, "btnDoubleReward", {0.5f, 1}, {285, -793}, {470, 150});
    menu->btnDoubleReward = widgets.MakeButton(*doubled, "双倍领取", W::Orange, 60);
    widgets.MakeVideoMark(*doubled->GetGameObject(), 76);
    BuildWorkerList(card, *menu);
    menu->btnChangeWorker = widgets.MakeButton(*W::Place(card, "btnChangeWorker", {0.5f, 0}, {-285, 115}, {470, 150}),
                                               "派遣", W::Blue, 60);
    menu->btnResign =
        widgets.MakeButton(*W::Place(card, "btnResign", {0.5f, 0}, {285, 115}, {470, 150}), "辞退", W::Red, 60);
    // The card has its own active flag, so activating the root alone gives the plain view.
    card.SetActive(false);

    // Kept under the root rather than in workItemNode, where it would sit among the real entries.
    menu->pfWorkItem = BuildWorkItemTemplate(widgets, root);

    // The back key closes the work view as its close button does, then leaves as the back button.
    engine::Ref<MenuHomeLand> self = menu;
    // The handlers outlive this call, so each holds its own Ref and tests it at every press; with
    // the menu gone the press does nothing.
    StackedPanel::Attach(card, [self] {
        if (self) self->Close();
    });
    StackedPanel::Attach(root, [self] {
        if (self) self->Back();
    });
    return menu;
}
