/*
 * Steps a real engine in frames of fixed length and checks the local transforms that an animator
 * writes into a small Model/Body/ArmL hierarchy. The first tests build clips key by key, wrap them
 * in a controller, attach it to a model and compare the pose with values worked out by hand; they
 * cover sampling, unbound paths, cross-fades and the return to rest. The parameterised test at the
 * end puts the ready-made clips through the same fixture and also journals their events. Rest
 * transforms are set before the animator is added, so that they count as the rest pose.
 */
#include "AnimTestSupport.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/Log.h"

using namespace engine;
using anim_test::AnimFixture;
using anim_test::EmptyClip;
using anim_test::EventLog;

namespace {

std::shared_ptr<AnimatorController> SingleState(std::shared_ptr<const AnimationClip> clip)
{
    auto controller = std::make_shared<AnimatorController>();
    // The name is copied out before the clip is moved. Argument evaluation order is unspecified,
    // so within a single call the pointer could already be empty when GetName is reached through
    // it.
    std::string name = clip->GetName();
    controller->AddState(std::move(name), std::move(clip));
    return controller;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Same rotation (q and -q are the same turn).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, const char* what)
{
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // tolerance of 1e-5 still accepts a difference of about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}

}  // namespace

TEST_F(AnimFixture, CurvesDriveChildTransformsAtTheSampledTime)
{
    auto clip = std::make_shared<AnimationClip>("Move", 1.0f, false);
    // Without a CurveSpace argument the keys replace the rest value: y runs from 1 to 2 here
    // although Body already rests at 1. The Relative curves below are combined with the rest pose
    // instead.
    clip->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 1, 0)).AddKey(1, Vector3(0, 2, 0));
    clip->AddCurve("Body", AnimatedProperty::LocalEulerAngles).AddKey(0, Vector3(0)).AddKey(1, Vector3(0, 90, 0));
    clip->AddCurve("Body/ArmL", AnimatedProperty::LocalScale, CurveInterpolation::Linear, CurveSpace::Relative)
        .AddKey(0, Vector3(1))
        .AddKey(1, Vector3(2));
    clip->AddCurve("Body/ArmL", AnimatedProperty::LocalPosition, CurveInterpolation::Smooth, CurveSpace::Relative)
        .AddKey(0, Vector3(0))
        .AddKey(1, Vector3(0, 0, 1));
    clip->AddCurve("Body/ArmL", AnimatedProperty::LocalRotation, CurveInterpolation::Step)
        .AddKey(0, Quaternion(1, 0, 0, 0))
        .AddKey(0.75f, math::AngleAxis(30, {1, 0, 0}));

    GameObject* model = MakeModel();
    Transform& arm = model->Find("Body/ArmL")->GetTransform();
    // A rest scale other than 1 is what separates a relative curve from an absolute one: at half
    // way the curve gives 1.5, and 1.5 * 2 = 3.
    arm.SetLocalScale({2, 2, 2});
    model->AddComponent<Animator>(SingleState(clip));
    const Transform& body = model->Find("Body")->GetTransform();

    // The very first frame already advances the playhead, so two frames of 0.125 s put it at 0.25.
    Step(2, 0.125f);  // a quarter in
    EXPECT_NEAR(arm.GetLocalPosition().z, 0.15625f, 1e-5f) << "smooth: 3t^2 - 2t^3 of a quarter";
    ExpectSameRotation(arm.GetLocalRotation(), Quaternion(1, 0, 0, 0), "step: the first key holds");
    Step(2, 0.125f);  // half way
    ExpectNear(body.GetLocalPosition(), {0, 1.5f, 0}, "position");
    ExpectSameRotation(body.GetLocalRotation(), math::FromEuler({0, 45, 0}), "euler rotation");
    ExpectNear(arm.GetLocalScale(), {3, 3, 3}, "relative scale multiplies the rest scale");
    // At 0.5 the smooth curve gives 3 * 0.25 - 2 * 0.125 = 0.5 along z, while x keeps the 0.5 of
    // the rest position.
    ExpectNear(arm.GetLocalPosition(), {0.5f, 0, 0.5f}, "relative position adds to the rest position");
    // Eight frames of 0.125 s now add up to 1.0 s, the time of the last linear keys and beyond the
    // step key at 0.75.
    Step(4, 0.125f);  // past the end of a clip that plays once: its last keys hold
    ExpectNear(body.GetLocalPosition(), {0, 2, 0}, "end");
    ExpectSameRotation(arm.GetLocalRotation(), math::AngleAxis(30, {1, 0, 0}), "step: the last key");
}

