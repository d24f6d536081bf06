#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

class LayoutTest : public UIFixture {};

// A top bar, a bottom-right button, an inset panel and a scaled child of the panel, at the
// desktop window and at a wider window: anchors follow the edges, sizes follow the scale.
TEST_F(LayoutTest, AnchoredElementsFollowTheWindow)
{
    RectTransform* bar = Element("Bar", canvas, {0, -100}, {400, 200}, {0.5f, 1}, {0.5f, 1});
    RectTransform* corner = Element("Corner", canvas, {-20, 20}, {200, 100}, {1, 0}, {1, 0});
    RectTransform* panel = Element("Panel", canvas, {0, 0}, {0, 0});
    panel->Stretch({48, 400}, {48, 600});  // left/bottom, right/top insets
    RectTransform* badge = Element("Badge", panel->GetGameObject(), {0, 0}, {100, 100}, {1, 1}, {1, 1});
    badge->GetGameObject()->GetTransform().SetLocalScale({2, 2, 1});

    struct Case {
        Vector2 window;
        float scale;
        Rect bar, corner, panel, badge;  // window pixels, y down
        float safeTop = 0;               // pixels a notch covers at the top
    };
    const Case cases[] = {
        // 624 x 1344: exactly half of the reference.
        {{624, 1344}, 0.5f, {212, 50, 200, 100}, {514, 1284, 100, 50}, {24, 300, 576, 844}, {500, 300, 100, 100}},
        // 624 x 1444 with a notch of 100 at the top: the canvas scales to the 624 x 1344 below it.
        {{624, 1444}, 0.5f, {212, 150, 200, 100}, {514, 1384, 100, 50}, {24, 400, 576, 844}, {500, 400, 100, 100}, 100},
        // 800 x 1344: the height limits the scale (the whole layout stays visible); the canvas
        // is 1600 units wide and the edges move out.
        {{800, 1344}, 0.5f, {300, 50, 200, 100}, {690, 1284, 100, 50}, {24, 300, 752, 844}, {676, 300, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x);
        ui.SetScreenSize(c.window);
        ui.SetSafeInsets(c.safeTop, 0);
        Step();
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->GetScaleFactor(), c.scale);
        ExpectRect(bar->GetScreenRect(), c.bar.x, c.bar.y, c.bar.width, c.bar.height);
        ExpectRect(corner->GetScreenRect(), c.corner.x, c.corner.y, c.corner.width, c.corner.height);
        ExpectRect(panel->GetScreenRect(), c.panel.x, c.panel.y, c.panel.width, c.panel.height);
        ExpectRect(badge->GetScreenRect(), c.badge.x, c.badge.y, c.badge.width, c.badge.height);
    }
    // Offsets read back the insets.
    EXPECT_EQ(panel->GetOffsetMin(), Vector2(48, 400));
    EXPECT_EQ(panel->GetOffsetMax(), Vector2(-48, -600));
    EXPECT_EQ(panel->GetRect().Size(), Vector2(1600 - 96, 2688 - 1000));
}

TEST(CanvasScale, ModesTable)
{
    struct Case {
        Canvas::ScreenMatchMode mode;
        float match;
        Vector2 window;
        float scale;
    };
    const Case cases[] = {
        {Canvas::ScreenMatchMode::Expand, 0, {1248, 2688}, 1.0f},
        {Canvas::ScreenMatchMode::Expand, 0, {1080, 2400}, 1080.0f / 1248},
        {Canvas::ScreenMatchMode::Expand, 0, {1344, 624}, 624.0f / 2688},   // landscape: all still visible
        {Canvas::ScreenMatchMode::Shrink, 0, {800, 1344}, 800.0f / 1248},
        {Canvas::ScreenMatchMode::MatchWidthOrHeight, 0, {624, 2688}, 0.5f},
        {Canvas::ScreenMatchMode::MatchWidthOrHeight, 1, {624, 2688}, 1.0f},
        {Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {624, 2688}, 0.70710677f},  // geometric mean
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ComputeScaleFactor(c.window), c.scale, 1e-5f) << c.window.x << "x" << c.window.y;
    }
}

