/*
 * Builds the store's object tree from the content items and wires its parts to the menu. Build
 * makes the inactive root, the card, the grid and the rigs' root, then runs BuildItem for each
 * content item. BuildItem takes the common face, title and price pill from ItemFrame, adds the
 * component that the item's kind calls for and hands it the texts and pictures it is to fill. The
 * rigs' root has to exist before the items, because monster items keep a pointer to it.
 */
#include "game/rewards/MenuShopBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/StackedPanel.h"
#include "game/rewards/BtFoodRewards.h"
#include "game/rewards/BtFruitRewards.h"
#include "game/rewards/BtSpringRewards.h"
#include "game/rewards/BtStoreMonster.h"
#include "game/rewards/BtStoreRewards.h"
#include "game/rewards/MenuShop.h"
#include "game/widgets/CustomGridLayout.h"

using engine::Color;
using engine::Vector2;
using W = MenuWidgets;

namespace {

constexpr Vector2 CardSize{1180, 1960};
// With a height of 1960 centred here, the card spans 350 to 2310 of the 2688 units.
constexpr float CardCentre = 1330;  // from the bottom of the screen: the card's top clears the level label
constexpr Vector2 GridSize{1120, 1500};
// Three columns have two gaps: (1120 - 2 x 22) / 3 gives cells of about 358.7 units. Four rows
// with their three gaps then take up practically the whole grid height of 1500.
constexpr float GridSpacing = 22;
// The cell as CustomGridLayout will size it; the items are laid out for it.
constexpr float Cell = (GridSize.x - GridSpacing * (MenuShopBuilder::Columns - 1)) / MenuShopBuilder::Columns;
constexpr engine::Vector3 RigsOrigin{0, -3000, 0};  // metres: far below and out of sight of every map
constexpr float RigSpacing = 20;

// Adds a picture that keeps its proportions and takes no taps, so that it cannot get in the way of
// the button of the item it lies on. The sprite may be null where the item's component is to
// supply it later.
engine::Image* Picture(engine::RectTransform& rt, const std::shared_ptr<engine::Sprite>& sprite)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// The food, fruit and spring packs share the default rim, as would a kind added without a case
// here.
Color Rim(StoreItemData::Kind kind)
{
    switch (kind) {
    case StoreItemData::Kind::BtStoreMonster: return {0.93f, 0.62f, 0.12f, 1};
    case StoreItemData::Kind::BtStoreRewards: return W::Teal;
    default: return W::Green;
    }
}

// The face, the title and the price pill shared by every item; returns the item's object.
engine::GameObject& ItemFrame(W& widgets, engine::GameObject& grid, std::size_t index, const StoreItemData& data,
                              engine::Text*& title, engine::Text*& price)
{
    // The position is left at zero because the grid group places its children. The size does
    // matter: the parts below are measured from Cell, so it must agree with what the grid uses.
    engine::RectTransform* rt = W::Place(grid, "Item" + std::to_string(index), {0, 1}, {0, 0}, {Cell, Cell});
    engine::GameObject& item = *rt->GetGameObject();
    MenuArt::PanelStyle face = MenuArt::Card();
    face.top = {1, 0.99f, 0.95f, 1};
    face.bottom = data.kind == StoreItemData::Kind::BtStoreMonster ? Color{1, 0.9f, 0.7f, 1} : Color{0.95f, 0.92f, 0.86f, 1};
    face.edge = Rim(data.kind);
    face.radius = 40;
    face.rim = 8;
    face.pixelsPerUnit = MenuArt::PixelsPerUnit;
    engine::RectTransform* faceRect = W::Fill(item, "iFace");
    auto* faceImage = faceRect->GetGameObject()->AddComponent<engine::Image>();
    faceImage->sprite = widgets.GetArt().Panel({Cell, Cell}, face);
    auto* button = item.AddComponent<engine::Button>();
    button->targetGraphic = faceImage;

    // Left empty: BuildItem either writes the title from the data or passes the text to the item's
    // component.
    title = W::Write(*W::Place(item, "tTitle", {0.5f, 1}, {0, -16}, {Cell - 24, 64}), "", 42, W::Ink);
    engine::RectTransform* pill = W::Place(item, "iPrice", {0.5f, 0}, {0, 16}, {Cell - 40, 84});
    // The panel is drawn at the pill's own size and has to fill it, so the aspect lock that
    // Picture sets is lifted.
    Picture(*pill, widgets.GetArt().Panel(pill->sizeDelta, MenuArt::Button(W::Orange)))->preserveAspect = false;
    widgets.MakeVideoMark(*pill->GetGameObject(), 60);
    engine::RectTransform* caption = W::Fill(*pill->GetGameObject(), "tPrice");
    // The inset of 74 against 8 on the other side leaves the video mark its room beside the
    // caption.
    caption->Stretch({74, 8}, {8, 0});
    // The packs keep this wording, since BuildItem hands the price text on for the other two kinds
    // alone.
    price = W::Write(*caption, "领取", 40, Color::White(), MenuArt::Darker(W::Orange, 0.5f));
    return item;
}

// The pill takes 16 to 100 from the cell's bottom edge, so starting at 104 leaves a gap of 4 above
// it.
engine::Text* Description(engine::GameObject& item, std::string_view text)
{
    engine::RectTransform* rt = W::Place(item, "tDes", {0.5f, 0}, {0, 104}, {Cell - 36, 66});
    engine::Text* des = W::Write(*rt, text, 26, {0.45f, 0.36f, 0.28f, 1});
    des->lineSpacing = 1.1f;
    return des;
}

// Makes the hidden "unlocked" disc and hands it to the store component. It spans 84 to 180 from
// the top: the title ends at 80 and the description starts at about 188.7, so a change to any of
// these heights has to keep that order.
void UnlockMark(W& widgets, engine::GameObject& item, BtStore& store)
{
    // In the icon's place, between the title and the description, which stay readable.
    engine::RectTransform* rt = W::Place(item, "objUnlock", {0.5f, 1}, {0, -84}, {96, 96});
    Picture(*rt, widgets.GetArt().Disc(96, {0.2f, 0.66f, 0.3f, 0.95f}, Color::White(), 5));
    W::Write(*W::Fill(*rt->GetGameObject(), "tUnlock"), "已解锁", 28, Color::White(), {0.05f, 0.3f, 0.1f, 1});
    rt->GetGameObject()->SetActive(false);
    store.objUnlock = rt->GetGameObject();
}

// Builds one item; a kind without a case ends up as a bare frame, with null returned.
BtStore* BuildItem(W& widgets, engine::GameObject& grid, engine::GameObject& rigs, std::size_t index,
                   const StoreItemData& data)
{
    engine::Text* title = nullptr;
    engine::Text* price = nullptr;
    engine::GameObject& item = ItemFrame(widgets, grid, index, data, title, price);
    using Kind = StoreItemData::Kind;
    switch (data.kind) {
    case Kind::BtStoreRewards: {
        auto* store = item.AddComponent<BtStoreRewards>();
        store->rewardType = data.rewardType;
        store->videoTimes = data.videoTimes;
        store->tPrice = price;
        title->SetText(data.title);
        Picture(*W::Place(item, "icon", {0.5f, 1}, {0, -80}, {100, 100}), data.icon);
        Description(item, data.des);
        UnlockMark(widgets, item, *store);
        return store;
    }
    case Kind::BtStoreMonster: {
        auto* store = item.AddComponent<BtStoreMonster>();
        store->dislayIndex = data.dislayIndex;
        store->unlockedMonster = data.unlockedMonster;
        store->videoTimes = data.videoTimes;
        store->tPrice = price;
        // The title text becomes the component's to fill, so no name is written here.
        store->monsterName = title;
        title->color = {0.85f, 0.2f, 0.1f, 1};
        store->iDisplayMonster = Picture(*W::Place(item, "iDisplayMonster", {0.5f, 1}, {0, -66}, {210, 210}), nullptr);
        store->displayParent = &rigs;
        // Spaced by the index in the whole list, not among the monsters: item 4 stands at x = 80
        // even if it is the first monster. Gaps do no harm, and no two rigs share a place.
        store->rigPosition = {RigSpacing * static_cast<float>(index), 0, 0};
        UnlockMark(widgets, item, *store);
        return store;
    }
    case Kind::BtFoodRewards:
    case Kind::BtFruitRewards:
    case Kind::BtSpringRewards: {
        // The three packs differ in component type alone; their fields belong to the common base
        // and are filled once below.
        BtPackRewards* pack = nullptr;
        if (data.kind == Kind::BtFoodRewards) pack = item.AddComponent<BtFoodRewards>();
        else if (data.kind == Kind::BtFruitRewards) pack = item.AddComponent<BtFruitRewards>();
        else pack = item.AddComponent<BtSpringRewards>();
        pack->bonusType = data.bonusType;
        pack->txtRewardCount = title;
        pack->imgIcon = Picture(*W::Place(item, "imgIcon", {0.5f, 1}, {0, -84}, {160, 96}), nullptr);
        pack->txtDes = Description(item, "");
        return pack;
    }
    }
    return nullptr;
}

}  // namespace

