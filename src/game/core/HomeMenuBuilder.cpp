/*
 * Builds the home screen's object tree in code and stores its controls in the fields of MenuHome.
 * Build creates an inactive root, then adds the settings button, a column of tiles on either side,
 * and the safari buttons, free-capture pill, play button and cheat panel in the middle. The
 * helpers share one pattern: W::Place makes a named rectangle from an anchor, a position and a
 * size, and MenuWidgets dresses it as a button, text or mark. Positions are canvas units measured
 * from the anchor, with y pointing up.
 */
#include "game/core/HomeMenuBuilder.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/core/CheatPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuHome.h"
#include "game/monsters/Safari.h"
#include "game/core/MenuWidgets.h"

using engine::Color;
using engine::Vector2;
using W = MenuWidgets;

namespace {

constexpr Vector2 TileSize{176, 176};
constexpr float ColumnTop = -430;  // canvas units from the top edge to the first tile's top
// Rows repeat every 262 units: 176 for the tile itself, which leaves 86 for the caption and the
// gap below it.
constexpr float TileStep = 262;    // tile and caption

engine::Button* Tile(W& widgets, engine::GameObject& root, const char* name, bool left, int row, std::string_view glyph,
                     std::string_view caption, const Color& face)
{
    const Vector2 anchor = left ? Vector2{0, 1} : Vector2{1, 1};
    // The sign of x mirrors the 44-unit side margin between the columns. Row 2, for example,
    // starts at -430 - 262 * 2 = -954.
    const Vector2 position{left ? 44.0f : -44.0f, ColumnTop - TileStep * static_cast<float>(row)};
    return widgets.MakeTile(*W::Place(root, name, anchor, position, TileSize), glyph, caption, face);
}

// Makes one button per configured safari, each with a BSafari component that receives the button,
// its map, its unlock conditions and the two marks laid over it. The menu gets them in the order
// of `safaris`, so indices match.
void BuildSafaris(W& widgets, engine::GameObject& root, MenuHome& menu, const std::vector<HomeMenuBuilder::Safari>& safaris)
{
    engine::RectTransform* area = W::Place(root, "allSafari", {0.5f, 0}, {0, 930}, {1140, 300});
    menu.allSafari = area->GetGameObject();
    engine::RectTransform* title = W::Place(*area->GetGameObject(), "tSafarisTitle", {0.5f, 1}, {0, 0}, {600, 70});
    W::Write(*title, "狩猎区", 48, W::Gold, {0.25f, 0.12f, 0.02f, 0.95f});
    // The 70-unit title at the top and the 210-unit list at the bottom leave 20 of the area's 300
    // units between them.
    engine::RectTransform* list = W::Place(*area->GetGameObject(), "tSafaris", {0.5f, 0}, {0, 0}, {1140, 210});
    menu.tSafaris = list->GetGameObject();

    const float width = 520, gap = 40;
    const float span = static_cast<float>(safaris.size()) * width + static_cast<float>(safaris.size() - 1) * gap;
    for (std::size_t i = 0; i < safaris.size(); ++i) {
        // Centres the row on the list. Two safaris span 2 * 520 + 40 = 1080 units, so their
        // centres fall at -540 + 260 = -280 and at 280.
        const float x = -span / 2 + width / 2 + static_cast<float>(i) * (width + gap);
        engine::RectTransform* rt = W::Place(*list->GetGameObject(), fmt::format("bSafaris{}", i), {0.5f, 0.5f}, {x, 0}, {width, 190});
        // The last argument names the caption's object; the Find("tName") further down depends on
        // the same name.
        engine::Button* button = widgets.MakeButton(*rt, safaris[i].name, W::Teal, 56, "tName");
        engine::GameObject& object = *button->GetGameObject();
        engine::RectTransform* lock = W::Place(object, "bannerUnlock", {0.5f, 0}, {0, -34}, {300, 64});
        auto* lockImage = lock->GetGameObject()->AddComponent<engine::Image>();
        // The panel is drawn for the rectangle's size, so the rectangle has to be placed first.
        lockImage->sprite = widgets.GetArt().Panel(lock->sizeDelta, MenuArt::Button(W::Grey));
        // Presses on the banner go through to the button beneath it.
        lockImage->raycastTarget = false;
        W::Write(*W::Fill(*lock->GetGameObject(), "tLevel"), fmt::format("第{}关解锁", safaris[i].levelUnlock), 34, Color::White());
        // Both the banner and the video badge begin hidden; BSafari receives them below together
        // with the unlock level.
        lock->GetGameObject()->SetActive(false);
        engine::GameObject* badge = widgets.MakeVideoMark(object, 84);
        badge->SetActive(false);
        auto* safari = object.AddComponent<BSafari>();
        safari->bSafari = button;
        safari->safariMap = safaris[i].safariMap;
        safari->levelUnlock = safaris[i].levelUnlock;
        safari->unlockedBy = safaris[i].unlockedBy;
        safari->bannerUnlock = lock->GetGameObject();
        safari->iReward = badge;
        safari->tName = object.Find("tName")->GetComponent<engine::Text>();
        menu.bSafaris.emplace_back(safari);
    }
}

// Builds a display-only pill of two texts. The left one starts empty and is kept in the menu, so
// it can be filled in later; the tip beside it is fixed.
void BuildFreeCapture(W& widgets, engine::GameObject& root, MenuHome& menu)
{
    engine::RectTransform* pill = W::Place(root, "objFreeCapture", {0.5f, 0}, {0, 770}, {700, 96});
    auto* image = pill->GetGameObject()->AddComponent<engine::Image>();
    MenuArt::PanelStyle style;
    style.top = {0.2f, 0.14f, 0.32f, 0.82f};
    style.bottom = {0.14f, 0.1f, 0.24f, 0.82f};
    style.edge = {1, 0.86f, 0.3f, 0.9f};
    // Half of the pill's height of 96, which makes its ends full half circles.
    style.radius = 48;
    style.rim = 4;
    image->sprite = widgets.GetArt().Panel(pill->sizeDelta, style);
    image->raycastTarget = false;
    // The text runs from 40 to 260 and is aligned right, while the tip starts at 276 and is
    // aligned left, so the two read as one line with a 16-unit gap whatever the length of the
    // first.
    engine::RectTransform* level = W::Place(*pill->GetGameObject(), "tFreeCaptureText", {0, 0.5f}, {40, 0}, {220, 80});
    menu.tFreeCaptureText = W::Write(*level, "", 46, W::Gold, Color::Clear(), engine::TextAnchor::MiddleRight);
    engine::RectTransform* tips = W::Place(*pill->GetGameObject(), "tFreeCaptureTips", {0, 0.5f}, {276, 0}, {400, 80});
    W::Write(*tips, "免费获得精灵舱", 42, Color::White(), Color::Clear(), engine::TextAnchor::MiddleLeft);
    menu.objFreeCapture = pill->GetGameObject();
}

}  // namespace

