#include <gtest/gtest.h>

#include <algorithm>

#include "SkeletonFixture.h"
#include "engine/anim2d/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

// The arm skeleton in a 400 x 400 element at the middle of the 1248 x 2688 canvas, drawn into a
// 624 x 1344 window (half scale): its 200 x 200 bounds are fitted twice over, so one skeleton unit
// is one window pixel, and the bounds' centre (0, 100) falls on the window's centre (312, 672).
class SkeletonGraphicTest : public ::testing::Test {
protected:
    SkeletonGraphicTest()
    {
        engine::GameObject* canvas = engine.GetScene().CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        machine = canvas->CreateChild("Machine");
        machine->AddComponent<engine::RectTransform>()->sizeDelta = {400, 400};
        graphic = machine->AddComponent<engine::SkeletonGraphic>();
        graphic->skeletonData = ReadSkeleton(ArmSkeleton()).data;
    }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }

    struct Quad {
        engine::Rect bounds;  // window pixels, y down
        std::uint32_t color;
    };
    std::vector<Quad> Quads() const
    {
        const engine::DrawList2D& list = ui.GetDrawList();
        std::vector<Quad> quads;
        for (std::size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
            engine::Vector2 lo = list.vertices[i].position, hi = lo;
            for (std::size_t k = i; k < i + 4; ++k) {
                lo = glm::min(lo, list.vertices[k].position);
                hi = glm::max(hi, list.vertices[k].position);
            }
            quads.push_back({engine::Rect::FromMinMax(lo, hi), list.vertices[i].color});
        }
        return quads;
    }
    static void ExpectRect(const engine::Rect& seen, const engine::Rect& expected)
    {
        EXPECT_NEAR(seen.x, expected.x, 0.01f);
        EXPECT_NEAR(seen.y, expected.y, 0.01f);
        EXPECT_NEAR(seen.width, expected.width, 0.01f);
        EXPECT_NEAR(seen.height, expected.height, 0.01f);
    }

    engine::Engine engine{1};
    engine::UISystem& ui = engine::UISystem::Install(engine);
    engine::GameObject* machine = nullptr;
    engine::SkeletonGraphic* graphic = nullptr;
    double time = 0;
};

TEST_F(SkeletonGraphicTest, SlotsDrawInTheirOrderWhereTheirBonesAre)
{
    Step(1);
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // The lamp on the root (0, 0): 100 pixels below the centre; red from its attachment.
    ExpectRect(quads[0].bounds, {302, 762, 20, 20});
    EXPECT_EQ(quads[0].color, engine::DrawList2D::PackColor({1, 0, 0, 1}));
    // The hand at (40, 50): right of and above the centre, drawn after (over) the lamp.
    ExpectRect(quads[1].bounds, {347, 717, 10, 10});

    // A turned arm carries the hand round the arm's origin (0, 50).
    graphic->startingAnimation = "swing";
    graphic->startingLoop = false;
    graphic->Initialize(true);
    graphic->Advance(1);
    ui.UpdateLayout();
    ExpectRect(Quads()[1].bounds, {307, 677, 10, 10});
}

TEST_F(SkeletonGraphicTest, TheGraphicsColourTintsAndAHiddenAttachmentDrawsNothing)
{
    graphic->color = {1, 1, 1, 0.5f};
    graphic->startingAnimation = "blink";
    Step(1);
    graphic->Advance(0.5f - 1.0f / 30.0f);  // the lamp half faded
    ui.UpdateLayout();
    std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, engine::DrawList2D::PackColor({1, 0, 0, 0.25f}));
    EXPECT_EQ(quads[1].color, engine::DrawList2D::PackColor({1, 1, 1, 0.5f}));

    graphic->Advance(1.1f);  // past 1.5 s the lamp shows no attachment
    ui.UpdateLayout();
    quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].bounds, {347, 717, 10, 10});
}

TEST_F(SkeletonGraphicTest, ItPlaysOnGameTimeAndOnlyWhileActive)
{
    graphic->startingAnimation = "swing";
    Step(15);
    EXPECT_NEAR(graphic->GetAnimationState().GetTrack(0).time, 15.0f / 30.0f, 1e-4f);
    machine->SetActive(false);
    Step(30);
    EXPECT_NEAR(graphic->GetAnimationState().GetTrack(0).time, 15.0f / 30.0f, 1e-4f) << "a hidden skeleton stands still";
    engine.GetTime().SetTimeScale(0.5f);
    machine->SetActive(true);
    Step(6);
    EXPECT_NEAR(graphic->GetAnimationState().GetTrack(0).time, 18.0f / 30.0f, 1e-4f) << "game time, scaled";
}

}  // namespace
