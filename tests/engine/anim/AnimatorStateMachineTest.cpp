/*
 * Tests the decisions an animator makes as its playhead moves: which events fire, which
 * transitions are taken, which clip a state plays and which animators run at all. Each test builds
 * a controller, attaches it to a model in a real engine, steps frames of known length and then
 * reads the current state or the journal that EventLog writes. Table-driven suites cover event
 * timing and transition conditions; single tests cover triggers, exit times, overrides, pausing,
 * destruction in the middle of an event, and copies of a template. Many frame lengths are binary
 * fractions such as 1/8 s, so playheads land exactly on events and exit points without rounding.
 */
#include <climits>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using anim_test::AnimFixture;
using anim_test::EmptyClip;
using anim_test::EventLog;

namespace {

// One state playing `clip`.
std::shared_ptr<AnimatorController> SingleState(std::shared_ptr<const AnimationClip> clip)
{
    auto controller = std::make_shared<AnimatorController>();
    // The state is called "Play" whatever the clip is called, so the overrides further down, which
    // ask for "Walk", are looked up by clip name and not by state name.
    controller->AddState("Play", std::move(clip));
    return controller;
}

}  // namespace

// ---------------------------------------------------------------- events

struct EventCase {
    const char* name;
    float length;
    bool loop;
    // A fraction of the clip and not seconds: 0.75 is used with a clip 0.125 s long, and 1.0 means
    // the end of a 0.25 s clip.
    float eventTime;
    float dt;
    // Its size also sets how many frames the case runs.
    std::vector<int> firedAfterFrame;  // cumulative count after each frame
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AnimationEventTiming : public AnimFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimationEventTiming, FiresOncePerLoopWhenThePlayheadCrossesIt)
{
    const EventCase& c = GetParam();
    auto clip = EmptyClip("Clip", c.length, c.loop);
    clip->AddEvent(c.eventTime, "Ping");
    GameObject* model = MakeModel();
    model->AddComponent<EventLog>(&journal);
    model->AddComponent<Animator>(SingleState(clip));

    // Comparing the running total after every frame catches an event that is early, late or
    // doubled, which a single count at the end could hide.
    for (std::size_t frame = 0; frame < c.firedAfterFrame.size(); ++frame) {
        Step(1, c.dt);
        EXPECT_EQ(static_cast<int>(journal.size()), c.firedAfterFrame[frame]) << "after frame " << frame + 1;
    }
    // The event was added without a parameter, so the journal shows the default 0.
    for (const std::string& entry : journal) EXPECT_EQ(entry, "Ping:0");
}

