/*
 * Builds the codex's object tree in code: a card with title, count, carousel and page dots, and a
 * description bubble over it. Build creates the root inactive and fills in the menu's references
 * as the parts are made. BuildCarousel makes the pages through BuildPage, which fills each with
 * entries from BuildItem; BuildBubble hangs its object from the root, beside the card. Entries
 * start without a name or picture, since the builder never sees the catalogue.
 */
#include "game/rewards/MenuDrawingBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/StackedPanel.h"
#include "game/rewards/DrawingItem.h"
#include "game/rewards/MenuDrawing.h"
#include "game/rewards/MonsterDes.h"
#include "game/rewards/ScrollRectPanel.h"
#include "game/widgets/CustomScrollRect.h"

using engine::Color;
using engine::Vector2;
using W = MenuWidgets;

namespace {

constexpr Vector2 CardSize{1180, 1960};
// At a height of 1960 the card reaches from 1330 - 980 = 350 up to 2310.
constexpr float CardCentre = 1330;  // from the bottom of the screen: the card's top clears the level label
constexpr Vector2 ItemSize{330, 430};
// Three entries across take 3 x 330 + 2 x 45 = 1080, within the card's 1180; three down take 3 x
// 430 + 2 x 45 = 1380.
constexpr Vector2 ItemSpacing{45, 45};
constexpr float DotSize = 34;
constexpr Vector2 BubbleSize{660, 330};  // with its tail
constexpr float BubbleTail = 60;
// Half an entry's width (330 / 2). BuildBubble uses it for the tail as well as the offset, so the
// two stay in step.
constexpr float BubbleShift = 165;  // the bubble's centre beside its entry, per outer column
constexpr Color Violet{0.42f, 0.36f, 0.86f, 1};

// Adds an image that takes no presses, so that they reach the button or the viewport behind it.
// The sprite may be null when the picture is only known later.
engine::Image* Picture(engine::RectTransform& rt, const std::shared_ptr<engine::Sprite>& sprite)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// A ribbon across the bottom of an entry, with its word.
engine::GameObject* Banner(W& widgets, engine::GameObject& item, const char* name, const char* word, const Color& face)
{
    // 330 - 40 = 290 wide, which leaves 20 free on each side of the entry.
    engine::RectTransform* rt = W::Place(item, name, {0.5f, 0}, {0, 34}, {ItemSize.x - 40, 84});
    MenuArt::PanelStyle style = MenuArt::Button(face);
    style.radius = 30;
    style.lip = 8;
    Picture(*rt, widgets.GetArt().Panel(rt->sizeDelta, style));
    W::Write(*W::Fill(*rt->GetGameObject(), "tWord"), word, 46, Color::White(), MenuArt::Darker(face, 0.45f));
    // Hidden at first, because an entry has no state until a record is shown in it.
    rt->GetGameObject()->SetActive(false);
    return rt->GetGameObject();
}

DrawingItem* BuildItem(W& widgets, engine::GameObject& page, int index)
{
    // The position stays at zero because the page's grid lays out its cells.
    engine::RectTransform* rt = W::Place(page, "Item" + std::to_string(index), {0, 1}, {0, 0}, ItemSize);
    engine::GameObject& object = *rt->GetGameObject();
    auto* item = object.AddComponent<DrawingItem>();
    // Light faces: the entry's state tints them grey or violet.
    MenuArt::PanelStyle locked;
    locked.top = {1, 1, 1, 1};
    locked.bottom = {0.86f, 0.86f, 0.9f, 1};
    locked.edge = {0.62f, 0.62f, 0.68f, 1};
    locked.radius = 44;
    locked.rim = 6;
    locked.gloss = false;
    // Copied once the common settings are in place, so a change to the radius or the top colour
    // above affects both faces. Only the bottom colour, edge, rim and gloss differ.
    MenuArt::PanelStyle unlocked = locked;
    unlocked.bottom = {0.8f, 0.82f, 1, 1};
    unlocked.edge = {1, 0.9f, 0.55f, 1};
    unlocked.rim = 9;
    unlocked.gloss = true;
    item->_spLock = widgets.GetArt().Panel(ItemSize, locked);
    item->_spUnlock = widgets.GetArt().Panel(ItemSize, unlocked);
    item->_imgBg = W::Fill(object, "_imgBg")->GetGameObject()->AddComponent<engine::Image>();
    item->_imgBg->sprite = item->_spLock;
    item->_imgBg->color = DrawingItem::LOCKBGCOLOR;

    engine::RectTransform* frame = W::Place(object, "iFrame", {0.5f, 1}, {0, -28}, {270, 270});
    Picture(*frame, widgets.GetArt().Disc(270, {1, 1, 1, 0.45f}, {1, 1, 1, 0.7f}, 6));
    // Centred on the frame: the frame's middle is 28 + 270 / 2 = 163 below the entry's top, and
    // the icon's is 38 + 250 / 2 = 163.
    engine::RectTransform* icon = W::Place(object, "_imgIcon", {0.5f, 1}, {0, -38}, {250, 250});
    item->_imgIcon = Picture(*icon, nullptr);
    // Pictures that are not square keep their proportions inside the 250 by 250 area.
    item->_imgIcon->preserveAspect = true;
    item->_txtName = W::Write(*W::Place(object, "_txtName", {0.5f, 0}, {0, 40}, {ItemSize.x - 20, 80}), "", 52,
                              Color::White(), {0.16f, 0.12f, 0.42f, 1});
    item->_txtName->GetGameObject()->SetActive(false);
    item->_objLockBanner = Banner(widgets, object, "_objLockBanner", "未解锁", W::Grey);
    item->_unownedBanner = Banner(widgets, object, "_unownedBanner", "未拥有", W::Orange);

    auto* button = object.AddComponent<engine::Button>();
    // The background is the graphic to press, as the frame, icon and ribbon pictures are made by
    // Picture and let presses through.
    button->targetGraphic = item->_imgBg.Get();
    item->_btn = button;
    return item;
}

ScrollRectPanel* BuildPage(W& widgets, engine::GameObject& strip, int number)
{
    // Pages 0, 1 and 2 stand at minus one page width, 0 and plus one page width, so page 1 starts
    // in the middle of the viewport.
    engine::RectTransform* rt = W::Place(strip, "Page" + std::to_string(number), {0.5f, 0.5f},
                                         {MenuDrawingBuilder::PageWidth * static_cast<float>(number - 1), 0},
                                         {MenuDrawingBuilder::PageWidth, MenuDrawingBuilder::PageHeight});
    auto* grid = rt->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = ItemSize;
    grid->spacing = ItemSpacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // MenuDrawing takes an entry's column from the same constant, so the grid and the bubble's
    // side agree.
    grid->constraintCount = ScrollRectPanel::Columns;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    auto* panel = rt->GetGameObject()->AddComponent<ScrollRectPanel>();
    // The entries are added in the order in which the grid fills its rows, so with three columns
    // drawingItems[5] is the last cell of the second row.
    for (int i = 0; i < ScrollRectPanel::ItemsPerPage; ++i) panel->drawingItems.emplace_back(BuildItem(widgets, *rt->GetGameObject(), i));
    return panel;
}

void BuildCarousel(W& widgets, engine::GameObject& card, engine::GameObject& templates, MenuDrawing& menu)
{
    // The title spans 50 to 170 below the card's top and the count 180 to 260, so pages that begin
    // at 300 leave 40 free.
    engine::RectTransform* viewport = W::Place(card, "Viewport", {0.5f, 1}, {0, -300},
                                               {MenuDrawingBuilder::PageWidth, MenuDrawingBuilder::PageHeight});
    engine::GameObject& view = *viewport->GetGameObject();
    // Clips the neighbouring pages, which lie a full page width to either side.
    view.AddComponent<engine::RectMask2D>();
    // Clear, but it takes the presses between the entries so that a swipe may start anywhere.
    view.AddComponent<engine::Image>()->color = Color::Clear();
    auto* carousel = view.AddComponent<CustomScrollRect>();
    engine::RectTransform* strip = W::Place(view, "Content", {0.5f, 0.5f}, {0, 0},
                                            {MenuDrawingBuilder::PageWidth, MenuDrawingBuilder::PageHeight});
    // Three panels are built however many pages of records there are: one in view and one waiting
    // on each side.
    for (int number = 0; number < 3; ++number) BuildPage(widgets, *strip->GetGameObject(), number);
    carousel->contentNode = strip;
    // The same width that spaces the panels in BuildPage; if the two differed, a turn of one page
    // would not bring the next panel to the middle.
    carousel->contentWidth = MenuDrawingBuilder::PageWidth;
    carousel->sensitive = 1;

    engine::RectTransform* dots = W::Place(card, "PagePoints", {0.5f, 0}, {0, 110}, {CardSize.x - 120, DotSize + 20});
    auto* row = dots->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    row->cellSize = {DotSize, DotSize};
    // A dot and its gap take 34 + 22 = 56, so the row's width of 1060 holds 19 dots (19 x 56 - 22
    // = 1042). With one dot to a page of nine, that covers 171 species.
    row->spacing = {22, 0};
    row->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    row->constraintCount = 1;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    carousel->pagePointNode = dots->GetGameObject();
    // The samples hang under the inactive templates object, so they are not drawn themselves.
    auto sample = [&](const char* name, const Color& fill, const Color& rim) {
        engine::RectTransform* rt = W::Place(templates, name, {0.5f, 0.5f}, {0, 0}, {DotSize, DotSize});
        Picture(*rt, widgets.GetArt().Disc(DotSize, fill, rim, 4));
        return rt->GetGameObject();
    };
    carousel->objPagePointSampleHide = sample("PagePointHide", {0.55f, 0.47f, 0.4f, 0.55f}, Color::Clear());
    carousel->objPagePointSampleShow = sample("PagePointShow", Violet, Color::White());
    menu.scrollRect = carousel;
    menu.itemNode = strip->GetGameObject();
}

MonsterDes* BuildBubble(W& widgets, engine::GameObject& root)
{
    engine::GameObject& bubble = *W::Fill(root, "MonsterDes")->GetGameObject();
    auto* des = bubble.AddComponent<MonsterDes>();
    // Everything around the bubble closes it.
    engine::GameObject& around = *W::Fill(bubble, "btnClose")->GetGameObject();
    around.AddComponent<engine::Image>()->color = {0, 0, 0, 0.18f};
    des->btnClose = around.AddComponent<engine::Button>();

    engine::RectTransform* frame = W::Place(bubble, "transBg", {0.5f, 0.5f}, {0, 0}, BubbleSize);
    des->transBg = frame;
    des->imgBg = Picture(*frame, nullptr);
    const Color fill{1, 0.99f, 0.94f, 1}, rim{0.42f, 0.36f, 0.86f, 1};
    // The columns' bubbles: beside the left entry, under the middle one, beside the right one; the
    // tail points back at the entry, and the bubble sits below it.
    const float shift = BubbleShift / BubbleSize.x;
    // shift is 165 / 660 = 0.25, so the tails stand at 0.25, 0.5 and 0.75 of the width. The
    // pictures are stored by column, left to right.
    for (float tail : {0.5f - shift, 0.5f, 0.5f + shift})
        des->spBg.push_back(widgets.GetArt().Bubble(BubbleSize, tail, BubbleTail, fill, rim, 8));
    // -(215 + 165 - 30) = -350. The bubble's top is then 185 below the entry's centre, 30 inside
    // its lower edge at 215, so the tail overlaps the entry.
    const float below = -(ItemSize.y / 2 + BubbleSize.y / 2 - 30);
    // In the same column order as spBg: a left entry pushes the bubble 165 to the right, and its
    // tail, 165 left of the bubble's centre, lands under the entry's middle.
    des->offset = {{BubbleShift, below}, {0, below}, {-BubbleShift, below}};
    engine::RectTransform* text = W::Fill(*frame->GetGameObject(), "txtDes");
    // The tail is part of the frame's 330 height, so the text keeps 60 + 24 = 84 away on that side
    // and has 580 by 216 left.
    text->Stretch({40, 30}, {40, BubbleTail + 24});
    des->txtDes = W::Write(*text, "", 44, W::Ink, Color::Clear(), engine::TextAnchor::MiddleLeft);
    des->txtDes->lineSpacing = 1.2f;
    // A long description (some run to four or five lines at full size) shrinks to fit the bubble.
    des->txtDes->resizeTextForBestFit = true;
    des->txtDes->resizeTextMinSize = 30;
    des->txtDes->resizeTextMaxSize = 44;
    bubble.SetActive(false);
    return des;
}

}  // namespace

