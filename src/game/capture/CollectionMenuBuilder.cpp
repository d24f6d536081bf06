/*
 * Assembles two inactive menus in code: the monster menu, with its nested rename panel, and the
 * prompt shown when a monster's favor has dropped to 0. Each builder makes a full-screen root,
 * switches it off, adds the menu component, then creates the widgets and stores them in that
 * component's fields, so a caller gets back a hidden but filled menu. The helpers above the
 * builders produce the repeated pieces: text lines, drawn panels, stages, buttons with a picture,
 * pip rows and consumable blocks. What is wired here is closing; the texts left empty and the
 * choice between overlapping widgets are left to the menu components.
 */
#include "game/capture/CollectionMenuBuilder.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuMonster.h"
#include "game/capture/MenuMonsterFavor.h"
#include "game/channel/VideoLogoConfig.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/StackedPanel.h"

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using W = MenuWidgets;

namespace {

// The monster menu: its card from the top of the screen down to just above the native ad's frame.
constexpr float CardTop = 2600, CardBottom = 950, CardWidth = 1160;
// With its bottom at 200 the frame reaches up to 760, which leaves 190 units below the card's
// bottom edge at 950. Changing either value, or CardBottom, moves that gap.
constexpr Vector2 NativeFrameSize{1000, 560};
constexpr float NativeBottom = 200;  // above the banner
constexpr float StageSize = 600;
// The stage covers 40 to 640 across the card, so the column starts 40 units to its right.
constexpr float InfoLeft = 680;        // the stats column, from the card's left edge
constexpr float InfoRow = 74;          // its line pitch
constexpr Vector2 BlockSize{1090, 222};
// Three blocks start at -900, -1140 and -1380. With a height of 222 they stand 18 apart, and the
// last ends at -1602, 48 above the bottom of the 1650-high card, so a fourth would not fit.
constexpr float BlockTop = -900, BlockPitch = 240;  // from the card's top
constexpr int Pips = 10;  // of favor (its bound) and of hunger (a fed monster fills them)
// Ten pips at this pitch take 600 units. Starting 40 into a block they end before the button,
// whose left edge is at 1090 - 30 - 270 = 790.
constexpr float PipSize = 54, PipPitch = 60;
constexpr Vector2 BlockButton{270, 104};
// The favor prompt shows over the win and lose menus, whose native ad reaches 980 units up.
constexpr float FavorCardBottom = 1010;

const Color Cream{0.47f, 0.33f, 0.2f, 1};     // soft text on the card
const Color StageTop{0.2f, 0.3f, 0.5f, 1};
const Color StageBottom{0.09f, 0.13f, 0.25f, 1};
const Color FavorPip{0.98f, 0.36f, 0.5f, 1};
const Color HungerPip{0.36f, 0.8f, 0.32f, 1};
const Color PipSlot{0.82f, 0.76f, 0.66f, 1};

engine::Text* Line(engine::GameObject& parent, const char* name, const Vector2& anchor, const Vector2& position,
                   const Vector2& size, std::string_view text, float fontSize, const Color& color,
                   TextAnchor alignment = TextAnchor::MiddleLeft)
{
    return W::Write(*W::Place(parent, name, anchor, position, size), text, fontSize, color, Color::Clear(), alignment);
}

// Gives the rect a background drawn for its size. The sprite is made from sizeDelta at the moment
// of the call, so the rect needs its final fixed size first; a stretched rect's sizeDelta is not
// its real size. The image ignores touches, and it is returned so that a caller can turn them back
// on, as the rename field does.
engine::Image* Panel(W& widgets, engine::RectTransform& rt, const MenuArt::PanelStyle& style)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = widgets.GetArt().Panel(rt.sizeDelta, style);
    image->raycastTarget = false;
    return image;
}

// A flat, gloss-free style for recessed areas: the stage, the consumable blocks and the name
// field. The edge colour is derived from the bottom colour, so callers choose just the gradient
// and the corner radius.
MenuArt::PanelStyle Inset(const Color& top, const Color& bottom, float radius)
{
    MenuArt::PanelStyle style;
    style.top = top;
    style.bottom = bottom;
    style.edge = MenuArt::Darker(bottom, 0.8f);
    style.radius = radius;
    style.rim = 4;
    style.gloss = false;
    return style;
}

