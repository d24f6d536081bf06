/*
 * Builds the capture screens in code: the slot bar, the panel of all slots and the let-go
 * confirmation. Build makes the confirmation first, hands it to the panel and the bar, and then
 * puts the three in drawing order. Slot buttons on the bar and the panel's pattern button come
 * from the same BuildButtonWith, which hangs the pictures of a CubeArt on a tree of rects and
 * stores each piece in the BtCaptureCube. The pictures are painted pixel by pixel with Picture, so
 * no image files are read here. The screens' roots are returned inactive.
 */
#include "game/capture/CaptureUiBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/BtUnlockSlot.h"
#include "game/capture/FreeCaptiveTips.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/MenuWidgets.h"
#include "game/widgets/ScrollDragItem.h"
#include "platform/channel_sdk/PanelBuilder.h"

using engine::Color;
using engine::Vector2;
using platform::PanelBuilder;

namespace {

constexpr float ButtonSize = 190;
// In canvas units. The bar's buttons stand 30 above its bottom edge, so 30 + 190 + 30 fills this
// height.
constexpr float BarHeight = 250;
// The channel's banner runs along the bottom edge, 160 high: the bar stands on it, not under it.
constexpr float BannerReserve = 160;
constexpr float PanelHeight = 1800;
const Color White = Color::White();
const Color Ink{0.12f, 0.14f, 0.2f, 1};

// --- the cube pictures, drawn once per build ---

class Picture {
public:
    Picture(int width, int height) : _texture(std::make_shared<engine::Texture>(width, height, engine::Texture::Format::Rgba8))
    {
        // Alpha 0 everywhere, so pixels that no Fill covers let the background show.
        std::fill(_texture->GetPixels().begin(), _texture->GetPixels().end(), 0);
    }