void HomeMenuBuilder::BuildCheatRow(MenuWidgets& widgets, engine::GameObject& root)
{
    // Two columns in the clear middle of the screen, under the level label.
    engine::RectTransform* rt = W::Place(root, "CheatPanel", {0.5f, 1}, {0, -400}, {540, 360});
    auto* panel = rt->GetGameObject()->AddComponent<CheatPanel>();
    engine::GameObject& holder = *rt->GetGameObject();
    const Vector2 size{260, 100};
    // Maps a grid cell to a position. Columns lie at -140 and 140, so cells 260 wide leave 20
    // units between them and fill the panel's 540. Rows step by 125, so three rows of 100 take 350
    // of its 360 units.
    auto at = [](int column, int row) { return Vector2{column == 0 ? -140.0f : 140.0f, -row * 125.0f}; };

    engine::RectTransform* field = W::Place(holder, "inputNumber", {0.5f, 1}, at(0, 0), size);
    auto* back = field->GetGameObject()->AddComponent<engine::Image>();
    back->color = {1, 1, 1, 0.95f};
    auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
    engine::RectTransform* typed = W::Fill(*field->GetGameObject(), "Text");
    typed->Stretch({20, 8}, {20, 8});
    input->textComponent = W::Write(*typed, "", 48, W::Ink, Color::Clear(), engine::TextAnchor::MiddleLeft);
    // Uses the same insets as the typed text, so the hint stands exactly where the input appears.
    engine::RectTransform* hint = W::Fill(*field->GetGameObject(), "tPlaceHolder");
    hint->Stretch({20, 8}, {20, 8});
    input->placeholder = W::Write(*hint, "编号/关卡", 40, W::Grey, Color::Clear(), engine::TextAnchor::MiddleLeft);
    input->caretColor = W::Ink;
    panel->inputNumber = input;

    struct Cheat {
        // Points at the panel's own reference, which lets the loop below store each new button
        // directly in its field.
        engine::Ref<engine::Button>* field;
        const char* name;
        const char* caption;
        int column, row;
    };
    // The input field holds cell (0, 0), so the buttons take the cells around it, given as column
    // and row. bClockHour at (0, 2), for example, lands at (-140, -250).
    for (const Cheat& cheat : {Cheat{&panel->bAddMonster, "bAddMonster", "加精灵", 1, 0},
                               Cheat{&panel->bSetLevel, "bSetLevel", "设关卡", 1, 1},
                               Cheat{&panel->bAddGoods, "bAddGoods", "加道具", 0, 1},
                               Cheat{&panel->bClockHour, "bClockHour", "时钟+1时", 0, 2}}) {
        engine::RectTransform* button = W::Place(holder, cheat.name, {0.5f, 1}, at(cheat.column, cheat.row), size);
        *cheat.field = widgets.MakeButton(*button, cheat.caption, W::Purple, 40);
    }
}