// A frame fires the events after its old playhead, up to and including its new one. With 2.5 loops
// a frame and the event at 0.5, the first frame ends at 2.5 and crosses 0.5, 1.5 and 2.5, making
// 3; the second ends at 5.0 and adds 3.5 and 4.5, making 5; the third ends at 7.5 and adds three
// more, making 8. With the event at 0.75 the same frames cross 2, 3 and 2. An event at 0 needs the
// start itself to count once, or the first frame would miss it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationEventTiming,
    ::testing::Values(
        // 1 s loop at 1/8 s a frame: the playhead lands exactly on 0.5 at frame 4, and on 1.5 at 12.
        EventCase{"LandsExactly", 1.0f, true, 0.5f, 0.125f, {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2}},
        // 0.125 s loop, 0.3125 s frames: each frame crosses two and a half loops.
        EventCase{"SeveralLoopsInOneFrame", 0.125f, true, 0.5f, 0.3125f, {3, 5, 8}},
        EventCase{"SeveralLoopsLateEvent", 0.125f, true, 0.75f, 0.3125f, {2, 5, 7}},
        // An event at the very start fires as the state begins, then at every wrap.
        EventCase{"AtTheStart", 0.5f, true, 0.0f, 0.125f, {1, 1, 1, 2, 2, 2, 2, 3}},
        // A clip that plays once fires once, however long it is held.
        EventCase{"PlaysOnce", 0.25f, false, 1.0f, 0.125f, {0, 1, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- triggers

TEST_F(AnimFixture, TriggerIsConsumedByTheTransitionItFiresAndWaitsUntilThen)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("attack");
    controller->AddTrigger("hit");
    const int idle = controller->AddState("Idle", EmptyClip("Idle", 1.0f, true));
    const int attack = controller->AddState("Attack", EmptyClip("Attack", 0.25f, false));
    const int lunge = controller->AddState("Lunge", EmptyClip("Lunge", 1.0f, false));
    const int hit = controller->AddState("Hit", EmptyClip("Hit", 1.0f, false));
    // This and the Idle to Lunge transition wait for the same trigger. The Any State one has to
    // win and use it up; a trigger left set would send Idle to Lunge after the attack.
    controller->AddAnyStateTransition(attack).When("attack", AnimatorConditionMode::If).CanTransitionToSelf(false);
    controller->AddTransition(idle, lunge).When("attack", AnimatorConditionMode::If);  // sees it only if left set
    // No condition, just the exit time: Attack returns to Idle by itself when its clip has played
    // through.
    controller->AddTransition(attack, idle).ExitTime(1.0f);
    controller->AddTransition(idle, hit).When("hit", AnimatorConditionMode::If);

    GameObject* model = MakeModel();
    auto* animator = model->AddComponent<Animator>(controller);
    Step();
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));

    animator->SetTrigger("attack");
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_FALSE(animator->IsTriggerSet("attack")) << "the Any State transition consumed it";

    // Only Idle listens to "hit": set during the attack, it waits.
    animator->SetTrigger("hit");
    // Three frames make 0.1875 s of a 0.25 s clip, so the exit at 1.0 is still ahead. The fourth
    // frame below completes it.
    Step(3, 0.0625f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_TRUE(animator->IsTriggerSet("hit"));

    Step(1, 0.0625f);  // the attack reaches its end: back to Idle
    // The waiting "hit" is already set, yet this frame stops at Idle: it has taken the transition
    // out of Attack, and the one to Hit follows on the next step.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit")) << "not Lunge: the attack trigger is gone";
    EXPECT_FALSE(animator->IsTriggerSet("hit"));

    animator->SetTrigger("attack");
    // A trigger left set would be seen from Hit too, through the Any State transition, so staying
    // in Hit proves that the reset cleared it.
    animator->ResetTrigger("attack");
    Step(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
}

TEST_F(AnimFixture, ExitTimeBelowOneOnALoopIsAPointOfEveryLoop)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("go");
    const int loop = controller->AddState("Loop", EmptyClip("Loop", 1.0f, true));
    const int done = controller->AddState("Done", EmptyClip("Done", 1.0f, true));
    controller->AddTransition(loop, done).When("go", AnimatorConditionMode::If).ExitTime(0.5f);
    auto* animator = MakeModel()->AddComponent<Animator>(controller);

    // The bool is still false as the playhead passes 0.5, so the exit point goes by unused.
    Step(6, 0.125f);  // 0.75: past this loop's exit point
    animator->SetBool("go", true);
    // With a plain "at or past 0.5" test the transition would fire on the first of these frames,
    // as the playhead is already at 0.75. The exit point comes round again at 1.5.
    Step(5, 0.125f);  // up to 1.375
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Loop")) << "waits for the next loop's point";
    Step(1, 0.125f);  // 1.5
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Done"));
}

// ---------------------------------------------------------------- conditions

struct ConditionCase {
    const char* name;
    // Picks both the call that declares the parameter and the setter that changes it.
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    // A bool takes any value other than 0 as true, an int gets it cast, and a trigger is set
    // regardless of it.
    float value;  // set as the parameter's type
    bool fires;
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class TransitionCondition : public AnimFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(TransitionCondition, FiresExactlyWhenItHolds)
{
    const ConditionCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    switch (c.type) {
    case AnimatorParameterType::Bool: controller->AddBool("p"); break;
    // The default of 100 lies far from the values and thresholds in the table, so a setter without
    // effect would show: IntLess would not fire, and IntGreaterEqualIsNot would.
    case AnimatorParameterType::Int: controller->AddInt("p", 100); break;
    case AnimatorParameterType::Float: controller->AddFloat("p", 100); break;
    case AnimatorParameterType::Trigger: controller->AddTrigger("p"); break;
    }
    const int from = controller->AddState("From", EmptyClip("From", 1, true));
    const int to = controller->AddState("To", EmptyClip("To", 1, true));
    controller->AddTransition(from, to).When("p", c.mode, c.threshold);

    auto* animator = MakeModel()->AddComponent<Animator>(controller);
    switch (c.type) {
    case AnimatorParameterType::Bool: animator->SetBool("p", c.value != 0); break;
    case AnimatorParameterType::Int: animator->SetInteger("p", static_cast<int>(c.value)); break;
    case AnimatorParameterType::Float: animator->SetFloat("p", c.value); break;
    case AnimatorParameterType::Trigger: animator->SetTrigger("p"); break;
    }
    // One frame is enough, because the transition has neither an exit time nor a duration and To
    // is current as soon as the condition holds.
    Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().IsName("To"), c.fires);
}

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;
// Greater and Less are strict, which the cases with equal values pin down. In the two mismatched
// cases the number alone would satisfy the mode (1 is not zero, and 1 > 0), so it must be the
// parameter's type that keeps them from firing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionCondition,
    ::testing::Values(ConditionCase{"BoolIfTrue", Type::Bool, Mode::If, 0, 1, true},
                      ConditionCase{"BoolIfFalse", Type::Bool, Mode::If, 0, 0, false},
                      ConditionCase{"BoolIfNotFalse", Type::Bool, Mode::IfNot, 0, 0, true},
                      ConditionCase{"BoolIfNotTrue", Type::Bool, Mode::IfNot, 0, 1, false},
                      ConditionCase{"IntGreater", Type::Int, Mode::Greater, 2, 3, true},
                      ConditionCase{"IntGreaterEqualIsNot", Type::Int, Mode::Greater, 2, 2, false},
                      ConditionCase{"IntLess", Type::Int, Mode::Less, 2, 1, true},
                      ConditionCase{"IntEquals", Type::Int, Mode::Equals, 3, 3, true},
                      ConditionCase{"IntEqualsOther", Type::Int, Mode::Equals, 3, 2, false},
                      ConditionCase{"IntNotEqual", Type::Int, Mode::NotEqual, 3, 2, true},
                      ConditionCase{"IntNotEqualSame", Type::Int, Mode::NotEqual, 3, 3, false},
                      ConditionCase{"FloatGreater", Type::Float, Mode::Greater, 0.5f, 0.75f, true},
                      ConditionCase{"FloatLess", Type::Float, Mode::Less, 0.5f, 0.25f, true},
                      ConditionCase{"FloatLessEqualIsNot", Type::Float, Mode::Less, 0.5f, 0.5f, false},
                      ConditionCase{"TriggerIf", Type::Trigger, Mode::If, 0, 1, true},
                      // A mode that does not fit the type never holds.
                      ConditionCase{"IntIfNeverHolds", Type::Int, Mode::If, 0, 1, false},
                      ConditionCase{"BoolGreaterNeverHolds", Type::Bool, Mode::Greater, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimFixture, UnknownOrMistypedParametersAreLoggedAndIgnored)
{
    auto controller = SingleState(EmptyClip("Clip", 1, true));
    controller->AddInt("count", 4);
    auto* animator = MakeModel()->AddComponent<Animator>(controller);

    const std::size_t warnings = log::GetCount(log::Level::Warn);
    // Here the name exists but the type is wrong; in the next call the name does not exist. Both
    // count as one warning, hence the total of two.
    animator->SetBool("count", true);
    animator->SetFloat("missing", 2.0f);
    EXPECT_EQ(log::GetCount(log::Level::Warn), warnings + 2);
    // A bool converted to an int would have left 1 here.
    EXPECT_EQ(animator->GetInteger("count"), 4) << "the default, untouched";
    // Setting an unknown name must not create the parameter.
    EXPECT_FALSE(animator->HasParameter("missing"));
}

// ---------------------------------------------------------------- override controllers

TEST_F(AnimFixture, OverrideReplacesAClipAndPrivateCopyAddsEventsWithoutTouchingTheSharedClip)
{
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true);
    walk->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 1, 0)).AddKey(1, Vector3(0, 3, 0));
    auto sideways = std::make_shared<AnimationClip>("Sideways", 1.0f, true);
    // The two clips move Body along different axes, so the final position shows which one was
    // played.
    sideways->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 1, 0)).AddKey(1, Vector3(4, 1, 0));
    const std::shared_ptr<const AnimatorController> shared = SingleState(walk);

    GameObject* plain = MakeModel("Plain");
    plain->AddComponent<EventLog>(&journal);
    plain->AddComponent<Animator>(shared);

    GameObject* replaced = MakeModel("Replaced");
    auto replacement = std::make_shared<AnimatorOverrideController>(shared);
    replacement->SetOverride("Walk", sideways);
    // This animator starts without a controller and gets its clips through the override alone.
    replaced->AddComponent<Animator>()->SetOverrideController(replacement);

    GameObject* loader = MakeModel("Loader");
    std::vector<std::string> loaderJournal;
    loader->AddComponent<EventLog>(&loaderJournal);
    auto* loaderAnimator = loader->AddComponent<Animator>(shared);
    Step(3, 0.125f);

    // Private copies are made on the running animator; events are added to them afterwards.
    auto copies = std::make_shared<AnimatorOverrideController>(shared);
    // The copy is registered under the name of the clip it stands for, and asking again returns
    // the same object, so events added in several places end up on one clip.
    AnimationClip* copy = copies->MakePrivateCopy("Walk");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Walk");
    EXPECT_EQ(copies->MakePrivateCopy("Walk"), copy) << "one copy per clip";
    loaderAnimator->SetOverrideController(copies);
    // Added after the animator received the controller, so the event arrives only if the animator
    // plays this very object and not a snapshot of it. INT_MIN checks that an extreme parameter
    // passes through unchanged.
    copy->AddEvent(0.5f, "DoEvent", INT_MIN);
    EXPECT_EQ(copies->MakePrivateCopy("Missing"), nullptr);

    // Setting the override controller restarted the loader, so its earlier three frames do not
    // count; the fourth frame lands on the event at 0.5.
    Step(4, 0.125f);  // the loader's fresh start: 0.5 s in
    EXPECT_TRUE(walk->GetEvents().empty());
    // The plain model has played 0.875 of the shared clip by now, well past 0.5, so an event
    // leaking into that clip would have been journaled.
    EXPECT_TRUE(journal.empty()) << "the shared clip has no event";
    EXPECT_EQ(loaderJournal, (std::vector<std::string>{"DoEvent:" + std::to_string(INT_MIN)}));
    ASSERT_EQ(loaderAnimator->GetAnimationClips().size(), 1u);
    EXPECT_EQ(loaderAnimator->GetAnimationClips()[0].get(), copy);

    const Vector3 plainBody = plain->Find("Body")->GetTransform().GetLocalPosition();
    const Vector3 replacedBody = replaced->Find("Body")->GetTransform().GetLocalPosition();
    // Swapping the loader's controller leaves the other two models running: y is 1 + 2 * 0.875 =
    // 2.75 here, and x is 3.5 on the replaced one.
    EXPECT_NEAR(plainBody.y, 1 + 2 * 0.875f, 1e-4f);  // 7 frames of 1/8 s
    EXPECT_NEAR(plainBody.x, 0, 1e-4f);
    EXPECT_NEAR(replacedBody.x, 4 * 0.875f, 1e-4f);
    EXPECT_NEAR(replacedBody.y, 1, 1e-4f);

    // An override made on top of another sees its replacements, but cannot change its copies.
    AnimatorOverrideController layered(*copies);
    EXPECT_EQ(layered.GetPrivateCopy("Walk"), nullptr);
    // Compared by address: the layer hands out the same clip object and not another copy of it.
    EXPECT_EQ(layered.GetClips()[0].clip.get(), copy);
}