// The dark stage on `rt` and the image inside it that shows the display stage's picture.
engine::Image* Stage(W& widgets, engine::RectTransform& rt)
{
    Panel(widgets, rt, Inset(StageTop, StageBottom, 40));
    // The picture is a child inset by 10 on each side, so the stage's panel stays visible as a
    // frame: a 600 stage shows a 580 picture.
    engine::RectTransform* picture = W::Fill(*rt.GetGameObject(), "imgStage");
    picture->Stretch({10, 10}, {10, 10});
    auto* image = picture->GetGameObject()->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

// A button with the video mark before its caption; the channel's "vlogo" switch may hide the mark.
engine::Button* VideoButton(W& widgets, engine::RectTransform& rt, std::string_view caption, const Color& face, float fontSize)
{
    engine::Button* button = widgets.MakeButton(rt, caption, face, fontSize);
    // The caption is looked up by the name "Text" and dereferenced unchecked, so this relies on
    // MakeButton creating a child with that name. SpendButton relies on it too.
    engine::RectTransform* text = engine::RectTransform::Of(*button->GetGameObject()->Find("Text"));
    // The mark follows the button's height up to a cap of 76: the 90-high rename button gets 66,
    // while the 104-high block button would get 80 and is held at 76. The caption then starts 30
    // further right than the mark's width, at 96 and 106.
    const float mark = std::min(rt.sizeDelta.y - 24, 76.0f);
    text->Stretch({mark + 30, 14}, {10, 4});
    engine::GameObject* logo = widgets.MakeVideoMark(*button->GetGameObject(), mark);
    // The switch component sits on the button and not on the mark it may hide, so hiding the mark
    // does not deactivate the component's own object.
    button->GetGameObject()->AddComponent<VideoLogoConfig>()->logo = logo;
    return button;
}

// A button with the consumable's picture before its caption.
engine::Button* SpendButton(W& widgets, engine::RectTransform& rt, std::string_view caption, const Color& face,
                            const std::shared_ptr<engine::Sprite>& icon)
{
    engine::Button* button = widgets.MakeButton(rt, caption, face, 42);
    // Without an icon the button keeps MakeButton's own caption layout. With one, the picture
    // covers 18 to 94 and the caption begins at 96.
    if (!icon) return button;
    engine::RectTransform* text = engine::RectTransform::Of(*button->GetGameObject()->Find("Text"));
    text->Stretch({96, 14}, {10, 4});
    engine::RectTransform* picture = W::Place(*button->GetGameObject(), "iIcon", {0, 0.5f}, {18, 4}, {76, 76});
    auto* image = picture->GetGameObject()->AddComponent<engine::Image>();
    image->sprite = icon;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return button;
}

// A row of `count` pips: each a slot holding its lit pip as its first child.
engine::GameObject* PipRow(W& widgets, engine::GameObject& parent, const char* name, const Vector2& position, const Color& lit)
{
    engine::RectTransform* row = W::Place(parent, name, {0, 0}, position, {PipPitch * Pips, PipSize});
    // Both discs are made once and shared by the ten pips. The lit disc is 12 smaller, so a 6-unit
    // ring of the slot shows around it.
    const std::shared_ptr<engine::Sprite> slot = widgets.GetArt().Disc(PipSize, PipSlot, MenuArt::Darker(PipSlot, 0.8f), 4);
    const std::shared_ptr<engine::Sprite> pip = widgets.GetArt().Disc(PipSize - 12, lit, MenuArt::Lighter(lit, 0.35f), 4);
    for (int i = 0; i < Pips; ++i) {
        engine::RectTransform* holder =
            W::Place(*row->GetGameObject(), fmt::format("pip{}", i), {0, 0.5f}, {PipPitch * static_cast<float>(i), 0},
                     {PipSize, PipSize});
        auto* back = holder->GetGameObject()->AddComponent<engine::Image>();
        back->sprite = slot;
        back->raycastTarget = false;
        // This has to stay the holder's first child, since the row is meant to be read by
        // position. It is left active here, so a new row looks full until something sets the pips.
        engine::RectTransform* on = W::Place(*holder->GetGameObject(), "on", {0.5f, 0.5f}, {0, 0}, {PipSize - 12, PipSize - 12});
        auto* image = on->GetGameObject()->AddComponent<engine::Image>();
        image->sprite = pip;
        image->raycastTarget = false;
    }
    return row->GetGameObject();
}

// One consumable block: its title, what it raises (pips or a text), the stock, the spend button and
// the video button in the same place.
struct Block {
    engine::GameObject* root;
    engine::Text* count;
    engine::Button* spend;
    engine::Button* video;
};

// Fills one card row, with index counting down from BlockTop. An empty title creates no title
// line, which leaves that spot to the caller, as the talent block does. The pointers returned
// belong to objects under the card; the Block itself is just a way to hand them to the menu's
// fields.
Block BuildBlock(W& widgets, engine::GameObject& card, const char* name, int index, std::string_view title,
                 std::string_view spendCaption, std::string_view videoCaption, const Color& face,
                 const std::shared_ptr<engine::Sprite>& icon)
{
    engine::RectTransform* rt =
        W::Place(card, name, {0.5f, 1}, {0, BlockTop - BlockPitch * static_cast<float>(index)}, BlockSize);
    Panel(widgets, *rt, Inset({1, 0.97f, 0.9f, 1}, {0.96f, 0.9f, 0.8f, 1}, 36));
    engine::GameObject& root = *rt->GetGameObject();
    Block block{&root, nullptr, nullptr, nullptr};
    if (!title.empty()) Line(root, "tTitle", {0, 1}, {36, -20}, {400, 70}, title, 50, W::Ink);
    // Spend and video buttons share this corner and size, so just one may be active at a time. The
    // video button starts hidden, and the menu swaps them through the fields it receives.
    const Vector2 at{-30, 30};
    block.spend = SpendButton(widgets, *W::Place(root, "spend", {1, 0}, at, BlockButton), spendCaption, face, icon);
    block.video = VideoButton(widgets, *W::Place(root, "video", {1, 0}, at, BlockButton), videoCaption, W::Orange, 42);
    block.video->GetGameObject()->SetActive(false);
    // As wide as the button and with the same right margin, so the centred stock text sits over
    // the button's middle, 10 units above its top edge.
    block.count = Line(root, "tCount", {1, 1}, {-30, -18}, {BlockButton.x, 60}, "拥有0", 40, Cream, TextAnchor::MiddleCenter);
    return block;
}

}  // namespace