    // Fills the pixels whose centre lies inside `inside(x, y)` (pixel units, y down).
    template <class Shape>
    void Fill(const Color& color, Shape inside)
    {
        // Overwrites colour and alpha without blending, so the last shape drawn over a pixel wins
        // and callers paint from back to front. Edges are hard, since a pixel is either in or out.
        std::vector<std::uint8_t>& pixels = _texture->GetPixels();
        const int w = _texture->GetWidth();
        for (int y = 0; y < _texture->GetHeight(); ++y) {
            for (int x = 0; x < w; ++x) {
                if (!inside(x + 0.5f, y + 0.5f)) continue;
                std::uint8_t* p = &pixels[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = Byte(color.r);
                p[1] = Byte(color.g);
                p[2] = Byte(color.b);
                p[3] = Byte(color.a);
            }
        }
    }

    std::shared_ptr<engine::Sprite> ToSprite()
    {
        // Fill writes straight into the pixel memory, so the texture has to be told of the change
        // afterwards.
        _texture->MarkChanged();
        return engine::Sprite::FromTexture(_texture);
    }

private:
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128 and 1 gives 255. Without the clamp a
    // value above 1 could overflow the byte.
    static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

    std::shared_ptr<engine::Texture> _texture;
};

// Moves the point to the nearest place in the rectangle shrunk by radius and accepts it if it lies
// within radius of there. For (2, 2, 126, 126, 24), the corner point (2.5, 2.5) is measured from
// (26, 26): 2 * 23.5 * 23.5 = 1104.5 exceeds 576, so it is out. The edge point (64, 2.5) is
// measured from (64, 26), and 552.25 keeps it in. The radius must not exceed half of either side,
// or std::clamp gets its bounds reversed.
auto RoundedRect(float x0, float y0, float x1, float y1, float radius)
{
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

auto Circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Color Darker(const Color& c, float f)
{
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// A cube seen from the front: a rounded body with a dark seam and a round latch in the middle.
std::shared_ptr<engine::Sprite> CubePicture(const Color& body)
{
    // The order of the fills makes the picture: the dark shape shows as a rim 6 pixels wide around
    // the body, the lower part is shaded from y = 70, where the seam ends, and the latch goes over
    // the seam. The seam has no limit in x and runs the full width.
    Picture picture(128, 128);
    picture.Fill(Darker(body, 0.45f), RoundedRect(2, 2, 126, 126, 24));
    picture.Fill(body, RoundedRect(8, 8, 120, 120, 19));
    picture.Fill(Darker(body, 0.8f), RoundedRect(8, 70, 120, 120, 19));
    picture.Fill(Ink, [](float, float y) { return y > 58 && y < 70; });
    picture.Fill(Ink, Circle(64, 64, 20));
    picture.Fill(White, Circle(64, 64, 12));
    return picture.ToSprite();
}

// The lid over the cube's top half: white, so that its tint is the species' colour.
std::shared_ptr<engine::Sprite> LidPicture()
{
    // The same left, top, right and radius as CubePicture's body, so at equal scale the lid
    // matches its upper half. The shape reaches to 80 in a picture 64 high, which cuts its lower
    // corners off and leaves a nearly straight edge.
    Picture picture(128, 64);
    picture.Fill(White, RoundedRect(8, 8, 120, 80, 19));
    return picture.ToSprite();
}

std::shared_ptr<engine::Sprite> CrossPicture()
{
    Picture picture(64, 64);
    // Two diagonals, x = y and x + y = 64; the limit of 7 makes each bar about 10 pixels across.
    picture.Fill(Color{0.9f, 0.1f, 0.1f, 1}, [](float x, float y) {
        return std::abs(x - y) < 7 || std::abs(x + y - 64) < 7;
    });
    return picture.ToSprite();
}

// The slot button's own background: its colour is in the picture, so that the button's white or
// grey tint (enabled or not) keeps it.
std::shared_ptr<engine::Sprite> BackgroundPicture()
{
    Picture picture(96, 96);
    picture.Fill(Color{0.3f, 0.38f, 0.55f, 0.95f}, RoundedRect(0, 0, 96, 96, 16));
    picture.Fill(Color{0.16f, 0.21f, 0.33f, 0.95f}, RoundedRect(4, 4, 92, 92, 13));
    return picture.ToSprite();
}

// The hunger strip: PipCells cells of PipCell pixels in a row (a pip in each) on a dark band with a
// margin of PipMargin around them. `band` is the band's colour (transparent for the lit row).
constexpr int PipCells = BtCaptureCube::HungerPipCount;
constexpr int PipCell = 44, PipMargin = 8;  // pixels of the pictures: two per canvas unit
std::shared_ptr<engine::Sprite> PipRowPicture(const Color& band, const Color& pip, int margin)
{
    // Pip i is centred at margin + (i + 0.5) * 44, so with a margin of 8 the first two stand at 30
    // and 74. The radius of 17 leaves 10 pixels between neighbours.
    Picture picture(PipCells * PipCell + 2 * margin, PipCell + 2 * margin);
    if (band.a > 0) picture.Fill(band, RoundedRect(0, 0, PipCells * PipCell + 2 * margin, PipCell + 2 * margin, 12));
    for (int i = 0; i < PipCells; ++i)
        picture.Fill(pip, Circle(margin + (i + 0.5f) * PipCell, margin + PipCell / 2.0f, 17));
    return picture.ToSprite();
}

// Constructing one paints all eight pictures, which is why the bar makes a single CubeArt and
// passes it by reference to each button. The images share the sprites through shared_ptr and keep
// them after the CubeArt is gone.
struct CubeArt {
    std::shared_ptr<engine::Sprite> background = BackgroundPicture();
    std::shared_ptr<engine::Sprite> normal = CubePicture({0.92f, 0.94f, 0.98f, 1});
    std::shared_ptr<engine::Sprite> super = CubePicture({0.67f, 0.3f, 0.95f, 1});
    std::shared_ptr<engine::Sprite> golden = CubePicture({1.0f, 0.78f, 0.2f, 1});
    std::shared_ptr<engine::Sprite> lid = LidPicture();
    std::shared_ptr<engine::Sprite> cross = CrossPicture();
    // Dark pips on their band, and the white ones lit over them (tinted by the button).
    std::shared_ptr<engine::Sprite> pipsOff =
        PipRowPicture({0.05f, 0.06f, 0.1f, 0.85f}, {0.2f, 0.23f, 0.3f, 1}, PipMargin);
    std::shared_ptr<engine::Sprite> pipsLit = PipRowPicture({0, 0, 0, 0}, White, 0);
};

// White leaves the sprite's own colours as they are. The sprite may be null for pictures that are
// filled in later. These images do not take presses, so a press on them reaches the button behind.
engine::Image* PictureImage(engine::GameObject& parent, const char* name, const Vector2& position, const Vector2& size,
                       const std::shared_ptr<engine::Sprite>& sprite)
{
    engine::RectTransform* rt = PanelBuilder::Place(parent, name, {0.5f, 0.5f}, position, size);
    engine::Image* image = PanelBuilder::Paint(*rt, White, false);
    image->sprite = sprite;
    image->preserveAspect = true;
    return image;
}

engine::Button* SmallButton(engine::GameObject& parent, const char* name, const Vector2& anchor, const Vector2& position,
                            const Vector2& size, const char* caption, const Color& color, float fontSize = 28)
{
    engine::RectTransform* rt = PanelBuilder::Place(parent, name, anchor, position, size);
    return PanelBuilder::MakeButton(*rt, caption, color, fontSize);
}

// The four images of one look (normal or super) under `group`.
struct Look {
    engine::Image* cube;
    engine::Image* top;
    engine::Image* topMonster;
    engine::Image* golden;
};

Look BuildLook(const CubeArt& art, engine::GameObject& group, const std::shared_ptr<engine::Sprite>& cube,
               const char* cubeName, const char* topName, const char* topMonsterName, const char* goldenName)
{
    // Later siblings are drawn over earlier ones, so the golden cube covers the plain one and the
    // lid lies over both. The lid's place follows from the cube's: the cube spans -60 to 80 in
    // height, its upper half is 10 to 80, so the lid is 70 high around 45. topMonster hangs under
    // the lid and is hidden along with it.
    Look look{};
    look.cube = PictureImage(group, cubeName, {0, 10}, {140, 140}, cube);
    look.golden = PictureImage(group, goldenName, {0, 10}, {140, 140}, art.golden);
    look.top = PictureImage(group, topName, {0, 45}, {140, 70}, art.lid);
    look.topMonster = PictureImage(*look.top->GetGameObject(), topMonsterName, {0, 4}, {84, 84}, nullptr);
    return look;
}

BtCaptureCube* BuildButtonWith(const CubeArt& art, engine::GameObject& parent, const char* name);

}  // namespace

BtCaptureCube* CaptureUiBuilder::BuildButton(engine::GameObject& parent, const char* name)
{
    return BuildButtonWith(CubeArt{}, parent, name);
}

namespace {

BtCaptureCube* BuildButtonWith(const CubeArt& art, engine::GameObject& parent, const char* name)
{
    engine::RectTransform* rt = PanelBuilder::Place(parent, name, {0.5f, 0.5f}, {0, 0}, {ButtonSize, ButtonSize});
    engine::GameObject& root = *rt->GetGameObject();
    // Inactive while components are added and fields filled, and returned so; the caller activates
    // it, or keeps it as a pattern.
    root.SetActive(false);
    engine::Image* background = PanelBuilder::Paint(*rt, White, true);
    background->sprite = art.background;
    auto* outline = root.AddComponent<engine::Outline>();
    outline->effectColor = {1, 0.85f, 0.1f, 1};
    outline->effectDistance = {8, -8};
    outline->useGraphicAlpha = false;
    outline->SetEnabled(false);
    auto* action = root.AddComponent<engine::Button>();
    action->targetGraphic = background;

    auto* button = root.AddComponent<BtCaptureCube>();
    button->bAction = action;
    button->_outline = outline;

    // Both looks are built in full, so a slot that becomes super needs only the groups switched. A
    // new button shows the normal one, without gold.
    engine::GameObject& normal = *PanelBuilder::Fill(root, "objNormalCapture")->GetGameObject();
    engine::GameObject& super = *PanelBuilder::Fill(root, "objSuperCapture")->GetGameObject();
    const Look n = BuildLook(art, normal, art.normal, "captureCubeImg", "captureCubeTop", "captureCubeTopMonster", "goldenCaptureCube");
    const Look s = BuildLook(art, super, art.super, "superCaptureCubeImg", "superCaptureCubeTop", "superCaptureCubeTopMonster",
                             "superGoldenCaptureCube");
    button->objNormalCapture = &normal;
    button->objSuperCapture = &super;
    button->captureCubeImg = n.cube;
    button->captureCubeTop = n.top;
    button->captureCubeTopMonster = n.topMonster;
    button->goldenCaptureCube = n.golden;
    button->superCaptureCubeImg = s.cube;
    button->superCaptureCubeTop = s.top;
    button->superCaptureCubeTopMonster = s.topMonster;
    button->superGoldenCaptureCube = s.golden;
    super.SetActive(false);
    n.golden->GetGameObject()->SetActive(false);
    s.golden->GetGameObject()->SetActive(false);

    button->iMonsterSprite = PictureImage(root, "iMonsterSprite", {0, 10}, {150, 150}, nullptr);
    button->iMonsterSprite->GetGameObject()->SetActive(false);
    button->koSprite = PictureImage(root, "koSprite", {0, 10}, {120, 120}, art.cross);
    button->koSprite->GetGameObject()->SetActive(false);

    engine::RectTransform* nameRect = PanelBuilder::Place(root, "tName", {0.5f, 0}, {0, 4}, {ButtonSize, 42});
    button->tName = PanelBuilder::Write(*nameRect, "", 30, White);

    // The hunger pips on a dark strip just under the button, in the room the bar and the grid leave;
    // two images whatever the hunger.
    const Vector2 lit{PipCells * PipCell / 2.0f, PipCell / 2.0f};
    // The unlit picture has 8 pixels of margin on each side, 16 in all, which at two pixels per
    // unit makes 8 units: hence PipMargin is added undivided.
    engine::RectTransform* strip =
        PanelBuilder::Place(root, "objHunger", {0.5f, 0}, {0, -3}, lit + Vector2(PipMargin, PipMargin));
    // Hangs from its top edge, 3 units below the button and 22 + 8 = 30 high.
    strip->pivot = {0.5f, 1};
    PanelBuilder::Paint(*strip, White, false)->sprite = art.pipsOff;
    engine::Image* fill = PictureImage(*strip->GetGameObject(), "hungerFill", {0, 0}, lit, art.pipsLit);
    // PictureImage keeps the aspect, but this image is to be cut from one side. The lit row has no
    // margin, so a fill of k / PipCells ends exactly on a cell border: for k = 3 that is pixel
    // 132, between the third pip's edge at 127 and the fourth's at 137.
    fill->preserveAspect = false;
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    button->hungerFill = fill;
    button->objHunger = strip->GetGameObject();
    strip->GetGameObject()->SetActive(false);

    // The let-go and offer tags sit on the button's top edge, clear of the portrait on the lid.
    engine::Button* del = SmallButton(root, "bDel", {1, 1}, {6, 30}, {84, 48}, "放生", {0.85f, 0.25f, 0.25f, 1}, 26);
    button->bDel = del;
    del->GetGameObject()->SetActive(false);

    engine::GameObject& upgrade = *PanelBuilder::Place(root, "bannerUpgrade", {0, 1}, {-6, 30}, {84, 48})->GetGameObject();
    button->bUpgrade = PanelBuilder::MakeButton(*PanelBuilder::Fill(upgrade, "bUpgrade"), "升级", {0.2f, 0.65f, 0.3f, 1}, 26);
    button->bannerUpgrade = &upgrade;
    upgrade.SetActive(false);

    // Placed at the same corner and offset as bannerUpgrade, so with both active this one would
    // cover it.
    engine::GameObject& evolve = *PanelBuilder::Place(root, "bannerEvolve", {0, 1}, {-6, 30}, {110, 48})->GetGameObject();
    engine::RectTransform* evolveRect = PanelBuilder::Fill(evolve, "bEnvolve");
    PanelBuilder::Paint(*evolveRect, {0.95f, 0.55f, 0.1f, 1}, true);
    button->bEnvolve = evolveRect->GetGameObject()->AddComponent<engine::Button>();
    button->tEvolve = PanelBuilder::Label(*evolveRect->GetGameObject(), "tEvolve", "进化", 26, White);
    button->bannerEvolve = &evolve;
    evolve.SetActive(false);

    engine::Button* repair = SmallButton(root, "bRepair", {0.5f, 0.5f}, {0, -20}, {150, 60}, "修复", {0.2f, 0.5f, 0.9f, 1});
    engine::RectTransform* mark = PanelBuilder::Place(*repair->GetGameObject(), "repairBanner", {1, 1}, {14, 14}, {56, 34});
    PanelBuilder::Paint(*mark, {0.95f, 0.75f, 0.1f, 1}, false);
    PanelBuilder::Label(*mark->GetGameObject(), "Text", "视频", 20, Ink);
    button->bRepair = repair;
    button->repairBanner = mark->GetGameObject();
    repair->GetGameObject()->SetActive(false);
    return button;
}

}  // namespace

FreeCaptiveTips* CaptureUiBuilder::BuildFreeCaptiveTips(engine::GameObject& canvas, MenuWidgets& widgets)
{
    using W = MenuWidgets;
    engine::GameObject& root = *W::Fill(canvas, "FreeCaptiveTips")->GetGameObject();
    root.SetActive(false);
    widgets.MakeBackdrop(root, 0.6f);
    auto* tips = root.AddComponent<FreeCaptiveTips>();

    // The card above the native ad's frame.
    engine::RectTransform* window = W::Place(root, "Window", {0.5f, 0}, {0, 1080}, {1000, 700});
    widgets.MakeCard(*window);
    engine::GameObject& w = *window->GetGameObject();
    W::Write(*W::Place(w, "tTitle", {0.5f, 1}, {0, -50}, {900, 110}), "放生精灵", 72, W::Ink);
    W::Write(*W::Place(w, "tQuestion", {0.5f, 1}, {0, -170}, {900, 80}), "放生后精灵舱会受损", 44, {0.47f, 0.33f, 0.2f, 1});
    tips->tTips = W::Write(*W::Place(w, "tTips", {0.5f, 0.5f}, {0, 20}, {900, 110}), "", 56, W::Ink);
    tips->bYes = widgets.MakeButton(*W::Place(w, "bYes", {0.5f, 0}, {-220, 70}, {380, 160}), "放生", W::Red, 62);
    tips->bNo = widgets.MakeButton(*W::Place(w, "bNo", {0.5f, 0}, {220, 70}, {380, 160}), "取消", W::Blue, 62);
    engine::RectTransform* cross = W::Place(w, "bCancel", {1, 1}, {22, 22}, {110, 110});
    // The centre of a button 110 wide lies 0.2 * 110 = 22 units back from a pivot at 0.7, which
    // cancels the offset of 22: the cross is centred on the card's corner.
    cross->pivot = {0.7f, 0.7f};
    tips->bCancel = widgets.MakeButton(*cross, "X", W::Red, 56);
    // The native ad's frame, below the card and above the banner.
    tips->nativeRect = W::Place(root, "nativeRect", {0.5f, 0}, {0, 420}, {1000, 560});
    return tips;
}

MenuAllCaptures* CaptureUiBuilder::BuildMenuAllCaptures(engine::GameObject& canvas, FreeCaptiveTips* tips)
{
    engine::RectTransform* rt = PanelBuilder::Fill(canvas, "MenuAllCaptures");
    engine::GameObject& root = *rt->GetGameObject();
    root.SetActive(false);
    engine::Image* backdrop = PanelBuilder::Paint(*rt, {0, 0, 0, 0.45f}, false);

    // winRect: the panel's full size along the bottom; dynamicRect grows to it when opened.
    auto* win = root.CreateChild("winRect")->AddComponent<engine::RectTransform>();
    win->SetAnchors({0, 0}, {1, 0});
    win->pivot = {0.5f, 0};
    win->sizeDelta = {0, PanelHeight};
    auto* dynamic = win->GetGameObject()->CreateChild("dynamicRect")->AddComponent<engine::RectTransform>();
    dynamic->SetAnchors({0, 0}, {1, 0});
    dynamic->pivot = {0.5f, 0};
    // Height 0 is the closed state; the width follows winRect through the anchors.
    dynamic->sizeDelta = {0, 0};
    PanelBuilder::Paint(*dynamic, {0.1f, 0.13f, 0.22f, 0.96f}, true);
    // Clips the shrink button and the scroll area to the present height, so they are uncovered as
    // dynamicRect grows.
    dynamic->GetGameObject()->AddComponent<engine::RectMask2D>();
    engine::GameObject& body = *dynamic->GetGameObject();

    engine::Button* shrink = SmallButton(body, "btnShrink", {0.5f, 1}, {0, -20}, {300, 90}, "收起", {0.3f, 0.45f, 0.7f, 1}, 40);

    engine::RectTransform* viewport = PanelBuilder::Fill(body, "Scroll");
    viewport->Stretch({30, 40}, {30, 130});
    // Almost invisible, but a graphic is needed here for drags that start between the buttons to
    // reach the ScrollRect.
    PanelBuilder::Paint(*viewport, {0, 0, 0, 0.01f}, true);
    viewport->GetGameObject()->AddComponent<engine::RectMask2D>();
    auto* buttons = viewport->GetGameObject()->CreateChild("tButtons")->AddComponent<engine::RectTransform>();
    // Pinned to the viewport's top and as wide as it, so the content grows downward; its height of
    // 0 is replaced by the ContentSizeFitter with what the grid asks for.
    buttons->SetAnchors({0, 1}, {1, 1});
    buttons->pivot = {0.5f, 1};
    buttons->sizeDelta = {0, 0};
    auto* grid = buttons->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {ButtonSize, ButtonSize};
    // Five columns take 5 * 190 + 4 * 36 = 1094 units before padding. The 56 between rows leaves
    // room for the hunger strip, which reaches 33 below a button.
    grid->spacing = {36, 56};
    grid->padding = {24, 24, 44, 24};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    buttons->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = buttons;
    scroll->viewport = viewport;

    // A child of the root and not of tButtons, so the grid gives it no cell. It stays inactive and
    // serves as the pattern in pfBtCapture.
    BtCaptureCube* pattern = BuildButtonWith(CubeArt{}, root, "pfBtCapture");
    // The panel's buttons are reordered by a long-press drag and rest a little smaller than the bar's.
    engine::GameObject& patternObject = *pattern->GetGameObject();
    patternObject.AddComponent<engine::LayoutElement>();
    pattern->scrollDragItem = patternObject.AddComponent<ScrollDragItem>();
    patternObject.GetTransform().SetLocalScale(engine::Vector3(ScrollDragItem::RestingScale));

    auto* menu = root.AddComponent<MenuAllCaptures>();
    menu->imgMenu = backdrop;
    menu->winRect = win;
    menu->dynamicRect = dynamic;
    menu->btnShrink = shrink;
    menu->tButtons = buttons->GetGameObject();
    menu->pfBtCapture = pattern->GetGameObject();
    menu->freeCaptiveTips = tips;
    return menu;
}

MonsterInventory* CaptureUiBuilder::BuildMonsterInventory(engine::GameObject& canvas, FreeCaptiveTips* tips, int barButtons)
{
    const CubeArt art;
    auto* rt = canvas.CreateChild("MonsterInventory")->AddComponent<engine::RectTransform>();
    engine::GameObject& root = *rt->GetGameObject();
    root.SetActive(false);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, BarHeight};
    rt->anchoredPosition = {0, BannerReserve};
    // A strip behind the buttons that lets presses through to the aiming gesture.
    PanelBuilder::Paint(*rt, {0, 0, 0, 0.3f}, false);

    auto* inventory = root.AddComponent<MonsterInventory>();
    inventory->freeCaptiveTips = tips;
    const float pitch = ButtonSize + 10;
    for (int i = 0; i < barButtons; ++i) {
        const std::string name = "staticCaptureCubes" + std::to_string(i);
        BtCaptureCube* button = BuildButtonWith(art, root, name.c_str());
        button->isStatic = true;
        // BuildButtonWith anchors the button at its parent's centre; this moves it to the lower
        // left. Centres fall at x = 119, 319, 519 and so on, and at y = 125, half the bar's
        // height. Four buttons end at 814, so barButtons has to suit the canvas width and leave
        // the empty-cube button its 190 + 24 on the right.
        auto* place = button->GetGameObject()->GetComponent<engine::RectTransform>();
        place->anchorMin = place->anchorMax = {0, 0};
        place->anchoredPosition = {24 + ButtonSize / 2 + i * pitch, 30 + ButtonSize / 2};
        button->GetGameObject()->SetActive(true);  // the bar's activation starts it
        inventory->staticCaptureCubes.emplace_back(button);
    }

    // The empty-cube button, right of the slot buttons.
    engine::RectTransform* emptyRect = PanelBuilder::Place(root, "BEmptyCaptureCube", {1, 0}, {-24, 30}, {ButtonSize, ButtonSize});
    engine::Image* emptyBack = PanelBuilder::Paint(*emptyRect, White, true);
    emptyBack->sprite = art.background;
    auto* emptyOutline = emptyRect->GetGameObject()->AddComponent<engine::Outline>();
    emptyOutline->effectColor = {1, 0.85f, 0.1f, 1};
    emptyOutline->effectDistance = {8, -8};
    emptyOutline->useGraphicAlpha = false;
    emptyOutline->SetEnabled(false);
    auto* emptyClick = emptyRect->GetGameObject()->AddComponent<engine::Button>();
    emptyClick->targetGraphic = emptyBack;
    engine::GameObject& emptyObject = *emptyRect->GetGameObject();
    // Starts with the normal cube; spNormal and spSuper below give the component both sprites to
    // switch between without painting again.
    engine::Image* icon = PictureImage(emptyObject, "icon", {0, 10}, {140, 140}, art.normal);
    engine::RectTransform* numsRect = PanelBuilder::Place(emptyObject, "txtNums", {1, 0}, {-8, 4}, {90, 56});
    engine::Text* nums = PanelBuilder::Write(*numsRect, "0", 44, White, engine::TextAnchor::LowerRight);
    engine::Button* switchButton =
        SmallButton(emptyObject, "btnSwitch", {0, 1}, {-10, 10}, {84, 56}, "切换", {0.55f, 0.3f, 0.85f, 1}, 26);
    auto* empty = emptyObject.AddComponent<BEmptyCaptureCube>();
    empty->btnClick = emptyClick;
    empty->btnSwitch = switchButton;
    empty->txtNums = nums;
    empty->outline = emptyOutline;
    empty->icon = icon;
    empty->spNormal = art.normal;
    empty->spSuper = art.super;

    // Above the bar: the extra-slot button on the left, the expand button on the right.
    engine::RectTransform* unlockRect = PanelBuilder::Place(root, "BtUnlockSlot", {0, 1}, {24, 96}, {240, 80});
    auto* unlockButton = PanelBuilder::MakeButton(*unlockRect, "+精灵舱", {0.2f, 0.65f, 0.3f, 1}, 34);
    auto* unlock = unlockRect->GetGameObject()->AddComponent<BtUnlockSlot>();
    unlock->button = unlockButton;
    // The Image looked up here is the one on the button's own object, so this has to follow
    // MakeButton.
    unlock->iReward = unlockRect->GetGameObject()->GetComponent<engine::Image>();

    inventory->btnExpand = SmallButton(root, "btnExpand", {1, 1}, {-24, 96}, {200, 80}, "全部", {0.3f, 0.45f, 0.7f, 1}, 36);
    return inventory;
}

CaptureUiBuilder::Result CaptureUiBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets, int barButtons)
{
    // Created first so that the panel and the bar can refer to it; moved above them afterwards.
    FreeCaptiveTips* tips = BuildFreeCaptiveTips(canvas, widgets);
    Result result;
    result.menuAllCaptures = BuildMenuAllCaptures(canvas, tips);
    result.monsterInventory = BuildMonsterInventory(canvas, tips, barButtons);
    result.freeCaptiveTips = tips;
    // The bar under the panel, the confirmation over both.
    result.monsterInventory->GetGameObject()->SetSiblingIndex(result.menuAllCaptures->GetGameObject()->GetSiblingIndex());
    // The three were created as confirmation, panel, bar. The line above gives the bar the panel's
    // index, making it confirmation, bar, panel; this last step makes it bar, panel, confirmation.
    tips->GetGameObject()->SetAsLastSibling();
    return result;
}
