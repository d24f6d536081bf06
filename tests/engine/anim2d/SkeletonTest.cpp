/*
 * Checks how skeletons move, in three layers: bone poses combined into positions in skeleton
 * space, timelines evaluated between and beyond their keys, and the animation state that plays
 * named animations on numbered tracks. Poses and curves are tables of rows. The state tests share
 * a fixture whose Step advances time, writes the pose and then updates the world transforms, while
 * a listener records each completion.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/anim2d/Skeleton.h"
#include "engine/anim2d/SkeletonAnimationState.h"
#include "engine/anim2d/SkeletonTimeline.h"

namespace {

using engine::Vector2;

constexpr float Tolerance = 1e-3f;

void ExpectNear(const Vector2& seen, const Vector2& expected, const std::string& what)
{
    EXPECT_NEAR(seen.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(seen.y, expected.y, Tolerance) << what;
}

// --- bones: a child moves and turns with its parent, its own values applied in its parent's frame ---

struct PoseRow {
    const char* what;
    // In degrees, anticlockwise when positive.
    float armRotation;
    Vector2 armScale;
    Vector2 handWorld;  // the hand's origin in skeleton space
};

class BonePoseTest : public ::testing::TestWithParam<PoseRow> {};

TEST_P(BonePoseTest, ChildrenFollowTheirParents)
{
    const PoseRow& row = GetParam();
    const ReadResult read = ReadSkeleton(ArmSkeleton());
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    engine::Skeleton skeleton(read.data);
    // A reference into the skeleton's own bones, so the two writes below change the pose itself.
    // Bone 1 is the arm, bone 2 the hand.
    engine::BonePose& arm = skeleton.GetBones()[1];
    arm.rotation = row.armRotation;
    arm.scale = row.armScale;
    // Comes after the edits, so that the positions read below are worked out from the new pose.
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.GetWorldPosition(2), row.handWorld, row.what);
    ExpectNear(skeleton.GetWorldPosition(1), {0, 50}, "the arm's own origin stays on the root");
}

INSTANTIATE_TEST_SUITE_P(Poses, BonePoseTest,
                         ::testing::Values(PoseRow{"setup pose", 0, {1, 1}, {40, 50}},
                                           PoseRow{"arm turned a quarter anticlockwise", 90, {1, 1}, {0, 90}},
                                           PoseRow{"arm turned back", -90, {1, 1}, {0, 10}},
                                           PoseRow{"arm stretched along its length", 0, {2, 1}, {80, 50}},
                                           PoseRow{"turned, then stretched in its own frame", 90, {0.5f, 3}, {0, 70}}));

// --- timelines: keyed values between and outside their keys ---

struct CurveRow {
    const char* what;
    engine::KeyCurve curve;
    float time;
    float expected;
};

class TimelineTest : public ::testing::TestWithParam<CurveRow> {};

TEST_P(TimelineTest, ValuesFollowTheKeysCurve)
{
    const CurveRow& row = GetParam();
    engine::SkeletonTimeline timeline;
    // Value 10 at time 1 and 30 at time 3. The row's curve sits on the first key, because a key's
    // curve shapes the stretch from that key to the next.
    timeline.keys = {{1, {10, 0, 0, 0}, row.curve}, {3, {30, 0, 0, 0}, {}}};
    EXPECT_NEAR(timeline.Evaluate(row.time)[0], row.expected, Tolerance) << row.what;
}

// Time 1.5 is (1.5 - 1) / (3 - 1) = 0.25 of the way, so linear gives 10 + 20 * 0.25 = 15, and
// in-quad, with 0.25 squared, gives 11.25. Time 2.8 is 0.9 of the way, where out-back is already
// above 1, so the value passes 30. Outside the keys the nearest key's value holds.
INSTANTIATE_TEST_SUITE_P(
    Curves, TimelineTest,
    ::testing::Values(CurveRow{"before the first key", {}, 0, 10}, CurveRow{"after the last key", {}, 9, 30},
                      CurveRow{"linear halfway", {}, 2, 20}, CurveRow{"linear a quarter", {}, 1.5f, 15},
                      CurveRow{"stepped holds until the next key", {true, engine::Ease::Linear}, 2.99f, 10},
                      CurveRow{"stepped reaches the next key", {true, engine::Ease::Linear}, 3, 30},
                      CurveRow{"in-out sine halfway", {false, engine::Ease::InOutSine}, 2, 20},
                      CurveRow{"in-quad a quarter", {false, engine::Ease::InQuad}, 1.5f, 10 + 20 * 0.0625f},
                      CurveRow{"out-back overshoots", {false, engine::Ease::OutBack}, 2.8f,
                               10 + 20 * engine::EvaluateEase(engine::Ease::OutBack, 0.9f)}));

// The keys have the default curve, which is linear, so the 0 at time 0.9 comes from the timeline's
// kind; a blend would give 0.9. The values are indices of attachments, and a mix of two indices
// names nothing.
TEST(TimelineTest, AnAttachmentTimelineNeverBlends)
{
    engine::SkeletonTimeline timeline;
    timeline.kind = engine::SkeletonTimeline::Kind::Attachment;
    timeline.keys = {{0, {0, 0, 0, 0}, {}}, {1, {1, 0, 0, 0}, {}}};
    EXPECT_EQ(timeline.Evaluate(0.9f)[0], 0);
    EXPECT_EQ(timeline.Evaluate(1)[0], 1);
}

// --- the animation state ---

class AnimationStateTest : public ::testing::Test {
protected:
    AnimationStateTest() : skeleton(read.data), state(read.data)
    {
        // Entries read as track number and name, such as "0 swing", so one comparison checks both.
        state.Complete.AddListener([this](int track, const std::string& name) {
            completed.push_back(std::to_string(track) + " " + name);
        });
    }
    // The order matters: time moves first, the pose for that time is written next, and the world
    // transforms are worked out from it last. Applying before updating would leave the checks
    // looking at the previous step.
    void Step(float seconds)
    {
        state.Update(seconds);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    float ArmRotation() const { return skeleton.GetBones()[1].rotation; }

    // Has to stay ahead of skeleton and state: members are built in the order of declaration, and
    // both take read.data in the constructor.
    ReadResult read = ReadSkeleton(ArmSkeleton());
    engine::Skeleton skeleton;
    engine::SkeletonAnimationState state;
    std::vector<std::string> completed;
};

TEST_F(AnimationStateTest, AnimationsKeepTheFilesOrderAndTheirDurations)
{
    ASSERT_EQ(read.data->animations.size(), 3u);
    EXPECT_EQ(read.data->animations[1].name, "blink");
    EXPECT_FLOAT_EQ(read.data->animations[0].duration, 1) << "the last key's time";
    EXPECT_FLOAT_EQ(read.data->animations[1].duration, 2) << "as written";
}

TEST_F(AnimationStateTest, AOnceThroughAnimationEndsOnItsLastPoseAndSaysSoOnce)
{
    ASSERT_TRUE(state.SetAnimation(0, "swing", false));
    // "swing" goes from 0 to 90 degrees in one second, so half a second gives 45.
    Step(0.5f);
    EXPECT_NEAR(ArmRotation(), 45, Tolerance);
    EXPECT_TRUE(completed.empty());
    // Brings the total to 1.25 s, past the end at 1 s, so the completion falls inside this step
    // and the arm stays at the last key's 90.
    Step(0.75f);
    EXPECT_NEAR(ArmRotation(), 90, Tolerance);
    EXPECT_EQ(completed, std::vector<std::string>{"0 swing"});
    Step(1);
    EXPECT_NEAR(ArmRotation(), 90, Tolerance) << "held";
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_TRUE(state.GetTrack(0).complete);

    // Setting it again starts it over.
    ASSERT_TRUE(state.SetAnimation(0, "swing", false));
    Step(0.25f);
    EXPECT_NEAR(ArmRotation(), 22.5f, Tolerance);
}

TEST_F(AnimationStateTest, ALoopingAnimationWrapsAndNeverCompletes)
{
    ASSERT_TRUE(state.SetAnimation(0, "swing", true));
    Step(0.9f);
    Step(0.35f);  // 1.25 s: a quarter into the second pass
    EXPECT_NEAR(state.GetTrack(0).time, 0.25f, Tolerance);
    // The time left after the wrap is 1.25 - 1 = 0.25, and 90 * 0.25 = 22.5.
    EXPECT_NEAR(ArmRotation(), 22.5f, Tolerance);
    EXPECT_TRUE(completed.empty());
}

TEST_F(AnimationStateTest, AHigherTrackOverridesWhatItKeysAndTheRestKeepsPlaying)
{
    ASSERT_TRUE(state.SetAnimation(0, "swing", true));
    ASSERT_TRUE(state.SetAnimation(1, "grow", false));
    // Half a second is halfway through "swing" and at the last key of "grow". Translate keys are
    // offsets from the setup pose, so the arm's (0, 50) plus (10, -10) is (10, 40). Both tracks
    // act on the arm, but on different properties, so neither hides the other.
    Step(0.5f);
    EXPECT_NEAR(ArmRotation(), 45, Tolerance) << "track 0 turns the arm";
    ExpectNear(skeleton.GetBones()[1].position, {10, 40}, "track 1 moves it");
    ExpectNear(skeleton.GetBones()[2].scale, {2, 3}, "and grows the hand");

    state.ClearTrack(1);
    // The pose changes only when it is applied again. "swing" on track 0 keys rotation alone, so
    // position and scale fall back to the setup values.
    Step(0.1f);
    ExpectNear(skeleton.GetBones()[1].position, {0, 50}, "back to the setup pose once the track is cleared");
    ExpectNear(skeleton.GetBones()[2].scale, {1, 1}, "the hand too");
}

TEST_F(AnimationStateTest, SlotsFadeAndSwitchTheirAttachment)
{
    ASSERT_TRUE(state.SetAnimation(0, "blink", false));
    // The lamp's alpha runs from 1 to 0 over the first second, so it is 0.5 here.
    Step(0.5f);
    EXPECT_NEAR(skeleton.GetSlots()[0].color.a, 0.5f, Tolerance);
    EXPECT_EQ(skeleton.GetSlots()[0].attachment, 0);
    // The total is now 1.75 s, past the key whose name is null; a null name becomes index -1.
    Step(1.25f);
    EXPECT_EQ(skeleton.GetSlots()[0].attachment, -1) << "hidden from 1.5 s";
    EXPECT_EQ(skeleton.GetSlots()[1].attachment, 0) << "a slot the animation does not key keeps its setup";
}

TEST_F(AnimationStateTest, AnUnknownAnimationLeavesTheTrackAsItWas)
{
    ASSERT_TRUE(state.SetAnimation(0, "swing", true));
    EXPECT_FALSE(state.SetAnimation(0, "dance", true));
    EXPECT_EQ(state.GetAnimationName(0), "swing");
    // Here the track number is the fault: a negative one is turned down with false.
    EXPECT_FALSE(state.SetAnimation(-1, 0, true));
    EXPECT_EQ(state.GetAnimationName(4), "") << "a track never set is empty";
}

}  // namespace
