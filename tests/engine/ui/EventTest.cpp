#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Logs every pointer event it gets as "Down 312,672" etc. (position) or "Drag 0,-20" (delta).
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
    ENGINE_COMPONENT(PointerLog)
public:
    std::vector<std::string> lines;
    void OnPointerDown(PointerEventData& e) override { Add("Down", e.position); }
    void OnPointerUp(PointerEventData& e) override { Add("Up", e.position); }
    void OnPointerClick(PointerEventData& e) override { Add("Click", e.position); }
    void OnBeginDrag(PointerEventData& e) override { Add("BeginDrag", e.delta); }
    void OnDrag(PointerEventData& e) override { Add("Drag", e.delta); }
    void OnEndDrag(PointerEventData& e) override { Add("EndDrag", e.position); }

private:
    void Add(const char* what, Vector2 v) { lines.push_back(std::string(what) + " " + std::to_string(int(v.x)) + "," + std::to_string(int(v.y))); }
};

class EventTest : public UIFixture {
protected:
    void SetUp() override
    {
        RectTransform* rt = Panel("bPlay", canvas, {0, 0}, {400, 200});  // window (212..412, 622..722)
        play = rt->GetGameObject()->AddComponent<Button>();
        play->onClick.AddListener([this] { ++clicks; });
        Step();
    }
    Button* play = nullptr;
    int clicks = 0;
};

TEST_F(EventTest, ClickNeedsPressAndReleaseOnTheSameButton)
{
    Tap({312, 672});
    EXPECT_EQ(clicks, 1);

    input.PushPointerDown(MouseFingerId, {312, 672});
    Step();
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(play->GetGameObject()->GetComponent<Image>()->GetTint(), play->colors.pressedColor);
    input.PushPointerMove(MouseFingerId, {312, 900});
    input.PushPointerUp(MouseFingerId, {312, 900});  // released elsewhere
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(play->IsPressed());

    input.PushPointerDown(MouseFingerId, {312, 900});  // pressed elsewhere, released on it
    input.PushPointerMove(MouseFingerId, {312, 672});
    input.PushPointerUp(MouseFingerId, {312, 672});
    Step();
    EXPECT_EQ(clicks, 1);

    // Two fingers: each press is its own; a tap with one while the other holds still clicks.
    input.PushPointerDown(1, {250, 650});
    input.PushPointerDown(2, {380, 700});
    input.PushPointerUp(2, {380, 700});
    Step();
    EXPECT_EQ(clicks, 2);
    input.PushPointerUp(1, {250, 650});
    Step();
    EXPECT_EQ(clicks, 3);

    play->interactable = false;
    Tap({312, 672});
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventTest, EventsBubbleToTheNearestHandlerAndDragsPassTheThreshold)
{
    // A label inside the button takes the press; the button above it handles it.
    RectTransform* label = Element("Label", play->GetGameObject(), {0, 0}, {300, 100});
    label->GetGameObject()->AddComponent<Text>("开始");
    auto* log = canvas->AddComponent<PointerLog>();  // handles drags for everything on the canvas
    Step();
    Tap({312, 672});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log->lines.empty()) << "the button took the press and the click";

    // A press on the empty canvas goes to the canvas's own handler: nothing is under it but it is
    // not a raycast target either, so give the canvas an image that is.
    canvas->AddComponent<Image>()->color = Color::Clear();
    Step();
    input.PushPointerDown(MouseFingerId, {100, 100});
    input.PushPointerMove(MouseFingerId, {100, 106});  // below the 10 px threshold
    input.PushPointerMove(MouseFingerId, {100, 112});
    input.PushPointerMove(MouseFingerId, {90, 130});
    input.PushPointerUp(MouseFingerId, {90, 130});
    Step();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"Down 100,100", "BeginDrag 0,6", "Drag 0,6", "Drag -10,18", "Up 90,130",
                                                     "Click 90,130", "EndDrag 90,130"}));

    // The button's own drag receiver is the canvas: dragging off a button cancels its click.
    log->lines.clear();
    input.PushPointerDown(MouseFingerId, {312, 672});
    input.PushPointerMove(MouseFingerId, {312, 640});
    input.PushPointerMove(MouseFingerId, {312, 672});
    input.PushPointerUp(MouseFingerId, {312, 672});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(log->lines, (std::vector<std::string>{"BeginDrag 0,-32", "Drag 0,-32", "Drag 0,32", "EndDrag 312,672"}));
}