MenuHome* HomeMenuBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets, const std::vector<Safari>& safaris)
{
    engine::GameObject* root = W::Fill(canvas, "MenuHome")->GetGameObject();
    // Switched off before MenuHome is added, so the menu does not start up while its references
    // are still unset.
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuHome>();

    // Reaches from 120 to 250 units below the top edge, clear of the tile column that starts at
    // 430.
    engine::RectTransform* setting = W::Place(*root, "bSetting", {1, 1}, {-44, -120}, {130, 130});
    menu->bSetting = widgets.MakeButton(*setting, "设置", W::Grey, 38);

    menu->bShop = Tile(widgets, *root, "bShop", false, 0, "店", "商店", W::Orange);
    menu->bGashapon = Tile(widgets, *root, "bGashapon", false, 1, "扭", "扭蛋", W::Purple);
    menu->bHomeLand = Tile(widgets, *root, "bHomeLand", false, 2, "家", "家园", W::Green);
    // Where the channel's mini-video entry shows: under the right column, clear of the tiles.
    W::Place(*root, "miniVideoTarget", {1, 1}, {-36, ColumnTop - TileStep * 3 - 20}, {190, 240});

    menu->bSignIn = Tile(widgets, *root, "bSignIn", true, 0, "签", "签到", W::Red);
    // The dot becomes a child of the tile, so the tile must exist first and the two move and hide
    // together.
    menu->signInRedDot = widgets.MakeRedDot(*menu->bSignIn->GetGameObject(), "signInRedDot");
    menu->bAchivement = Tile(widgets, *root, "bAchivement", true, 1, "成", "成就", W::Blue);
    menu->achivementRedDot = widgets.MakeRedDot(*menu->bAchivement->GetGameObject(), "achivementRedDot");
    menu->bDraw = Tile(widgets, *root, "bDraw", true, 2, "鉴", "图鉴", W::Teal);

    // The gift bag's tile; the gift bag makes it its button (GiftBagBuilder), shown by CheckShowGiftBagBtn.
    Tile(widgets, *root, "GiftBagButton", true, 3, "礼", "礼包", {0.95f, 0.45f, 0.6f, 1})->GetGameObject()->SetActive(false);

    BuildSafaris(widgets, *root, *menu, safaris);
    BuildFreeCapture(widgets, *root, *menu);

    // The middle stacks upwards from the bottom edge: this button covers 500 to 730, the
    // free-capture pill 770 to 866 and the safari area 930 to 1230. Changing one height or offset
    // means checking its neighbours.
    engine::RectTransform* play = W::Place(*root, "bPlay", {0.5f, 0}, {0, 500}, {720, 230});
    menu->bPlay = widgets.MakeButton(*play, "开始游戏", W::Orange, 96);
    BuildCheatRow(widgets, *root);
    // Returned still inactive; Game calls Display on its home menu when the Home state is entered.
    return menu;
}