MenuShop* MenuShopBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets, const std::vector<StoreItemData>& items)
{
    engine::GameObject* root = W::Fill(canvas, "MenuShop")->GetGameObject();
    // Inactive before the component is added, so that MenuShop's Awake waits for the first
    // display, when bBack is filled.
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuShop>();
    widgets.MakeBackdrop(*root, 0.6f);

    engine::RectTransform* cardRect = W::Place(*root, "Card", {0.5f, 0}, {0, CardCentre}, CardSize);
    // Moves the pivot to the middle, which makes CardCentre the height of the card's centre and
    // not of an edge.
    cardRect->pivot = {0.5f, 0.5f};
    widgets.MakeCard(*cardRect);
    engine::GameObject& card = *cardRect->GetGameObject();
    W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -50}, {800, 120}), "商店", 90, W::Orange, Color::White());
    menu->bBack = widgets.MakeCloseCross(card, "bBack");

    engine::RectTransform* gridRect = W::Place(card, "Grid", {0.5f, 1}, {0, -200}, GridSize);
    auto* grid = gridRect->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    // The same size that CustomGridLayout works out from the grid's width, so the items fit from
    // the start.
    grid->cellSize = {Cell, Cell};
    grid->spacing = {GridSpacing, GridSpacing};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = Columns;
    auto* sizing = gridRect->GetGameObject()->AddComponent<CustomGridLayout>();
    sizing->columnCount = Columns;
    sizing->gridLayoutGroup = grid;
    sizing->parentRect = gridRect;
    menu->shopGO = gridRect->GetGameObject();

    // Created in the scene and not under the canvas, as the rigs stand in world space. The menu's
    // root therefore does not switch them, and Display and Hide do it through displayRoot.
    engine::GameObject* rigs = canvas.GetScene()->CreateGameObject("StoreDisplays");
    rigs->SetActive(false);
    rigs->GetTransform().SetPosition(RigsOrigin);
    menu->displayRoot = rigs;
    for (std::size_t i = 0; i < items.size(); ++i) BuildItem(widgets, *gridRect->GetGameObject(), *rigs, i, items[i]);

    menu->nativeRect = W::Place(card, "nativeRect", {0.5f, 0}, {0, 40}, {CardSize.x - 140, 200});

    // The back key's callback holds a Ref, which it tests first, so it does nothing once the menu
    // is gone.
    engine::Ref<MenuShop> self = menu;
    StackedPanel::Attach(*root, [self] {
        if (self) self->Back();
    });
    return menu;
}