TEST_F(AnimFixture, MissingPathBindsToNothingWithOneLogLine)
{
    auto clip = std::make_shared<AnimationClip>("Wave", 1.0f, true);
    // Two curves share the missing path, so the single warning expected below is counted per path
    // and not per curve.
    clip->AddCurve("Body/Tail", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0)).AddKey(1, Vector3(1));
    clip->AddCurve("Body/Tail", AnimatedProperty::LocalScale).AddKey(0, Vector3(1)).AddKey(1, Vector3(2));
    clip->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 1, 0)).AddKey(1, Vector3(0, 3, 0));
    GameObject* model = MakeModel();
    model->AddComponent<Animator>(SingleState(clip));

    // The baseline is read after the animator was added, so the warning has to come from the
    // steps. Four frames also show that it is not repeated while the clip plays on.
    const std::size_t warnings = log::GetCount(log::Level::Warn);
    Step(4, 0.125f);
    EXPECT_EQ(log::GetCount(log::Level::Warn), warnings + 1);
    // Half way between the keys y is 1 + 0.5 * 2 = 2.
    EXPECT_NEAR(model->Find("Body")->GetTransform().GetLocalPosition().y, 2.0f, 1e-5f) << "the rest still plays";
}

TEST_F(AnimFixture, CrossFadeBlendsBetweenTheTwoPoses)
{
    auto low = std::make_shared<AnimationClip>("Low", 1.0f, true);
    // A curve with one key is constant, so the blended value depends on the fade weight alone and
    // not on where either clip's playhead stands.
    low->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 0, 0));
    low->AddCurve("Body", AnimatedProperty::LocalEulerAngles).AddKey(0, Vector3(0, 0, 0));
    auto high = std::make_shared<AnimationClip>("High", 1.0f, true);
    high->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 2, 0));
    high->AddCurve("Body", AnimatedProperty::LocalEulerAngles).AddKey(0, Vector3(0, 90, 0));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("up");
    const int from = controller->AddState("Low", low);
    const int to = controller->AddState("High", high);
    controller->AddTransition(from, to).When("up", AnimatorConditionMode::If).Duration(0.5f);

    GameObject* model = MakeModel();
    auto* animator = model->AddComponent<Animator>(controller);
    const Transform& body = model->Find("Body")->GetTransform();
    Step(1, 0.125f);
    animator->SetBool("up", true);
    // The frame that starts the fade adds nothing to its progress: the two frames after it make
    // 0.25 s of 0.5 s, a weight of one half.
    Step(1, 0.125f);  // the fade starts
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("High"));
    Step(2, 0.125f);  // half of the 0.5 s fade
    // The state being left stays the current one until the fade is complete; the target is
    // reported as the next state until then.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Low"));
    // Height 1 is also Body's rest height, so it is the 45 degree turn below that tells a real
    // blend from a body left at rest.
    ExpectNear(body.GetLocalPosition(), {0, 1, 0}, "half way");
    ExpectSameRotation(body.GetLocalRotation(), math::FromEuler({0, 45, 0}), "half way");
    Step(2, 0.125f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("High"));
    ExpectNear(body.GetLocalPosition(), {0, 2, 0}, "arrived");
}

TEST_F(AnimFixture, RestPoseReturnsOnRebindAndWhereTheStateAnimatesNothing)
{
    auto wave = std::make_shared<AnimationClip>("Wave", 1.0f, true);
    wave->AddCurve("Body/ArmL", AnimatedProperty::LocalEulerAngles).AddKey(0, Vector3(0)).AddKey(1, Vector3(80, 0, 0));
    wave->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 1, 0)).AddKey(1, Vector3(0, 2, 0));
    auto bob = std::make_shared<AnimationClip>("Bob", 1.0f, true);
    bob->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 1, 0)).AddKey(1, Vector3(0, 3, 0));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("calm");
    const int waving = controller->AddState("Wave", wave);
    const int bobbing = controller->AddState("Bob", bob);
    // No duration is given, so the switch is complete within the frame that takes it, as the check
    // for Bob after one step relies on.
    controller->AddTransition(waving, bobbing).When("calm", AnimatorConditionMode::If);

    GameObject* model = MakeModel();
    Transform& arm = model->Find("Body/ArmL")->GetTransform();
    const Transform& body = model->Find("Body")->GetTransform();
    // The arm rests at a turn that is not the identity, so going back to rest cannot be confused
    // with merely clearing the rotation.
    arm.SetLocalRotation(math::AngleAxis(10, {0, 0, 1}));
    const Quaternion armRest = arm.GetLocalRotation();
    auto* animator = model->AddComponent<Animator>(controller);

    Step(4, 0.125f);
    EXPECT_GT(std::abs(glm::dot(arm.GetLocalRotation(), armRest) - 1.0f), 1e-3f) << "the arm moved";
    animator->SetBool("calm", true);
    Step(1, 0.125f);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Bob"));
    ExpectSameRotation(arm.GetLocalRotation(), armRest, "Bob leaves the arm: back at rest");

    Step(2, 0.125f);
    animator->Rebind();
    // Read without a step in between: Rebind itself has to write the rest pose back.
    ExpectNear(body.GetLocalPosition(), {0, 1, 0}, "rest at once");
    // This default also keeps the animator in Wave below; with "calm" still true the next step
    // would lead to Bob again.
    EXPECT_FALSE(animator->GetBool("calm")) << "parameters at their defaults";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Wave"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    Step(2, 0.125f);
    // Two frames from time zero reach 0.25, and Wave lifts Body from 1 to 2, hence 1.25.
    ExpectNear(body.GetLocalPosition(), {0, 1.25f, 0}, "plays again from the start");

    // Play sets the playhead to 0.5 and the next frame adds 0.125, so y is 1 + 2 * 0.625 = 2.25.
    animator->Play("Bob", 0.5f);
    Step(1, 0.125f);
    ExpectNear(body.GetLocalPosition(), {0, 2.25f, 0}, "Play jumps to the state and time");
}

