/*
 * Checks four small presentation helpers on a bare engine: tinting of renderers, callbacks
 * attached to animation clips, a panel that slides in, and an element that spins. The shared
 * fixture installs the routine, tween and animation systems and advances them in fixed frames, so
 * each effect can be sampled at known moments. The tint tests run from a table of timed samples,
 * and the clip tests work on a private copy while watching that the shared clip stays as it was.
 * The last two drive their component by showing and hiding its object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../data/LogCapture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/monsters/AnimatorEventLoader.h"
#include "game/monsters/ColorChanger.h"
#include "game/monsters/PopOnEnable.h"
#include "game/monsters/RotateAnim.h"

namespace {

using engine::Color;
using engine::GameObject;

// A headless engine with routines, tweens and animators, stepped at 1/30 s, with the game's
// bootstrap (the registry the game's components read).
class EffectHelpersTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 30.0f;

    EffectHelpersTest()
    {
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        engine::AnimationSystem::Install(engine);
        engine.GetScene().CreateGameObject("GameManager")->AddComponent<GameManager>();
    }
    // The engine is shut down here, while the fixture's members still exist.
    ~EffectHelpersTest() override { engine.Quit(); }

    // Time is rounded to whole frames: 0.27 s is 8.1 frames and runs 8. The clock carries on from
    // call to call, so consecutive calls add up to one continuous run.
    void Seconds(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime + 0.5f); ++i, time += FrameTime)
            engine.Frame(FrameTime, time);
    }
    GameObject* Object(const char* name) { return engine.GetScene().CreateGameObject(name); }

    engine::Engine engine{3};
    double time = 0;
};

// --- ColorChanger ---

struct TintRow {
    const char* name;
    // Seconds the colour takes to reach the target; 0 sets it at once.
    float transition;
    // Seconds the target colour is held before the way back begins; the rows use -1 for a change
    // that stays.
    float duration;
    struct Sample {
        float at;  // seconds after the change
        Color color;
    };
    // In ascending order of time, because the test steps only by the difference from one sample to
    // the next.
    std::vector<Sample> samples;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in its
// output instead of the raw bytes.
void PrintTo(const TintRow& row, std::ostream* os) { *os << row.name; }

constexpr Color Start{1, 1, 1, 0.5f};  // a semi-transparent white
constexpr Color Red{1, 0, 0, 0.5f};    // the target, with the material's own alpha
// Halfway between Start and Red: green and blue are (1 + 0) / 2 = 0.5.
constexpr Color Pink{1, 0.5f, 0.5f, 0.5f};

class ColorChangerTest : public EffectHelpersTest, public ::testing::WithParamInterface<TintRow> {};

TEST_P(ColorChangerTest, TintsEveryRendererAndRestores)
{
    const TintRow& row = GetParam();
    GameObject* root = Object("Cube");
    auto* changer = root->AddComponent<ColorChanger>();
    std::vector<engine::MeshRenderer*> renderers;
    engine::MeshBuilder box;
    box.AddBox();
    // One material serves all three renderers, so a change written into it directly would also
    // tint the object that must stay untouched.
    const auto shared = engine::Material::Create(Start, engine::BlendMode::Alpha);
    for (const char* part : {"Top", "Bottom"})
        renderers.push_back(root->CreateChild(part)->AddComponent<engine::MeshRenderer>(box.Build(), shared));
    GameObject* other = Object("Other");
    auto* untouched = other->AddComponent<engine::MeshRenderer>(box.Build(), shared);

    // The colour passed has an alpha of 1 while the material has 0.5; the exact alpha comparison
    // below shows that only red, green and blue are taken over.
    changer->ChangeColorRec({1, 0, 0, 1}, row.transition, row.duration);
    float elapsed = 0;
    for (const auto& sample : row.samples) {
        Seconds(sample.at - elapsed);
        elapsed = sample.at;
        for (const engine::MeshRenderer* renderer : renderers) {
            const Color c = renderer->GetSharedMaterial()->color;
            // Within a frame's worth of the change (a tween starts counting on the frame after).
            EXPECT_NEAR(c.r, sample.color.r, 0.07f) << "at " << sample.at;
            // In a transition of 0.5 s a channel that goes from 1 to 0 moves 1 / 15, about 0.067,
            // per frame, so 0.07 tolerates just one frame of lag.
            EXPECT_NEAR(c.g, sample.color.g, 0.07f) << "at " << sample.at;
            EXPECT_NEAR(c.b, sample.color.b, 0.07f) << "at " << sample.at;
            EXPECT_EQ(c.a, Start.a) << "the alpha is kept";
        }
    }
    EXPECT_EQ(untouched->GetSharedMaterial()->color, Start) << "renderers share nothing with the changed ones";
}

// In the first row the target is reached at 0.5 s and held until 1.5 s. The way back takes 1 s,
// which puts pink at 2.0 s and the start colour at 2.5 s; the samples lie slightly after those
// moments.
INSTANTIATE_TEST_SUITE_P(
    Changes, ColorChangerTest,
    ::testing::Values(
        // Reaches the target in 0.5 s, holds it 1 s, returns over twice the time.
        TintRow{"transition 0.5, duration 1", 0.5f, 1.0f,
                {{0.27f, Pink}, {0.55f, Red}, {1.45f, Red}, {2.05f, Pink}, {2.6f, Start}}},
        TintRow{"at once, back after 1 s", 0, 1.0f, {{0.05f, Red}, {0.95f, Red}, {1.1f, Start}}},
        TintRow{"at once, for good", 0, -1, {{0.05f, Red}, {5.0f, Red}}},
        TintRow{"transition, for good", 0.5f, -1, {{0.55f, Red}, {5.0f, Red}}}));

// --- AnimatorEventLoader ---

class EventLoaderTest : public EffectHelpersTest {
protected:
    EventLoaderTest()
    {
        auto clip = std::make_shared<engine::AnimationClip>("Wave", 1.0f, true);
        // This event exists before the loader does its work, so it shows whether events are
        // carried into the copy and whether later additions leak back into the source.
        clip->AddEvent(0.2f, "Other");
        source = clip;
        auto built = std::make_shared<engine::AnimatorController>("Test");
        built->AddState("Wave", clip);
        controller = built;
        animated = Object("Animated")->AddComponent<engine::Animator>(controller);
        sharing = Object("Sharing")->AddComponent<engine::Animator>(controller);
        // The animator has to exist with its controller first, since the loader takes its clip
        // copies from it.
        loader = AnimatorEventLoader::BuildBind(*animated, true);
        clipCopy = loader->GetClip("Wave");
    }

    std::shared_ptr<const engine::AnimatorController> controller;
    std::shared_ptr<const engine::AnimationClip> source;
    engine::Animator* animated = nullptr;
    engine::Animator* sharing = nullptr;
    AnimatorEventLoader* loader = nullptr;
    engine::AnimationClip* clipCopy = nullptr;
};

TEST_F(EventLoaderTest, IdsCountUpFromTheSmallestIntAndCallTheirHandles)
{
    ASSERT_NE(clipCopy, nullptr);
    EXPECT_NE(clipCopy, source.get()) << "a private copy";
    EXPECT_EQ(AnimatorEventLoader::BuildBind(*animated, true), loader) << "one loader per object";
    int half = 0, end = 0;
    loader->AddEvent(clipCopy, 0.5f, [&] { ++half; });
    loader->AddEvent(clipCopy, 0.9f, [&] { ++end; });
    // A null clip is ignored: no event is added and no id is used up, as the count of three and
    // the next id of INT_MIN + 2 confirm.
    loader->AddEvent(nullptr, 0.5f, [&] { ++end; });
    const std::vector<engine::AnimationEvent>& events = clipCopy->GetEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].functionName, "DoEvent");
    EXPECT_EQ(events[1].intParameter, INT_MIN);
    EXPECT_EQ(events[2].intParameter, INT_MIN + 1);
    EXPECT_EQ(loader->GetEventId(), INT_MIN + 2);
    EXPECT_EQ(source->GetEvents().size(), 1u) << "the shared clip has its own event only";

    Seconds(0.6f);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(end, 0);
    // Together with the 0.6 s before, this makes 1.0 s, which passes the event at 0.9.
    Seconds(0.4f);
    EXPECT_EQ(end, 1);

    // Removing one id keeps its event on the clip, with no handle behind it.
    loader->RemoveEventForEventId(INT_MIN);
    // The clip loops, so another second passes both marks again: the removed handle stays at 1
    // while the other goes to 2.
    Seconds(1.0f);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(end, 2);
    EXPECT_EQ(clipCopy->GetEvents().size(), 3u);
}

TEST_F(EventLoaderTest, RemovingAClipsEventsClearsThemAllAndStartsTheIdsOver)
{
    int calls = 0;
    loader->AddEvent(clipCopy, 0.5f, [&] { ++calls; });
    loader->RemoveClipEvent(clipCopy);
    EXPECT_TRUE(clipCopy->GetEvents().empty()) << "also the event the clip had before";
    EXPECT_FALSE(loader->HasEventHandle(INT_MIN));
    // Longer than one full loop, so an event left at 0.5 would have been passed.
    Seconds(1.2f);
    EXPECT_EQ(calls, 0);

    loader->AddEvent(clipCopy, 0.5f, [&] { ++calls; });
    loader->RemoveAllEvent();
    EXPECT_TRUE(clipCopy->GetEvents().empty());
    EXPECT_EQ(loader->GetEventId(), INT_MIN);
}

TEST_F(EffectHelpersTest, CopyingClipsSkipsASecondClipOfTheSameName)
{
    auto built = std::make_shared<engine::AnimatorController>("Twins");
    // Copies are looked up by clip name, not by state, so two different clips with one name
    // collide even though their states differ.
    built->AddState("A", std::make_shared<engine::AnimationClip>("Same", 1.0f, true));
    built->AddState("B", std::make_shared<engine::AnimationClip>("Same", 2.0f, true));
    auto* animator = Object("Twins")->AddComponent<engine::Animator>(built);
    // The capture has to exist before the rebuild, which is where the message is logged.
    LogCapture log;
    AnimatorEventLoader::RebuildInstantiateAnimatorClips(*animator, true, "");
    EXPECT_TRUE(log.Has({"存在同名的动画片段：Same"}));
    ASSERT_NE(animator->GetOverrideController(), nullptr);
    EXPECT_NE(animator->GetOverrideController()->GetPrivateCopy("Same"), nullptr);
}

// --- PopOnEnable and RotateAnim ---

TEST_F(EffectHelpersTest, APanelSlidesInWithABounceAndParksWhenHidden)
{
    GameObject* panel = Object("Banner");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {PopOnEnable::ParkedX, 700};
    // The panel is hidden while the component is added, so that the slide starts from the later
    // SetActive(true) and finds the parked position already in place.
    panel->SetActive(false);
    panel->AddComponent<PopOnEnable>();
    panel->SetActive(true);
    // Out to the overshoot, back past the rest to the bounce, then at rest: 0.9 s in all.
    float farthest = -1e9f, backTo = 1e9f;
    // Sampling every frame is needed to catch the turning points. The split at 0.55 s keeps the
    // overshoot and the bounce back apart, as they are the extremes of two separate stretches.
    for (float t = 0; t < 1.0f; t += FrameTime) {
        Seconds(FrameTime);
        const float x = rect->anchoredPosition.x;
        if (t < 0.55f) farthest = std::max(farthest, x);
        if (t > 0.55f && t < 0.85f) backTo = std::min(backTo, x);
    }
    EXPECT_NEAR(farthest, PopOnEnable::OvershootX, 0.5f);
    EXPECT_NEAR(backTo, PopOnEnable::BounceX, 0.5f);
    EXPECT_EQ(rect->anchoredPosition.x, PopOnEnable::RestX);
    EXPECT_EQ(rect->anchoredPosition.y, 700);

    panel->SetActive(false);
    EXPECT_EQ(rect->anchoredPosition.x, PopOnEnable::ParkedX);
    // The slide belongs to a panel that is shown from its parked place; one found at 300 must not
    // be pulled back.
    rect->anchoredPosition.x = 300;  // shown further right: it stays there
    panel->SetActive(true);
    Seconds(1);
    EXPECT_EQ(rect->anchoredPosition.x, 300);
}

TEST_F(EffectHelpersTest, AnElementSpinsWhileShown)
{
    GameObject* rays = Object("Rays");
    rays->SetActive(false);
    rays->AddComponent<RotateAnim>();
    rays->SetActive(true);
    // A quarter turn in 2.5 s is 36 degrees per second, or 1.2 per frame, so the tolerance of 1.5
    // covers one frame of lag.
    Seconds(2.5f);  // a quarter of a turn
    EXPECT_NEAR(rays->GetTransform().GetLocalEulerAngles().z, 90, 1.5f);
    rays->SetActive(false);
    // The angle is taken after hiding and compared exactly, so even one more frame of spinning
    // would fail the test.
    const float stopped = rays->GetTransform().GetLocalEulerAngles().z;
    Seconds(1);
    EXPECT_EQ(rays->GetTransform().GetLocalEulerAngles().z, stopped);
}

}  // namespace