TEST_F(LayoutTest, GridPlacesCellsSkipsIgnoredChildrenAndFitsItsContent)
{
    RectTransform* grid = Element("Grid", canvas, {0, 0}, {1000, 0}, {0.5f, 1}, {0.5f, 1});
    auto* layout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {180, 200};
    layout->spacing = {20, 10};
    layout->padding = {10, 10, 30, 40};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    grid->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    std::vector<RectTransform*> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(Element("Cell", grid->GetGameObject(), {0, 0}, {1, 1}));
    cells[2]->GetGameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;  // left where it is
    cells[3]->GetGameObject()->SetActive(false);                                     // not counted
    Step();

    // 6 laid-out cells in 5 columns: 2 rows -> 30 + 200 + 10 + 200 + 40.
    EXPECT_FLOAT_EQ(grid->GetRect().height, 480);
    const Rect g = grid->GetScreenRect();  // 500 x 240 px, its top centred at the top of the window
    ExpectRect(g, 62, 0, 500, 240);
    // Cells in window pixels (half scale): cell k of the placed ones at column k % 5, row k / 5.
    const int placed[] = {0, 1, 4, 5, 6, 7};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const float x = g.x + (10 + (k % 5) * 200) * 0.5f, y = (30 + (k / 5) * 210) * 0.5f;
        ExpectRect(cells[placed[k]]->GetScreenRect(), x, y, 90, 100);
    }
    ExpectRect(cells[2]->GetScreenRect(), 312 - 0.25f, 120 - 0.25f, 0.5f, 0.5f);  // untouched: 1 x 1 at the centre
}

// A menu template instantiated twice: each copy is laid out and hit on its own, only after its
// first pass, and a copied canvas registers itself.
TEST_F(LayoutTest, InstantiatedUILaysOutAsItsOwn)
{
    GameObject popup("Popup");
    popup.AddComponent<RectTransform>();
    popup.AddComponent<Canvas>()->sortingOrder = 1;
    GameObject* button = popup.CreateChild("bOk");
    auto* rt = button->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 100};
    button->AddComponent<Image>();

    GameObject* first = engine.GetScene().Instantiate(popup);
    Step();
    GameObject* firstButton = first->Find("bOk");
    EXPECT_EQ(ui.Raycast({312, 672}), firstButton);
    firstButton->GetComponent<RectTransform>()->anchoredPosition = {400, 0};
    Step();
    GameObject* second = engine.GetScene().Instantiate(*first);
    EXPECT_FALSE(second->Find("bOk")->GetComponent<RectTransform>()->IsLaidOut());
    EXPECT_EQ(ui.Raycast({512, 672}), firstButton) << "the copy is not hit before its first layout";
    Step();
    EXPECT_EQ(ui.Raycast({512, 672}), second->Find("bOk")) << "the later canvas is on top";
    EXPECT_EQ(ui.GetCanvases().size(), 3u);
}

