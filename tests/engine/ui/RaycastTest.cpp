#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;

namespace {

// A full-screen overlay that lets presses through a rectangular hole (window pixels).
class HoleMask : public Image, public RaycastFilter {
    ENGINE_COMPONENT(HoleMask)
public:
    Rect hole;
    bool IsRaycastLocationValid(const Vector2& p) const override { return !hole.Contains(p); }
};

class RaycastTest : public UIFixture {
protected:
    // Window pixels of canvas points at half scale: canvas (x, y) -> (x / 2, 1344 - y / 2).
    static Vector2 Screen(float canvasX, float canvasY) { return {canvasX * 0.5f, 1344 - canvasY * 0.5f}; }

    // Centre of the canvas is (624, 1344) in canvas units. A: 600 square at the centre; C: child
    // of A at A's right half; B: later sibling of A overlapping its left half.
    void SetUp() override
    {
        a = Panel("A", canvas, {0, 0}, {600, 600});
        c = Panel("C", a->GetGameObject(), {150, 0}, {300, 300});
        b = Panel("B", canvas, {-300, 0}, {400, 400});
        Step();
    }
    GameObject* At(float canvasX, float canvasY) { return ui.Raycast(Screen(canvasX, canvasY)); }

    RectTransform *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(RaycastTest, TopmostTargetWinsInDrawOrder)
{
    const Vector2 overlapAB{524, 1344};  // inside A and B
    const Vector2 onC{824, 1344};        // inside A and its child C
    const Vector2 onA{624, 1544};        // A only
    EXPECT_EQ(At(overlapAB.x, overlapAB.y), b->GetGameObject());
    EXPECT_EQ(At(onC.x, onC.y), c->GetGameObject());
    EXPECT_EQ(At(onA.x, onA.y), a->GetGameObject());
    EXPECT_EQ(At(10, 10), nullptr);

    // Draw order matches: A, its child C, then B (each a 4-vertex quad of its own colour).
    a->GetGameObject()->GetComponent<Image>()->color = Color::FromRgba8(0xff0000ff);
    c->GetGameObject()->GetComponent<Image>()->color = Color::FromRgba8(0x00ff00ff);
    b->GetGameObject()->GetComponent<Image>()->color = Color::FromRgba8(0x0000ffff);
    b->GetGameObject()->SetAsFirstSibling();  // now drawn first, under A
    Step();
    const auto& v = ui.GetDrawList().vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, DrawList2D::PackColor(Color::FromRgba8(0x0000ffff)));
    EXPECT_EQ(v[4].color, DrawList2D::PackColor(Color::FromRgba8(0xff0000ff)));
    EXPECT_EQ(v[8].color, DrawList2D::PackColor(Color::FromRgba8(0x00ff00ff)));
    EXPECT_EQ(At(overlapAB.x, overlapAB.y), a->GetGameObject());

    c->GetGameObject()->GetComponent<Image>()->raycastTarget = false;
    Step();
    EXPECT_EQ(At(onC.x, onC.y), a->GetGameObject()) << "a graphic that is no raycast target is passed through";

