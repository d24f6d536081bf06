#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/ui/UIFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/widgets/ScrollDragItem.h"

namespace {

// A scroll list 1100 x 1000 units in the middle of the canvas holding a grid of 25 buttons, five
// to a row (190 units, spacing 36 x 56, padding 24): five rows, taller than the list.
class ScrollDragItemTest : public UIFixture {
protected:
    static constexpr int Count = 25;

    ScrollDragItemTest()
    {
        ScrollDragItem::IsDirty = false;
        engine::RectTransform* view = Panel("Scroll", canvas, {0, 0}, {1100, 1000});
        view->GetGameObject()->AddComponent<engine::RectMask2D>();
        engine::RectTransform* content = Element("tButtons", view->GetGameObject(), {0, 0}, {0, 0}, {0, 1}, {0.5f, 1});
        content->anchorMax = {1, 1};
        auto* grid = content->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {190, 190};
        grid->spacing = {36, 56};
        grid->padding = {24, 24, 24, 24};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 5;
        content->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->viewport = view;
        buttons = content->GetGameObject();
        for (int i = 0; i < Count; ++i) {
            engine::RectTransform* item = Panel(("item" + std::to_string(i)).c_str(), buttons, {0, 0}, {190, 190});
            item->GetGameObject()->AddComponent<engine::LayoutElement>();
            item->GetTransform().SetLocalScale(engine::Vector3(ScrollDragItem::RestingScale));
            items.push_back(item->GetGameObject()->AddComponent<ScrollDragItem>());
        }
        Step(2);
        ScrollDragItem::ManualInit();
    }

    engine::Vector2 Centre(int index) const
    {
        return engine::RectTransform::Of(*items[static_cast<std::size_t>(index)]->GetGameObject())->GetScreenRect().Center();
    }
    int Place(int index) const { return static_cast<int>(items[static_cast<std::size_t>(index)]->GetGameObject()->GetSiblingIndex()); }
    float Scale(int index) const { return items[static_cast<std::size_t>(index)]->GetTransform().GetLocalScale().x; }

    // Presses at `from`, keeps still for `hold` frames, moves to `to` in `moves` frames; lifts unless
    // `lift` is false.
    void Gesture(engine::Vector2 from, int hold, engine::Vector2 to, int moves, bool lift = true)
    {
        input.PushPointerDown(engine::MouseFingerId, from);
        Step(hold);
        for (int i = 1; i <= moves; ++i) {
            input.PushPointerMove(engine::MouseFingerId, from + (to - from) * (static_cast<float>(i) / moves));
            Step();
        }
        if (lift) {
            input.PushPointerUp(engine::MouseFingerId, to);
            Step();
        }
    }

    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* buttons = nullptr;
    std::vector<ScrollDragItem*> items;
};

// 0.9 s of press makes a button draggable (it grows by a fifth, and rests at 0.9 once lifted); a
// tap before that is a click; a vertical swipe started before that scrolls the list, moves no
// button and is no click either.
TEST_F(ScrollDragItemTest, PressesTellATapFromADragAndASwipe)
{
    struct Case {
        const char* name;
        int hold;            // frames of 1/30 s before the finger moves or lifts
        engine::Vector2 by;  // window pixels the finger then moves, in 10 frames
        bool click;
        bool scrolls;
    };
    const Case cases[] = {
        {"a tap", 8, {0, 0}, true, false},
        {"a press just short of 0.9 s", 25, {0, 0}, true, false},
        {"a press of 0.9 s and more", 28, {0, 0}, false, false},
        {"a vertical swipe", 3, {0, -150}, false, true},
        {"a small sideways slip is still a tap", 3, {6, 2}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetVerticalNormalizedPosition(0.5f);
        Step();
        const float position = scroll->GetVerticalNormalizedPosition();
        const engine::Vector2 from = Centre(6);
        Gesture(from, c.hold, from + c.by, c.by == engine::Vector2(0, 0) ? 0 : 10, false);
        EXPECT_FLOAT_EQ(Scale(6), c.hold >= 27 ? ScrollDragItem::RestingScale * ScrollDragItem::DragScale
                                               : ScrollDragItem::RestingScale);
        input.PushPointerUp(engine::MouseFingerId, from + c.by);
        Step();
        EXPECT_EQ(items[6]->IsClick, c.click);
        EXPECT_FLOAT_EQ(Scale(6), ScrollDragItem::RestingScale);
        EXPECT_EQ(Place(6), 6) << "no button moved";
        EXPECT_EQ(scroll->GetVerticalNormalizedPosition() != position, c.scrolls);
        EXPECT_FALSE(ScrollDragItem::IsDirty);
        scroll->StopMovement();
    }
}

// A dragged button follows the finger above the others and, dropped, takes the place under it; a
// drop on its own place changes nothing.
TEST_F(ScrollDragItemTest, ADropTakesThePlaceUnderTheFinger)
{
    scroll->SetVerticalNormalizedPosition(1);
    Step();
    const engine::Vector2 target = Centre(7);
    const engine::Vector2 from = Centre(0);
    Gesture(from, 30, target, 6, false);
    EXPECT_EQ(Place(0), Count - 1) << "drawn over the others while dragged";
    const engine::Vector2 carried = Centre(0);
    EXPECT_NEAR(carried.x, target.x, 1.0f);
    EXPECT_NEAR(carried.y, target.y, 1.0f);
    input.PushPointerUp(engine::MouseFingerId, target);
    Step();
    EXPECT_EQ(Place(0), 7);
    EXPECT_EQ(Place(1), 0) << "the others close up";
    EXPECT_TRUE(ScrollDragItem::IsDirty);
    EXPECT_FALSE(items[0]->IsClick);

    ScrollDragItem::IsDirty = false;
    Step();
    Gesture(Centre(3), 30, Centre(3) + engine::Vector2(12, 8), 4);
    EXPECT_EQ(Place(3), 2) << "item 3 is third since item 0 moved behind it";
    EXPECT_FALSE(ScrollDragItem::IsDirty) << "dropped on its own place";
}

// While a dragged button is held past the list's bottom edge the list scrolls down, 0.8 of its
// range a second, and stops at its end; past the top edge it scrolls up.
TEST_F(ScrollDragItemTest, HoldingADraggedButtonPastAnEdgeScrollsTheList)
{
    scroll->SetVerticalNormalizedPosition(1);
    Step();
    const engine::Rect list = engine::RectTransform::Of(*scroll->GetGameObject())->GetScreenRect();
    const engine::Vector2 below{list.Center().x, list.y + list.height + 30};
    Gesture(Centre(2), 30, below, 3, false);
    const float start = scroll->GetVerticalNormalizedPosition();
    Step(15);
    EXPECT_NEAR(start - scroll->GetVerticalNormalizedPosition(), 0.8f * 0.5f, 0.03f);
    Step(60);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
    const engine::Vector2 above{list.Center().x, list.y - 30};
    input.PushPointerMove(engine::MouseFingerId, above);
    Step(15);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.8f * 0.5f, 0.05f);
    input.PushPointerUp(engine::MouseFingerId, above);
    Step();
}

}  // namespace