// ---------------------------------------------------------------- time and lifetime

TEST_F(AnimFixture, TimeScaleZeroFreezesPlayheadPoseAndEvents)
{
    auto clip = std::make_shared<AnimationClip>("Bob", 1.0f, true);
    clip->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 1, 0)).AddKey(1, Vector3(0, 2, 0));
    clip->AddEvent(0.5f, "Ping");
    GameObject* model = MakeModel();
    model->AddComponent<EventLog>(&journal);
    auto* animator = model->AddComponent<Animator>(SingleState(clip));
    const Transform& body = model->Find("Body")->GetTransform();

    // Stops at 0.375, one frame short of the event at 0.5, so any time leaking through the pause
    // would soon set it off.
    Step(3, 0.125f);
    const float time = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    const Vector3 pose = body.GetLocalPosition();
    const std::uint64_t version = body.GetVersion();
    engine.GetTime().SetTimeScale(0);
    // At normal speed these frames would be 2.5 s, enough to cross the event several times.
    Step(20, 0.125f);
    // Exact equality is intended, because a frozen playhead must not drift at all.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, time);
    EXPECT_EQ(body.GetLocalPosition(), pose);
    EXPECT_EQ(body.GetVersion(), version) << "a frozen pose is not rewritten";
    EXPECT_TRUE(journal.empty());

    engine.GetTime().SetTimeScale(1);
    Step(1, 0.125f);
    // 0.375 + 0.125: the paused frames are not made up for afterwards, and the event fires once on
    // the first running frame.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(AnimFixture, HandlerDestroyingObjectsMidEventIsSafe)
{
    auto clip = EmptyClip("Clip", 0.25f, true);
    clip->AddEvent(0.5f, "Boom");
    clip->AddEvent(0.75f, "After");
    auto controller = SingleState(clip);

    // A: its first receiver destroys A at once; the second receiver and the later event never run.
    GameObject* a = MakeModel("A");
    std::vector<std::string> aJournal;
    auto* destroyer = a->AddComponent<EventLog>(&aJournal);
    // Added after the destroyer, so it is the second to hear of an event and would be called on an
    // object that is already gone.
    a->AddComponent<EventLog>(&aJournal)->onEvent = [](std::string_view) { FAIL() << "destroyed receiver called"; };
    a->AddComponent<Animator>(controller);
    // B, stepped after A: destroyed by A's handler before its turn.
    GameObject* b = MakeModel("B");
    b->AddComponent<EventLog>()->onEvent = [](std::string_view) { FAIL() << "destroyed animator stepped"; };
    b->AddComponent<Animator>(controller);
    // C: destroys itself the deferred way; it finishes the frame's events.
    GameObject* c = MakeModel("C");
    // This handler runs for both events, so the same object is handed to Destroy twice within one
    // frame.
    c->AddComponent<EventLog>(&journal)->onEvent = [this, c](std::string_view) { scene().Destroy(c); };
    c->AddComponent<Animator>(controller);

    destroyer->onEvent = [this, a, b](std::string_view) {
        // B goes first and A last, because A's log owns this handler and the values it captured;
        // nothing captured is needed once A is destroyed.
        scene().DestroyImmediate(b);
        scene().DestroyImmediate(a);
    };
    // These references turn false when their object is destroyed, which the raw pointers cannot
    // show.
    Ref<GameObject> aRef(a), bRef(b), cRef(c);
    ASSERT_EQ(system().GetAnimatorCount(), 3u);

    Step(1, 0.25f);  // crosses both events of every clip
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(aJournal, (std::vector<std::string>{"Boom:0"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Boom:0", "After:0"}));
    EXPECT_EQ(system().GetAnimatorCount(), 0u);
    // Further frames check that stepping still works after the list of animators was emptied in
    // the middle of a step.
    Step(2);
}

TEST_F(AnimFixture, OnlyActiveAnimatorsAreSteppedAndCopiesStartAfresh)
{
    auto clip = std::make_shared<AnimationClip>("Bob", 1.0f, true);
    clip->AddCurve("Body", AnimatedProperty::LocalPosition).AddKey(0, Vector3(0, 1, 0)).AddKey(1, Vector3(0, 2, 0));
    GameObject templ("Monster");
    templ.CreateChild("Body")->GetTransform().SetLocalPosition({0, 1, 0});
    // The speed is set on the template and must carry over to the copies: each frame of 0.125 s
    // moves them by 0.25.
    templ.AddComponent<Animator>(SingleState(clip))->SetSpeed(2);
    EXPECT_EQ(system().GetAnimatorCount(), 0u) << "a template never runs";

    GameObject* first = scene().Instantiate(templ);
    Step(2, 0.125f);
    GameObject* second = scene().Instantiate(templ);
    Step(1, 0.125f);
    EXPECT_EQ(system().GetAnimatorCount(), 2u);
    // Three frames at double speed give 0.75, while the second copy has seen a single frame and
    // stands at 0.25. It starts at zero and does not take over the first one's playhead.
    EXPECT_FLOAT_EQ(first->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(second->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    // Playing the copies must leave the template's own Body where it was.
    EXPECT_FLOAT_EQ(templ.Find("Body")->GetTransform().GetLocalPosition().y, 1.0f);

    first->SetActive(false);
    // The count drops at once, without waiting for a step.
    EXPECT_EQ(system().GetAnimatorCount(), 1u);
    const float held = first->Find("Body")->GetTransform().GetLocalPosition().y;
    Step(2, 0.125f);
    EXPECT_EQ(first->Find("Body")->GetTransform().GetLocalPosition().y, held) << "disabled keeps its pose";
    first->SetActive(true);
    Step(1, 0.125f);
    // 0.75 + 0.25: the playhead goes on from where it was held and neither restarts nor adds the
    // time spent disabled. The value is 1.0 and not 0, because normalizedTime keeps counting
    // across loops.
    EXPECT_FLOAT_EQ(first->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);

    scene().Destroy(second);
    // Destroy is deferred, so the count is read after the frame that carries it out.
    Step();
    EXPECT_EQ(system().GetAnimatorCount(), 1u);
}