// A health bar over a monster: placed where the projector puts the monster's head, hidden while
// it is behind the camera, and gone with it.
TEST_F(LayoutTest, WorldFollowerTracksItsProjectedTarget)
{
    GameObject* monster = engine.GetScene().CreateGameObject("Monster");
    monster->GetTransform().SetPosition({3, 0, 0});
    RectTransform* bar = Element("HealthBar", canvas, {0, 0}, {100, 20}, {0, 0});
    bar->GetGameObject()->AddComponent<Image>();
    auto* follower = bar->GetGameObject()->AddComponent<WorldFollower>();
    follower->target = monster;
    follower->worldOffset = {0, 2, 0};
    follower->screenOffset = {0, 40};  // canvas units, up
    // A stand-in camera: x maps to 100 px per metre, y up to the screen's upward; behind: z < 0.
    follower->projector = [](const Vector3& p) -> std::optional<Vector2> {
        if (p.z < 0) return std::nullopt;
        return Vector2{p.x * 100, 1000 - p.y * 100};
    };
    Step();
    EXPECT_EQ(bar->GetScreenRect().Center(), Vector2(300, 800 - 20));
    EXPECT_EQ(ui.Raycast({300, 780}), bar->GetGameObject());

    monster->GetTransform().SetPosition({3, 0, -1});
    Step();
    EXPECT_EQ(ui.Raycast({300, 780}), nullptr);
    EXPECT_TRUE(ui.GetDrawList().vertices.empty());

    monster->GetTransform().SetPosition({1, 0, 0});
    Step();
    EXPECT_EQ(bar->GetScreenRect().Center(), Vector2(100, 780));
    engine.GetScene().Destroy(monster);
    Step(2);
    EXPECT_TRUE(ui.GetDrawList().vertices.empty()) << "the follower hides once its target is gone";
}

// A label following a point through a real camera: the point straight ahead lands in the middle
// of the 624 x 1344 window, one to the camera's right lands right of it; points behind the camera
// and a destroyed camera hide it.
TEST_F(LayoutTest, WorldFollowerProjectsThroughACamera)
{
    GameObject* eye = engine.GetScene().CreateGameObject("Camera");
    auto* camera = eye->AddComponent<Camera>();
    RectTransform* label = Element("Label", canvas, {0, 0}, {100, 20});
    label->GetGameObject()->AddComponent<Image>();
    auto* follower = label->GetGameObject()->AddComponent<WorldFollower>();
    follower->projector = WorldFollower::CameraProjector(*camera);

    follower->worldPoint = {0, 0, 10};
    Step();
    EXPECT_NEAR(label->GetScreenRect().Center().x, 312, 0.01f);
    EXPECT_NEAR(label->GetScreenRect().Center().y, 672, 0.01f);
    const Vector3 right = camera->WorldToScreenPoint({1, 0, 10});
    follower->worldPoint = {1, 0, 10};
    Step();
    EXPECT_GT(right.x, 312.0f + 1);
    EXPECT_NEAR(label->GetScreenRect().Center().x, right.x, 0.01f);

    follower->worldPoint = {0, 0, -10};
    Step();
    EXPECT_TRUE(ui.GetDrawList().vertices.empty()) << "behind the camera";

    follower->worldPoint = {0, 0, 10};
    engine.GetScene().Destroy(eye);
    Step(2);
    EXPECT_TRUE(ui.GetDrawList().vertices.empty()) << "the camera is gone";
}

// Headless: no draw list, but the same layout, text measurement and raycasts.
class HeadlessLayoutTest : public UIFixture {
protected:
    static UISystem::Options Options()
    {
        UISystem::Options o;
        o.buildDrawList = false;
        return o;
    }
    HeadlessLayoutTest() : UIFixture(Options()) {}
};

TEST_F(HeadlessLayoutTest, LaysOutMeasuresAndHitsWithoutDrawing)
{
    RectTransform* rt = Element("Tips", canvas, {0, 0}, {300, 400});
    auto* text = rt->GetGameObject()->AddComponent<Text>("精灵舱损坏度<color=red>1/3</color>");
    text->fontSize = 60;
    Step(3);
    EXPECT_TRUE(ui.GetDrawList().vertices.empty());
    EXPECT_EQ(ui.GetFont().GetAtlas().GetGlyphCount(), 0u) << "nothing rasterised";
    EXPECT_EQ(text->GetLayout().lines.size(), 2u) << "five 60-unit characters fill a 300-unit line";
    EXPECT_EQ(text->GetLayout().glyphs.size(), 9u);
    EXPECT_EQ(ui.Raycast({312, 672}), rt->GetGameObject());
}

}  // namespace