// ---------------------------------------------------------------- ready-made clips

struct BuiltClip {
    // Serves both as the clip name the builder must produce and as the test name suffix, so it has
    // to be unique and made of characters GoogleTest accepts there.
    const char* name;
    // A factory and not a finished clip, so the clip is built while the test runs and not when the
    // suite is registered.
    std::function<std::shared_ptr<AnimationClip>()> make;
    const char* part;         // the child that must move
    // Must not be null, since the test reads its first character to decide whether an event is
    // expected.
    const char* expectEvent;  // "" for none
    bool loop;
};
// GoogleTest finds this by argument-dependent lookup; without it, a failing case would be printed
// as raw bytes.
void PrintTo(const BuiltClip& c, std::ostream* os) { *os << c.name; }

class ProceduralClip : public AnimFixture, public ::testing::WithParamInterface<BuiltClip> {};

TEST_P(ProceduralClip, MovesItsPartsFromRestAndReturnsOrHolds)
{
    const BuiltClip& c = GetParam();
    const std::shared_ptr<AnimationClip> clip = c.make();
    EXPECT_EQ(clip->GetName(), c.name);
    EXPECT_EQ(clip->IsLooping(), c.loop);

    GameObject* model = MakeModel();
    // MakeModel has no leg, so the one that the Walk case names is added here, before the
    // animator.
    GameObject* legR = model->Find("Body")->CreateChild("LegR");
    legR->GetTransform().SetLocalPosition({-0.2f, -0.5f, 0});
    model->AddComponent<EventLog>(&journal);
    model->AddComponent<Animator>(SingleState(clip));
    const Transform& part = model->Find(c.part)->GetTransform();
    const Vector3 restPosition = part.GetLocalPosition();
    const Quaternion restRotation = part.GetLocalRotation();
    const Vector3 restScale = part.GetLocalScale();
    const float dt = clip->GetLength() / 20.0f;

    float moved = 0;
    for (int frame = 0; frame < 19; ++frame) {
        Step(1, dt);
        // The largest departure from rest over the frames is kept, because a loop is back at rest
        // by its end and a look at the final pose alone would miss the motion.
        moved = std::max({moved, glm::length(part.GetLocalPosition() - restPosition),
                          1.0f - std::abs(glm::dot(part.GetLocalRotation(), restRotation)),
                          glm::length(part.GetLocalScale() - restScale)});
    }
    EXPECT_GT(moved, 1e-3f) << "the part visibly moves";
    Step(1, dt);  // the end of the first loop
    if (c.loop) {
        // Only loops must be back at rest here; a clip that plays once may end in another pose.
        ExpectNear(part.GetLocalPosition(), restPosition, "a loop ends where it began");
        ExpectSameRotation(part.GetLocalRotation(), restRotation, "a loop ends where it began");
    }
    if (*c.expectEvent)
        EXPECT_EQ(journal, (std::vector<std::string>{std::string(c.expectEvent) + ":0"}));
    else
        EXPECT_TRUE(journal.empty());
}

// The paths passed to the builders must match the hierarchy made in the test.
INSTANTIATE_TEST_SUITE_P(
    Builders, ProceduralClip,
    ::testing::Values(
        BuiltClip{"Idle", [] { return clips::IdleBob("Body"); }, "Body", "", true},
        BuiltClip{"Walk", [] { return clips::WalkWaddle("Body", "Body/ArmL", "Body/LegR"); }, "Body/LegR", "", true},
        BuiltClip{"Attack", [] { return clips::AttackLunge("Body", 0.3f, 0.6f, 0.5f, "HitTarget"); }, "Body",
                  "HitTarget", false},
        BuiltClip{"Hit", [] { return clips::HitFlinch("Body"); }, "Body", "", false},
        BuiltClip{"Die", [] { return clips::DieFallOver("Body"); }, "Body", "", false},
        BuiltClip{"Cheer", [] { return clips::CheerJump("Body"); }, "Body", "", true},
        BuiltClip{"Throw", [] { return clips::ThrowArmSwing("Body/ArmL", 120, 0.7f, 0.55f, "Launch"); }, "Body/ArmL",
                  "Launch", false},
        BuiltClip{"Aim", [] { return clips::ArmRaise("Body/ArmL"); }, "Body/ArmL", "", false},
        BuiltClip{"Open", [] { return clips::OpenBurst("Body", 12, 1.5f, 0.8f, "Explode"); }, "Body", "Explode",
                  false}),
    [](const auto& info) { return std::string(info.param.name); });