    // A second canvas drawn later covers the first wherever it has targets.
    GameObject* top = engine.GetScene().CreateGameObject("Popup");
    top->AddComponent<RectTransform>();
    top->AddComponent<Canvas>()->sortingOrder = 5;
    RectTransform* popup = Panel("Dialog", top, {0, 0}, {200, 200});
    Step();
    EXPECT_EQ(At(624, 1344), popup->GetGameObject());
    top->GetComponent<Canvas>()->sortingOrder = -5;
    Step();
    EXPECT_EQ(At(624, 1344), a->GetGameObject());
}

TEST_F(RaycastTest, ElementScaledToNothingTakesNoPress)
{
    // B lies over A's left half; shrunk to a point (or a line) it must stop covering anything,
    // rather than mapping every screen point onto its own centre.
    for (const Vector3 scale : {Vector3(0, 0, 1), Vector3(0, 1, 1)}) {
        b->GetTransform().SetLocalScale(scale);
        Step();
        EXPECT_EQ(At(524, 1344), a->GetGameObject()) << scale.x << "," << scale.y;
        EXPECT_EQ(At(10, 10), nullptr) << "far from everything";
    }
    b->GetTransform().SetLocalScale(Vector3(1));
    Step();
    EXPECT_EQ(At(524, 1344), b->GetGameObject());
}

TEST_F(RaycastTest, CanvasGroupsFadeBlockAndDisable)
{
    auto* button = b->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* group = b->GetGameObject()->AddComponent<CanvasGroup>();
    const Vector2 overlapAB = Screen(524, 1344);

    group->alpha = 0.5f;
    Step();
    EXPECT_EQ(ui.GetDrawList().vertices.back().color >> 24, 128u);
    Tap(overlapAB);
    EXPECT_EQ(clicks, 1);

    group->interactable = false;
    Step();
    Tap(overlapAB);
    EXPECT_EQ(clicks, 1) << "a non-interactable group disables the buttons under it";
    EXPECT_EQ(b->GetGameObject()->GetComponent<Image>()->GetTint(), button->colors.disabledColor);

    group->blocksRaycasts = false;
    Step();
    EXPECT_EQ(ui.Raycast(overlapAB), a->GetGameObject()) << "presses pass through to what is below";

    // A group that ignores its parents re-enables raycasts under a blocking parent.
    group->blocksRaycasts = true;
    group->interactable = true;
    auto* outer = canvas->AddComponent<CanvasGroup>();
    outer->blocksRaycasts = false;
    Step();
    EXPECT_EQ(ui.Raycast(overlapAB), nullptr);
    group->ignoreParentGroups = true;
    Step();
    EXPECT_EQ(ui.Raycast(overlapAB), b->GetGameObject());
}

TEST_F(RaycastTest, FilterWithAHoleLetsPressesThroughOnlyThere)
{
    auto* button = b->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    RectTransform* overlay = Element("GuideMask", canvas, {0, 0}, {0, 0});
    overlay->Stretch();
    auto* mask = overlay->GetGameObject()->AddComponent<HoleMask>();
    Step();
    mask->hole = b->GetScreenRect();

    const Vector2 inHole = Screen(424, 1344);      // B only
    const Vector2 outside = Screen(824, 1344);     // C, under the overlay
    EXPECT_EQ(ui.Raycast(inHole), b->GetGameObject());
    EXPECT_EQ(ui.Raycast(outside), overlay->GetGameObject());
    Tap(inHole);
    Tap(outside);
    EXPECT_EQ(clicks, 1);

    // A filter on an ancestor applies to everything below it.
    mask->SetEnabled(false);
    auto* parentFilter = a->GetGameObject()->AddComponent<HoleMask>();
    parentFilter->raycastTarget = false;
    parentFilter->hole = Rect{0, 0, 624, 1344};  // refuses everywhere
    Step();
    EXPECT_EQ(ui.Raycast(outside), nullptr) << "C is under A, whose filter refuses";
}

TEST_F(RaycastTest, RectMaskClipsDrawingAndPresses)
{
    // A 200 x 200 viewport at the centre clips a 400 x 400 child.
    RectTransform* view = Element("Viewport", canvas, {0, 0}, {200, 200});
    view->GetGameObject()->AddComponent<RectMask2D>();
    RectTransform* item = Panel("Item", view->GetGameObject(), {0, 0}, {400, 400});
    a->GetGameObject()->SetActive(false);
    b->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(ui.Raycast(Screen(624, 1344)), item->GetGameObject());
    EXPECT_EQ(ui.Raycast(Screen(624 + 150, 1344)), nullptr) << "outside the viewport";
    const auto& commands = ui.GetDrawList().commands;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].clip.x, 262);
    EXPECT_EQ(commands[0].clip.width, 100);

    // Scrolled entirely out of the viewport: not drawn at all.
    item->anchoredPosition = {0, 1000};
    Step();
    EXPECT_TRUE(ui.GetDrawList().commands.empty());
}

}  // namespace