MenuMonster* CollectionMenuBuilder::BuildMenuMonster(engine::GameObject& canvas, MenuWidgets& widgets, const Icons& icons)
{
    engine::GameObject& root = *W::Fill(canvas, "MenuMonster")->GetGameObject();
    // Switched off before the component is added and not switched on again here, so the menu does
    // not go live while its fields are still empty.
    root.SetActive(false);
    auto* menu = root.AddComponent<MenuMonster>();
    widgets.MakeBackdrop(root, 0.72f);
    engine::RectTransform* cardRect =
        W::Place(root, "Card", {0.5f, 0}, {0, CardBottom}, {CardWidth, CardTop - CardBottom});
    widgets.MakeCard(*cardRect);
    engine::GameObject& card = *cardRect->GetGameObject();

    // The heading: a normal or a super cube.
    for (auto [field, name, title, face] :
         {std::tuple{&menu->objTitle, "objTitle", "精灵舱", W::Blue}, std::tuple{&menu->objSuperTitle, "objSuperTitle", "超级精灵舱", W::Purple}}) {
        // Both ribbons get the same place and both stay active, so the menu has to show one and
        // hide the other. The tuple carries a pointer to the menu's field, which is how the
        // assignment at the end of the loop reaches the menu although the tuple itself is a copy.
        engine::RectTransform* ribbon = W::Place(card, name, {0.5f, 1}, {0, -30}, {600, 110});
        MenuArt::PanelStyle style = MenuArt::Button(face);
        // Half of the ribbon's height of 110, which makes its ends round. The caption below is
        // raised by 12 to match the lip.
        style.radius = 55;
        style.lip = 12;
        Panel(widgets, *ribbon, style);
        engine::RectTransform* text = W::Fill(*ribbon->GetGameObject(), "Text");
        text->Stretch({0, 12}, {0, 0});
        W::Write(*text, title, 62, Color::White(), MenuArt::Darker(face, 0.45f));
        *field = ribbon->GetGameObject();
    }
    menu->btnCancel = widgets.MakeCloseCross(card, "btnCancel");

    // The stage and the stats beside it.
    menu->imgStage = Stage(widgets, *W::Place(card, "Stage", {0, 1}, {40, -170}, {StageSize, StageSize}));
    engine::GameObject& info = *W::Place(card, "Info", {0, 1}, {InfoLeft, -170}, {CardWidth - InfoLeft - 30, StageSize})->GetGameObject();
    const Vector2 row{CardWidth - InfoLeft - 30, InfoRow};
    float y = 0;
    // Hands out the current row position, then moves down by the step, so the order of the calls
    // below is the order on screen. The name passes 104 to set the stats apart: rows land at 0,
    // -74, -178, -252 and so on to -474, and the last ends at -548, within the 600-high column.
    auto next = [&y](float step = InfoRow) {
        const float at = y;
        y -= step;
        return Vector2{0, at};
    };
    menu->tMonsterType = Line(info, "tMonsterType", {0, 1}, next(), row, "", 46, W::Ink);
    menu->tMonsterName = Line(info, "tMonsterName", {0, 1}, next(InfoRow + 30), row, "", 46, W::Ink);
    menu->txtLevel = Line(info, "txtLevel", {0, 1}, next(), row, "", 44, Cream);
    menu->txtHp = Line(info, "txtHp", {0, 1}, next(), row, "", 44, Cream);
    menu->txtDamage = Line(info, "txtDamage", {0, 1}, next(), row, "", 44, Cream);
    menu->txtAttackSpeed = Line(info, "txtAttackSpeed", {0, 1}, next(), row, "", 44, Cream);
    menu->txtRange = Line(info, "txtRange", {0, 1}, next(), row, "", 44, Cream);

    // The cube's damage, under the stage.
    engine::GameObject& loss = *W::Place(card, "objLoss", {0, 1}, {40, -790}, {CardWidth - 80, 90})->GetGameObject();
    Line(loss, "tLossTitle", {0, 0.5f}, {0, 0}, {300, 70}, "精灵舱损坏度", 42, Cream);
    menu->tLoss = Line(loss, "tLoss", {0, 0.5f}, {300, 0}, {240, 70}, "", 46, W::Red);
    // Renaming, for a final form: beside the damage, under the stats.
    engine::RectTransform* rename = W::Place(loss, "btnChangeName", {1, 0.5f}, {0, 0}, {270, 90});
    // The button is a child of the damage row, so hiding that row hides renaming as well.
    menu->btnChangeName = VideoButton(widgets, *rename, "改名", W::Teal, 42);

    const Block favor = BuildBlock(widgets, card, "blockFavor", 0, "好感度", "喂莓果", "领莓果", W::Red, icons.berry);
    menu->degreeProgressParent = PipRow(widgets, *favor.root, "degreeProgressParent", {40, 40}, FavorPip);
    menu->btnUpDegree = favor.spend;
    menu->btnRewardFruit = favor.video;
    menu->tFruitCounts = favor.count;
    const Block hunger = BuildBlock(widgets, card, "blockHunger", 1, "饱食度", "喂树叶", "领树叶", W::Green, icons.food);
    menu->hungerDegreeProgressParent = PipRow(widgets, *hunger.root, "hungerDegreeProgressParent", {40, 40}, HungerPip);
    menu->btnUpHungerValue = hunger.spend;
    menu->btnRewardFood = hunger.video;
    menu->tFoodCounts = hunger.count;
    // The talent block shows its value where the others show pips.
    const Block talent = BuildBlock(widgets, card, "blockTalent", 2, "", "喝泉水", "领泉水", W::Blue, icons.spring);
    // Takes the place of the title that the empty string above suppressed.
    menu->tMonsterTalent = Line(*talent.root, "tMonsterTalent", {0, 1}, {36, -20}, {620, 70}, "", 50, W::Ink);
    Line(*talent.root, "tTips", {0, 0}, {40, 34}, {640, 60}, "森林泉水提升天赋，最高100", 38, Cream);
    menu->btnUpTalent = talent.spend;
    menu->btnRewardSpring = talent.video;
    menu->tSpringCounts = talent.count;

    // A bare rect under the root, not the card, because it marks a place on the screen below the
    // card.
    menu->nativeRect = W::Place(root, "nativeRect", {0.5f, 0}, {0, NativeBottom}, NativeFrameSize);

    // The rename panel, over the card.
    engine::GameObject& panel = *W::Fill(root, "objChangeNamePanel")->GetGameObject();
    widgets.MakeBackdrop(panel, 0.5f);
    engine::RectTransform* nameCard = W::Place(panel, "Card", {0.5f, 0.5f}, {0, 420}, {960, 620});
    widgets.MakeCard(*nameCard);
    engine::GameObject& n = *nameCard->GetGameObject();
    W::Write(*W::Place(n, "tTitle", {0.5f, 1}, {0, -50}, {860, 100}), "给精灵起名", 64, W::Ink);
    engine::RectTransform* field = W::Place(n, "inputFieldName", {0.5f, 0.5f}, {0, 30}, {760, 130});
    // Panel turns touches off, but the input field needs its background to receive them in order
    // to be selected.
    Panel(widgets, *field, Inset(Color::White(), {0.95f, 0.95f, 0.95f, 1}, 30))->raycastTarget = true;
    auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
    engine::RectTransform* typed = W::Fill(*field->GetGameObject(), "Text");
    typed->Stretch({36, 10}, {36, 10});
    input->textComponent = W::Write(*typed, "", 60, W::Ink, Color::Clear(), TextAnchor::MiddleLeft);
    engine::RectTransform* hint = W::Fill(*field->GetGameObject(), "tPlaceHolder");
    // Same insets as the typed text, so the hint stands exactly where the first letter will
    // appear.
    hint->Stretch({36, 10}, {36, 10});
    menu->tPlaceHolder = W::Write(*hint, "", 60, {0.62f, 0.6f, 0.58f, 1}, Color::Clear(), TextAnchor::MiddleLeft);
    input->placeholder = menu->tPlaceHolder.Get();
    input->caretColor = W::Ink;
    menu->inputFieldName = input;
    Line(n, "tTips", {0.5f, 0.5f}, {0, -80}, {760, 60}, "最多5个字", 38, Cream, TextAnchor::MiddleCenter);
    menu->btnConfirmName = widgets.MakeButton(*W::Place(n, "btnConfirmName", {0.5f, 0}, {0, 50}, {380, 150}), "确定", W::Green, 60);
    // Closing puts the panel away; the rename stays paid for its slot.
    engine::RectTransform* cross = W::Place(n, "btnCloseName", {1, 1}, {22, 22}, {110, 110});
    // With an offset of 22 this pivot centres the 110-unit cross on the card's corner: it reaches
    // 22 + 0.3 x 110 = 55 beyond the corner and 0.7 x 110 - 22 = 55 inside it.
    cross->pivot = {0.7f, 0.7f};
    engine::Button* close = widgets.MakeButton(*cross, "X", W::Red, 56);
    menu->objChangeNamePanel = &panel;
    panel.SetActive(false);
    // The callback can outlive the panel, so it holds a Ref and tests it before use instead of
    // keeping a raw pointer.
    engine::Ref<engine::GameObject> renamePanel = &panel;
    const auto putAway = [renamePanel] {
        if (renamePanel) renamePanel->SetActive(false);
    };
    close->onClick.AddListener(menu, putAway);
    // The panel is registered separately from the root, with the same action as the cross: closing
    // it hides just the panel and leaves the monster menu open, whereas the root's action hides
    // the whole menu.
    StackedPanel::Attach(panel, putAway);

    engine::Ref<MenuMonster> self = menu;
    StackedPanel::Attach(root, [self] {
        if (self) self->Hide();
    });
    return menu;
}