TEST_F(EventTest, ScrollViewDragsItsContentAndKeepsItInside)
{
    play->GetGameObject()->SetActive(false);
    // A 400 x 400 viewport at the centre of the canvas holding a 400 x 1200 column, top aligned.
    RectTransform* view = Panel("Scroll", canvas, {0, 0}, {400, 400});
    view->GetGameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Element("Content", view->GetGameObject(), {0, 0}, {400, 1200}, {0.5f, 1}, {0.5f, 1});
    scroll->content = content;
    scroll->inertia = false;
    RectTransform* row = Element("Row", content->GetGameObject(), {0, 0}, {400, 200}, {0.5f, 1}, {0.5f, 1});
    row->GetGameObject()->AddComponent<Image>();
    auto* rowButton = row->GetGameObject()->AddComponent<Button>();
    int rowClicks = 0;
    rowButton->onClick.AddListener([&] { ++rowClicks; });
    Step();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1) << "top";

    // Drag the list up by 100 px (200 canvas units) starting on the row's button.
    input.PushPointerDown(MouseFingerId, {312, 622});
    input.PushPointerMove(MouseFingerId, {312, 612});  // threshold reached: the drag starts here
    input.PushPointerMove(MouseFingerId, {312, 512});
    input.PushPointerUp(MouseFingerId, {312, 512});
    Step();
    EXPECT_EQ(rowClicks, 0) << "a drag is no click";
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.75f, 1e-5f);  // 200 of 800 scrolled

    // Far past the end: clamped at the bottom.
    input.PushPointerDown(MouseFingerId, {312, 700});
    input.PushPointerMove(MouseFingerId, {312, 690});
    input.PushPointerMove(MouseFingerId, {312, 0});
    input.PushPointerUp(MouseFingerId, {312, 0});
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-5f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
    Step();
    // The row is now scrolled out above the viewport (window y 372..472): clipped, not hit.
    EXPECT_TRUE(row->GetScreenRect().Contains({312, 420}));
    EXPECT_EQ(ui.Raycast({312, 420}), nullptr);
    EXPECT_EQ(ui.Raycast({312, 580}), view->GetGameObject());

    // Inertia carries on after the finger lifts, and slows down.
    scroll->inertia = true;
    input.PushPointerDown(MouseFingerId, {312, 672});
    Step();
    for (int y : {660, 640, 620}) {
        input.PushPointerMove(MouseFingerId, {312, float(y)});
        Step();
    }
    input.PushPointerUp(MouseFingerId, {312, 620});
    Step();
    const float released = content->anchoredPosition.y;
    const float speed = scroll->GetVelocity().y;
    EXPECT_GT(speed, 0);
    Step(3);
    EXPECT_GT(content->anchoredPosition.y, released);
    EXPECT_LT(scroll->GetVelocity().y, speed);
}

TEST_F(EventTest, UIPressesStartNoPanGesture)
{
    PanGestureRecognizer pan(input);
    int pans = 0;
    pan.began.AddListener([&](const PanGestureEvent&) { ++pans; });

    input.PushPointerDown(MouseFingerId, {312, 672});  // on the button
    input.PushPointerMove(MouseFingerId, {312, 1000});
    input.PushPointerUp(MouseFingerId, {312, 1000});
    Step();
    EXPECT_EQ(pans, 0);

    input.PushPointerDown(MouseFingerId, {312, 1000});  // on the 3D view
    input.PushPointerMove(MouseFingerId, {312, 672});
    input.PushPointerUp(MouseFingerId, {312, 672});
    Step();
    EXPECT_EQ(pans, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
