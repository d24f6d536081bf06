/*
 * Drives tweens through a real engine at 30 frames per second and checks the values they write,
 * their callbacks and the state of their handles. A test creates a tween, configures it through
 * chained calls before the first frame, then steps the engine. The first frame only captures the
 * start value, so most tests step one frame more than the duration asks for. Ease, loops, delay,
 * time scale, pausing and killing then decide what each later frame writes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// Plain fields for the generic tweens to animate through getters and setters, on a component whose
// destruction can also be tested.
class Tinted : public Component {
    ENGINE_COMPONENT(Tinted)
public:
    Color color = Color::White();
    float alpha = 1;
    Vector3 offset{0};
};

// Angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b)
{
    // q and -q are the same rotation, so the sign of the dot product is dropped. Rounding can push
    // it slightly above 1, where acos would return NaN, hence the min.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product of unit quaternions is the cosine of half the angle, so the result lies
    // between 0 and 180 degrees.
    return 2 * std::acos(d) * math::Rad2Deg;
}

class TweenManagerTest : public ::testing::Test {
protected:
    // A tween created before frame 1 captures its start in frame 1; frame 1 + k is k/30 s into it.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f, 0.0);
    }
    GameObject* NewObject(const char* name = "Target") { return engine.GetScene().CreateGameObject(name); }

    // Declared before the manager reference, whose initializer installs the manager into this
    // engine.
    Engine engine{5};
    TweenManager& tweens = TweenManager::Install(engine);
};

TEST_F(TweenManagerTest, EveryKindFollowsItsEaseAndEndsExactlyOnItsValue)
{
    // Each case animates one scalar it can read back from 0 (or 1) towards its end over 1 s.
    struct Case {
        const char* name;
        Ease ease;
        // Creates the tween for one case; the loop adds ease and callback, so that every kind goes
        // through the same checks.
        std::function<Tween(TweenManager&, GameObject&, Tinted&)> start;
        std::function<float(GameObject&, Tinted&)> read;
        float from, to;
    };
    const Case cases[] = {
        {"Move (world)", Ease::Linear,
         [](TweenManager& m, GameObject& o, Tinted&) { return m.Move(o.GetTransform(), {10, 0, 0}, 1); },
         [](GameObject& o, Tinted&) { return o.GetTransform().GetPosition().x; }, -3, 10},
        {"LocalMove", Ease::InSine,
         [](TweenManager& m, GameObject& o, Tinted&) { return m.LocalMove(o.GetTransform(), {0, 0, -4}, 1); },
         [](GameObject& o, Tinted&) { return o.GetTransform().GetLocalPosition().z; }, 0, -4},
        {"Scale", Ease::OutBack,
         [](TweenManager& m, GameObject& o, Tinted&) { return m.Scale(o.GetTransform(), 3.0f, 1); },
         [](GameObject& o, Tinted&) { return o.GetTransform().GetLocalScale().y; }, 1, 3},
        {"FloatTo", Ease::InOutCubic,
         [](TweenManager& m, GameObject&, Tinted& c) {
             // This kind is given its start value and needs only a setter. The colour and vector
             // kinds below also take a getter, from which the start is read.
             return m.FloatTo(&c, 1, 0, 1, [&c](float v) { c.alpha = v; });
         },
         [](GameObject&, Tinted& c) { return c.alpha; }, 1, 0},
        {"ColorTo", Ease::OutBounce,
         [](TweenManager& m, GameObject&, Tinted& c) {
             return m.ColorTo(
                 &c, [&c] { return c.color; }, [&c](const Color& v) { c.color = v; }, Color(0, 1, 1, 1), 1);
         },
         [](GameObject&, Tinted& c) { return c.color.r; }, 1, 0},
        {"VectorTo", Ease::InQuad,
         [](TweenManager& m, GameObject&, Tinted& c) {
             return m.VectorTo(
                 &c, [&c] { return c.offset; }, [&c](const Vector3& v) { c.offset = v; }, {0, 0, 80}, 1);
         },
         [](GameObject&, Tinted& c) { return c.offset.z; }, 0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = NewObject("Parent");
        // With the child at local zero, its world x is -3. The Move case therefore starts at -3
        // and, being linear, stands at -3 + 13 * 0.5 = 3.5 halfway, while LocalMove starts at 0.
        parent->GetTransform().SetPosition({-3, 2, 1});  // world and local values differ
        GameObject* o = parent->CreateChild("Child");
        Tinted* tinted = o->AddComponent<Tinted>();
        int completed = 0;
        const Tween tween = c.start(tweens, *o, *tinted).SetEase(c.ease).OnComplete([&] { ++completed; });
        Step(1);
        EXPECT_NEAR(c.read(*o, *tinted), c.from, 1e-4);
        Step(15);
        EXPECT_NEAR(c.read(*o, *tinted), c.from + (c.to - c.from) * EvaluateEase(c.ease, 0.5f), 1e-3);
        EXPECT_TRUE(tween.IsPlaying());
        Step(15);
        // The end must be the given value itself and not a sum of frame steps, so the comparison
        // is tighter than at the halfway point.
        EXPECT_FLOAT_EQ(c.read(*o, *tinted), c.to);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
        // Further frames must not fire the completion callback a second time.
        Step(3);
        EXPECT_EQ(completed, 1);
        engine.GetScene().DestroyImmediate(parent);
    }
    EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

TEST_F(TweenManagerTest, JumpArcsFromStartToEnd)
{
    GameObject* o = NewObject();
    o->GetTransform().SetPosition({0, 1, 0});
    // Two hops of height 2 in 2 s, which is 60 frames. Each hop takes 30 frames and covers 3 units
    // of x, so frame 15 stands at x 1.5 and y 1 + 2 = 3.
    tweens.Jump(o->GetTransform(), {6, 1, 0}, 2, 2, 2).SetEase(Ease::Linear);
    Step(1);
    Step(10);  // a sixth: rising in the first hop
    const Vector3 early = o->GetTransform().GetPosition();
    Step(5);  // a quarter: the top of the first hop
    Vector3 p = o->GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 1.5f, 1e-3);
    EXPECT_NEAR(p.y, 3.0f, 1e-3);
    EXPECT_LT(early.y, p.y);
    Step(15);  // half: touching the line between the hops
    p = o->GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 3.0f, 1e-3);
    EXPECT_NEAR(p.y, 1.0f, 1e-3);
    Step(30);
    p = o->GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(p.x, 6);
    EXPECT_FLOAT_EQ(p.y, 1);
}

TEST_F(TweenManagerTest, RotationModes)
{
    struct Case {
        const char* name;
        bool local;
        RotateMode mode;
        bool relative;
        Vector3 value;
        Vector3 startEuler;
        Quaternion atHalf;  // linear ease
        Quaternion atEnd;
    };
    // Halfway orientations tell the modes apart where the ends cannot. From 0 to 270, Fast goes
    // through -45 because 270 is the same as -90, while FastBeyond360 goes through 135. The
    // relative case starts at 30 and ends at 390, which looks just like its start; only the 210
    // halfway proves the turn. WorldAxisAdd puts the added turn on the left of the start rotation,
    // so it happens about the world axis.
    const Case cases[] = {
        {"Fast takes the short way", false, RotateMode::Fast, false, {0, 270, 0}, {0, 0, 0},
         math::FromEuler({0, -45, 0}), math::FromEuler({0, 270, 0})},
        {"Beyond360 turns the long way", false, RotateMode::FastBeyond360, false, {0, 270, 0}, {0, 0, 0},
         math::FromEuler({0, 135, 0}), math::FromEuler({0, 270, 0})},
        {"Beyond360 relative adds a full turn", true, RotateMode::FastBeyond360, true, {0, 360, 0}, {0, 30, 0},
         math::FromEuler({0, 210, 0}), math::FromEuler({0, 30, 0})},
        {"LocalAxisAdd turns about the object's own x", true, RotateMode::LocalAxisAdd, false, {180, 0, 0},
         {0, 90, 0}, math::FromEuler({90, 90, 0}), math::FromEuler({180, 90, 0})},
        {"WorldAxisAdd turns about world up", false, RotateMode::WorldAxisAdd, false, {0, 180, 0}, {30, 0, 0},
         math::FromEuler({0, 90, 0}) * math::FromEuler({30, 0, 0}),
         math::FromEuler({0, 180, 0}) * math::FromEuler({30, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = NewObject();
        Transform& t = o->GetTransform();
        t.SetEulerAngles(c.startEuler);
        // The object has no parent, so local and world rotation agree and one check serves both
        // calls.
        Tween tween = c.local ? tweens.LocalRotate(t, c.value, 1, c.mode) : tweens.Rotate(t, c.value, 1, c.mode);
        tween.SetEase(Ease::Linear).SetRelative(c.relative);
        Step(1 + 15);
        // Compared as an angle, since equal rotations can have quaternions of opposite sign.
        EXPECT_LT(AngleBetween(t.GetRotation(), c.atHalf), 0.05f);
        Step(15);
        EXPECT_LT(AngleBetween(t.GetRotation(), c.atEnd), 0.05f);
        EXPECT_FALSE(tween.IsActive());
        engine.GetScene().DestroyImmediate(o);
    }
}

TEST_F(TweenManagerTest, LocalAxisSpinPassesThroughHalfTurns)
{
    GameObject* o = NewObject();
    // Two full turns end where they began, so blending only between the start and end rotations
    // would show no movement. Seven frames give 720 * 7 / 30 = 168, still below the 180 that
    // AngleBetween can report.
    tweens.LocalRotate(o->GetTransform(), {720, 0, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Step(1 + 7);  // 0.233 s is 168 degrees into the spin
    EXPECT_NEAR(AngleBetween(o->GetTransform().GetLocalRotation(), Quaternion(1, 0, 0, 0)), 168.0f, 0.05f);
}

TEST_F(TweenManagerTest, LoopTypes)
{
    struct Case {
        LoopType type;
        int loops;
        float at1_2, at2_4, at3;  // x of a linear 0 -> 10 move of 1 s per loop, at 1.2, 2.4 and 3 s
        bool activeAfter;
    };
    // At 1.2 s the second play is 0.2 s old: Restart is back at 2, Yoyo runs backwards at 10 - 2 =
    // 8, and Incremental starts from the previous end at 10 + 2 = 12. A Yoyo of two loops finishes
    // at 2 s on its start value, so it still reads 0 later, whereas the endless one is going
    // forward again and reads 4 at 2.4 s.
    const Case cases[] = {
        {LoopType::Restart, 3, 2, 4, 10, false},
        {LoopType::Yoyo, 2, 8, 0, 0, false},
        {LoopType::Yoyo, -1, 8, 4, 10, true},
        {LoopType::Incremental, 3, 12, 24, 30, false},
    };
    for (const Case& c : cases) {
        // Labels a failure with one number that keeps the two Yoyo cases apart, since they differ
        // only in loops.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.loops);
        GameObject* o = NewObject();
        int completed = 0;
        Tween tween = tweens.Move(o->GetTransform(), {10, 0, 0}, 1)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completed; });
        // One frame to capture the start, then 36 frames of 1/30 s make 1.2 s.
        Step(1 + 36);
        EXPECT_NEAR(o->GetTransform().GetPosition().x, c.at1_2, 1e-3);
        Step(36);
        EXPECT_NEAR(o->GetTransform().GetPosition().x, c.at2_4, 1e-3);
        Step(18);  // the end of three plays (the start of a fourth when endless)
        EXPECT_NEAR(o->GetTransform().GetPosition().x, c.at3, 1e-3);
        EXPECT_EQ(tween.IsActive(), c.activeAfter);
        // An endless tween does not complete by itself, so its callback count stays at 0.
        EXPECT_EQ(completed, c.activeAfter ? 0 : 1);
        engine.GetScene().DestroyImmediate(o);
    }
}

TEST_F(TweenManagerTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes)
{
    GameObject* a = NewObject("A");
    GameObject* b = NewObject("B");
    const Tween game = tweens.Move(a->GetTransform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
    const Tween real = tweens.Move(b->GetTransform(), {1, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
    engine.GetTime().SetTimeScale(0);
    Step(1 + 15);
    EXPECT_FLOAT_EQ(a->GetTransform().GetPosition().x, 0);
    EXPECT_NEAR(b->GetTransform().GetPosition().x, 0.5f, 1e-4);
    Step(15);
    EXPECT_FALSE(real.IsActive());
    EXPECT_TRUE(game.IsPlaying());

    engine.GetTime().SetTimeScale(0.5f);
    // 30 frames at half speed are 0.5 s of game time. The frozen frames added nothing, so the move
    // is exactly halfway.
    Step(30);
    EXPECT_NEAR(a->GetTransform().GetPosition().x, 0.5f, 1e-4);
}

TEST_F(TweenManagerTest, DestroyedTargetStopsItsTweensWithoutCallbacks)
{
    GameObject* o = NewObject();
    Tinted* tinted = NewObject("Other")->AddComponent<Tinted>();
    int callbacks = 0;
    // One target is a whole object and the other a single component, removed through the two
    // different destroy calls. The fade's setter holds a raw pointer, so running it after the
    // component is gone would write to freed memory.
    const Tween move = tweens.Move(o->GetTransform(), {5, 0, 0}, 1).OnComplete([&] { ++callbacks; });
    const Tween fade = tweens.FloatTo(tinted, 1, 0, 1, [&](float v) { tinted->alpha = v; })
                           .OnComplete([&] { ++callbacks; });
    int updates = 0;
    // With no object to watch, only the duration ends this tween: one frame for the start plus 15
    // for 0.5 s give the 16 updates expected below.
    tweens.FloatTo(nullptr, 0, 1, 0.5f, [](float) {}).OnUpdate([&] { ++updates; });
    Step(5);
    engine.GetScene().Destroy(o);
    engine.GetScene().DestroyImmediate(tinted);
    fade.OnUpdate([&] { callbacks += 100; });  // its target is gone: this must never run
    // Long enough for both 1 s tweens to have completed, had they survived.
    Step(40);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(updates, 16) << "a tween of no object runs to its end";
    EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

TEST_F(TweenManagerTest, KillAllAndKillWithCompletion)
{
    GameObject* a = NewObject("A");
    GameObject* b = NewObject("B");
    int completed = 0;
    tweens.Move(a->GetTransform(), {5, 0, 0}, 1).OnComplete([&] { ++completed; });
    tweens.Scale(a->GetTransform(), 2.0f, 1).OnComplete([&] { ++completed; });
    const Tween other = tweens.Move(b->GetTransform(), {5, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    Step(3);
    // Returns how many tweens it stopped: the move and the scale of this object, but not the move
    // of the other one.
    EXPECT_EQ(tweens.KillAll(*a), 2);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(other.IsActive());
    const float ax = a->GetTransform().GetPosition().x;
    Step(3);
    EXPECT_FLOAT_EQ(a->GetTransform().GetPosition().x, ax) << "a killed tween leaves the value where it was";

    const Tween scale = tweens.Scale(a->GetTransform(), 4.0f, 2).SetDelay(5).OnComplete([&] { ++completed; });
    // No frame has run since this tween was created, so the end value has to be reached without a
    // captured start.
    scale.Kill(true);
    EXPECT_FLOAT_EQ(a->GetTransform().GetLocalScale().x, 4) << "completing jumps to the end, even in the delay";
    EXPECT_EQ(completed, 1);
    // Six frames in, the first loop is still going forward, so its end is 5 and not the start.
    other.Kill(true);
    EXPECT_FLOAT_EQ(b->GetTransform().GetPosition().x, 5) << "an endless yoyo completes its current loop";
    EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

TEST_F(TweenManagerTest, StaleHandleNeverReachesTheTweenThatReusesItsSlot)
{
    GameObject* o = NewObject();
    const Tween first = tweens.Move(o->GetTransform(), {1, 0, 0}, 1);
    first.Kill();
    // The killed tween gives up its slot during this update; without it, the next tween would not
    // take the same slot and the test would prove nothing.
    Step(1);  // the slot is freed between updates
    const Tween second = tweens.Move(o->GetTransform(), {2, 0, 0}, 1).SetEase(Ease::Linear);
    first.Kill();
    // If the old handle reached the new tween, it would become endless and paused, and the checks
    // after 31 frames would fail.
    first.SetLoops(-1).Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(first == second);
    Step(31);
    EXPECT_FLOAT_EQ(o->GetTransform().GetPosition().x, 2);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenManagerTest, DelayCapturesTheStartWhenItEndsAndPauseHolds)
{
    GameObject* o = NewObject();
    const Tween tween = tweens.Move(o->GetTransform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(1 + 10);
    o->GetTransform().SetPosition({4, 0, 0});  // moved during the delay: the tween starts here
    // Five frames finish the 15-frame delay and 15 more are half of the move: 4 + (10 - 4) * 0.5 =
    // 7.
    Step(5 + 15);
    EXPECT_NEAR(o->GetTransform().GetPosition().x, 7, 1e-3);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(30);
    EXPECT_NEAR(o->GetTransform().GetPosition().x, 7, 1e-3);
    tween.Play();
    // The 30 paused frames did not count, so the remaining half still takes 15 frames.
    Step(15);
    EXPECT_FLOAT_EQ(o->GetTransform().GetPosition().x, 10);
}

TEST_F(TweenManagerTest, CompletionCallbackChainsANewTweenFromTheEndValue)
{
    GameObject* o = NewObject();
    std::vector<float> seen;
    tweens.Move(o->GetTransform(), {3, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // Created while the manager is in the middle of its update, which therefore has to cope
        // with tweens being added. Being relative, it reads {3, 0, 0} as an offset from where the
        // first one ended, giving 3 + 3 = 6.
        tweens.Move(o->GetTransform(), {3, 0, 0}, 0.5f).SetRelative().SetEase(Ease::Linear).OnUpdate([&] {
            seen.push_back(o->GetTransform().GetPosition().x);
        });
    });
    Step(1 + 15);
    // The first move ends on frame 16. Its successor captures x = 3 in that same frame and reports
    // it once, so no frame is lost between the two.
    ASSERT_EQ(seen.size(), 1u) << "the chained tween starts in the same update";
    EXPECT_FLOAT_EQ(seen[0], 3);
    Step(15);
    EXPECT_FLOAT_EQ(o->GetTransform().GetPosition().x, 6);
}

}  // namespace