// Follows the same steps as the monster menu: root off, component added, widgets stored in its
// fields, Hide registered as the close action. It has no close cross, so on the card itself the
// player has the two answers alone.
MenuMonsterFavor* CollectionMenuBuilder::BuildMenuMonsterFavor(engine::GameObject& canvas, MenuWidgets& widgets)
{
    engine::GameObject& root = *W::Fill(canvas, "MenuMonsterFavor")->GetGameObject();
    root.SetActive(false);
    auto* menu = root.AddComponent<MenuMonsterFavor>();
    widgets.MakeBackdrop(root, 0.72f);
    // Above the native ad's frame of the result menu under it.
    engine::RectTransform* cardRect = W::Place(root, "Card", {0.5f, 0}, {0, FavorCardBottom}, {1040, 1300});
    // The card spans 1010 to 2310, which keeps it 30 above the ad's upper limit of 980.
    widgets.MakeCard(*cardRect);
    engine::GameObject& card = *cardRect->GetGameObject();
    menu->tTitle = W::Write(*W::Place(card, "tTitle", {0.5f, 1}, {0, -50}, {960, 110}), "", 70, W::Ink);
    menu->tMonsterType = W::Write(*W::Place(card, "tMonsterType", {0.5f, 1}, {0, -165}, {600, 70}), "", 48, W::Ink);
    menu->imgStage = Stage(widgets, *W::Place(card, "Stage", {0.5f, 1}, {0, -250}, {StageSize, StageSize}));
    W::Write(*W::Place(card, "tTips", {0.5f, 0}, {0, 240}, {940, 130}), "它的好感度降到了0，\n放它离开，还是安抚它？", 44,
             Cream);
    // The two 420-wide buttons are centred 240 to either side of the middle, which leaves 60
    // between them and 70 to each edge of the 1040-wide card.
    menu->bLetHimGo = widgets.MakeButton(*W::Place(card, "bLetHimGo", {0.5f, 0}, {-240, 60}, {420, 170}), "放它走", W::Grey, 60);
    menu->bPacify = VideoButton(widgets, *W::Place(card, "bPacify", {0.5f, 0}, {240, 60}, {420, 170}), "安抚", W::Orange, 60);
    engine::Ref<MenuMonsterFavor> self = menu;
    StackedPanel::Attach(root, [self] {
        if (self) self->Hide();
    });
    return menu;
}