MenuDrawing* MenuDrawingBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets)
{
    engine::GameObject* root = W::Fill(canvas, "MenuDrawing")->GetGameObject();
    // Inactive before the component is added, so that Awake waits for the first display.
    // MenuDrawing::Awake wires btnClose only if it is set, and here it is still null.
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuDrawing>();
    widgets.MakeBackdrop(*root, 0.6f);
    engine::GameObject* templates = root->CreateChild("Templates");
    templates->SetActive(false);
    templates->AddComponent<engine::RectTransform>();

    engine::RectTransform* cardRect = W::Place(*root, "Card", {0.5f, 0}, {0, CardCentre}, CardSize);
    // With the pivot in the middle, CardCentre gives the height of the card's centre and not of
    // its lower edge.
    cardRect->pivot = {0.5f, 0.5f};
    widgets.MakeCard(*cardRect);
    engine::GameObject& card = *cardRect->GetGameObject();
    W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -50}, {800, 120}), "精灵图鉴", 90, Violet, Color::White());
    menu->btnClose = widgets.MakeCloseCross(card, "btnClose");
    menu->txtCollected = W::Write(*W::Place(card, "txtCollected", {0.5f, 1}, {0, -180}, {800, 80}), "", 50, W::Ink);
    BuildCarousel(widgets, card, *templates, *menu);
    menu->monsterDes = BuildBubble(widgets, *root);

    // The callback keeps a Ref and tests it, so a call after the menu is gone does nothing.
    engine::Ref<MenuDrawing> self = menu;
    StackedPanel::Attach(*root, [self] {
        if (self) self->Hide();
    });
    engine::Ref<MonsterDes> bubble = menu->monsterDes;
    // Attached as a panel of its own, so the bubble can be closed while the codex stays open.
    StackedPanel::Attach(*bubble->GetGameObject(), [bubble] {
        if (bubble) bubble->Hide();
    });
    return menu;
}
