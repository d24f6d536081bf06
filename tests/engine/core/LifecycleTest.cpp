/*
 * Pins down when the engine calls component hooks, and how objects are destroyed, copied,
 * reparented and referred to. Recorder components write each call into a journal owned by the
 * fixture; a test changes the scene, advances whole frames with Step and compares the journal with
 * the exact calls it expects. Tests clear the journal between stages, so each comparison covers
 * only what happened since. Some hooks run inside the call that causes them and others wait for a
 * frame, so where Step stands in a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Records every lifecycle call into a shared journal as "name:Hook".
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    // The tag tells recorders apart when they share a journal. Without a journal nothing is
    // recorded, which suits a component that is needed only as a listener's owner.
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string tag = "r")
        : _journal(journal), _tag(std::move(tag))
    {
    }
    Ref<GameObject> target;  // a reference that Instantiate must remap

    // Without this override a copy's target would go on naming the object inside the template.
    void RemapRefs(const RefRemap& remap) override { remap(target); }

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationQuit() override { Log("OnApplicationQuit"); }

private:
    void Log(const char* hook)
    {
        if (_journal) _journal->push_back(_tag + ":" + hook);
    }
    std::vector<std::string>* _journal;
    std::string _tag;
};

class EngineFixture : public ::testing::Test {
protected:
    // Runs frames of 1/30 s, each holding one or two fixed steps of 0.02 s, since leftover time
    // carries over. The first frame runs one and leaves about 0.013 s; the second then has about
    // 0.047 s and runs two.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f, 0.0);
    }
    Scene& scene() { return engine.GetScene(); }

    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine{7};
};

TEST_F(EngineFixture, LifecycleRunsInOrderAndStartPrecedesFirstUpdate)
{
    GameObject* go = scene().CreateGameObject("A");
    go->AddComponent<Recorder>(&journal);
    // Both hooks run inside AddComponent, before any frame; Start waits for the first one.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    journal.clear();

    Step();  // 1/30 s holds one fixed step of 0.02 s
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    journal.clear();

    scene().Destroy(go);
    EXPECT_TRUE(journal.empty()) << "Destroy is deferred to the end of the frame";
    Ref<GameObject> ref(go);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
    // Only the last two entries are checked, because the object may still get its update hooks
    // during the frame that removes it.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "r:OnDisable");
    EXPECT_EQ(journal.back(), "r:OnDestroy");
}

TEST_F(EngineFixture, InactiveObjectsAwakeOnlyWhenActivatedAndCostNothing)
{
    GameObject* parent = scene().CreateGameObject("Parent");
    // Switched off before the child exists, so the child is inactive through its parent alone and
    // its own flag is never touched.
    parent->SetActive(false);
    GameObject* child = parent->CreateChild("Child");
    child->AddComponent<Recorder>(&journal);
    Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene().GetActiveComponentCount(), 0u);

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    // Switched off again before any frame has run, so Start is still pending. The Step below must
    // add nothing, which leaves OnDisable as the last entry.
    parent->SetActive(false);
    EXPECT_EQ(journal.back(), "r:OnDisable");
    Step();
    EXPECT_EQ(journal.back(), "r:OnDisable") << "Start waits until the component is active again";
}

TEST_F(EngineFixture, DisabledComponentIsSkippedAndResumes)
{
    GameObject* go = scene().CreateGameObject("A");
    auto* r = go->AddComponent<Recorder>(&journal);
    Step();
    journal.clear();
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnDisable"}));
    r->SetEnabled(true);
    Step();
    // The journal was not cleared after the disable, so entry 0 is still OnDisable. Entry 1 being
    // OnEnable shows that Awake does not run a second time.
    EXPECT_EQ(journal[1], "r:OnEnable");
    EXPECT_EQ(journal.back(), "r:LateUpdate");
}

// Overrides only some of the update hooks: the scene takes it off the other phases' lists, and
// the hooks it has keep running every frame, in execution order, across a disable and enable.
class LateOnly : public Component {
    ENGINE_COMPONENT(LateOnly)
public:
    LateOnly(std::vector<std::string>* journal, std::string tag, int order)
        : journal(journal), tag(std::move(tag)), order(order)
    {
    }
    int GetExecutionOrder() const override { return order; }
    std::vector<std::string>* journal;
    std::string tag;
    int order;

protected:
    void LateUpdate() override { journal->push_back(tag + ":LateUpdate"); }
};
// Adds a second hook to an inherited one, so the scene must keep it on two phases' lists and off
// the Update list.
class LateAndFixed final : public LateOnly {
    ENGINE_COMPONENT(LateAndFixed)
public:
    using LateOnly::LateOnly;

protected:
    void FixedUpdate() override { journal->push_back(tag + ":FixedUpdate"); }
};
// Has no hooks at all, yet still counts as an active component.
class Silent final : public Component {
    ENGINE_COMPONENT(Silent)
};

TEST_F(EngineFixture, OnlyTheHooksAClassHasRunAndKeepTheirOrder)
{
    GameObject* go = scene().CreateGameObject("A");
    go->AddComponent<Silent>();
    // Added before "both" but with order 5 against -5, so running in the order of adding would
    // give the wrong sequence. The recorder, which sets no order, lands between them.
    go->AddComponent<LateOnly>(&journal, "late", 5);
    auto* both = go->AddComponent<LateAndFixed>(&journal, "both", -5);
    go->AddComponent<Recorder>(&journal, "all");
    Step();  // Start, and each hook left empty found so at its first call
    const std::vector<std::string> fixedStep = {"both:FixedUpdate", "all:FixedUpdate"};
    const std::vector<std::string> rest = {"all:Update", "both:LateUpdate", "all:LateUpdate", "late:LateUpdate"};
    struct Case {
        const char* name;
        void (*before)(LateAndFixed&);
        std::vector<std::string> fixedStep;  // the calls of each fixed step (a frame holds one or two)
        std::vector<std::string> rest;       // then those of the frame
    };
    // The cases run in sequence on the same objects, each from the state the last one left:
    // "enabled again" needs the disable before it.
    const std::vector<Case> cases = {
        {"a frame", [](LateAndFixed&) {}, fixedStep, rest},
        {"the next one", [](LateAndFixed&) {}, fixedStep, rest},
        {"with one disabled", [](LateAndFixed& c) { c.SetEnabled(false); }, {"all:FixedUpdate"},
         {"all:Update", "all:LateUpdate", "late:LateUpdate"}},
        {"enabled again", [](LateAndFixed& c) { c.SetEnabled(true); }, fixedStep, rest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*both);
        journal.clear();
        Step();
        std::vector<std::string> fixed, others;
        for (const std::string& e : journal) {
            if (e.ends_with(":OnEnable") || e.ends_with(":OnDisable")) continue;
            (e.ends_with(":FixedUpdate") ? fixed : others).push_back(e);
        }
        // An empty list would pass the remainder check below, so it is ruled out first.
        ASSERT_FALSE(fixed.empty());
        // A whole number of steps keeps the slices below within the list. Four entries with two
        // per step, for example, are compared as two slices.
        ASSERT_EQ(fixed.size() % c.fixedStep.size(), 0u);
        for (std::size_t at = 0; at < fixed.size(); at += c.fixedStep.size())
            EXPECT_EQ(std::vector<std::string>(fixed.begin() + at, fixed.begin() + at + c.fixedStep.size()), c.fixedStep);
        EXPECT_EQ(others, c.rest);
        // The four are Silent, "late", "both" and "all"; disabling "both" leaves three.
        EXPECT_EQ(scene().GetActiveComponentCount(), both->IsEnabled() ? 4u : 3u);
    }
}

TEST_F(EngineFixture, RefToDestroyedObjectOrComponentIsFalse)
{
    GameObject* go = scene().CreateGameObject("A");
    GameObject* child = go->CreateChild("B");
    Ref<Recorder> comp(child->AddComponent<Recorder>());
    Ref<GameObject> childRef(child);
    // Only the parent is named, and no frame follows: the child and its component must go with it
    // at once.
    scene().DestroyImmediate(go);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.Get(), nullptr);
}

TEST_F(EngineFixture, InstantiateDeepCopiesAndRemapsInnerReferences)
{
    // Made on the stack and outside any scene, so adding a component to it triggers no hooks.
    GameObject tmpl("Monster");
    GameObject* body = tmpl.CreateChild("Body");
    body->GetTransform().SetLocalPosition({0, 1, 0});
    auto* rec = tmpl.AddComponent<Recorder>(&journal, "t");
    // Points at an object inside the template, so the copy's reference has to move to the copied
    // body.
    rec->target = body;
    EXPECT_TRUE(journal.empty()) << "a detached template never runs";

    // The quaternion takes w first, so this is no rotation. The body's offset (0,1,0) then simply
    // adds to the root's (5,0,0), giving the 5 and 1 checked below.
    GameObject* copy = scene().Instantiate(tmpl, {5, 0, 0}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
    ASSERT_NE(copy, &tmpl);
    EXPECT_EQ(copy->GetName(), "Monster(Clone)");
    GameObject* copyBody = copy->Find("Body");
    ASSERT_NE(copyBody, nullptr);
    EXPECT_NE(copyBody, body);
    EXPECT_EQ(copy->GetComponent<Recorder>()->target.Get(), copyBody);
    EXPECT_FLOAT_EQ(copyBody->GetTransform().GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(copyBody->GetTransform().GetPosition().y, 1.0f);
}

TEST_F(EngineFixture, ExecutionOrderPutsEarlyComponentsFirst)
{
    class Early : public Recorder {
        ENGINE_COMPONENT(Early)
    public:
        using Recorder::Recorder;
        int GetExecutionOrder() const override { return -100; }
    };
    GameObject* root = scene().CreateGameObject("Root");
    // With the root inactive, both components wait and wake together in SetActive(true). Otherwise
    // each would wake as it was added, "late" first.
    root->SetActive(false);
    root->AddComponent<Recorder>(&journal, "late");
    // Deeper in the tree and added second, so only its order of -100 can put it first.
    root->CreateChild("Manager")->AddComponent<Early>(&journal, "early");
    root->SetActive(true);
    // Two Awake and two OnEnable calls; the size is asserted before the entries are indexed.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0], "early:Awake");
    journal.clear();
    Step();
    EXPECT_EQ(journal[0], "early:Start");
}

TEST_F(EngineFixture, QuitSendsApplicationQuitBeforeDestroy)
{
    scene().CreateGameObject("A")->AddComponent<Recorder>(&journal);
    Step();
    journal.clear();
    engine.Quit();
    // All three hooks have run by the time Quit returns, with no further frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnApplicationQuit", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(EngineFixture, EventSkipsListenersWhoseOwnerIsDestroyed)
{
    Event<int> onChange;
    GameObject* a = scene().CreateGameObject("A");
    auto* owner = a->AddComponent<Recorder>();
    std::vector<int> seen;
    onChange.AddListener(owner, [&](int v) { seen.push_back(v); });
    // Has no owner, so it stays when the object is destroyed. Its factor of 10 shows which
    // listener wrote a value.
    onChange.AddListener([&](int v) { seen.push_back(v * 10); });
    onChange.Invoke(1);
    scene().DestroyImmediate(a);
    onChange.Invoke(2);
    // The first call reaches both listeners, giving 1 and 10; the second reaches only the one
    // without an owner, giving 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(onChange.GetListenerCount(), 1u);
}

TEST_F(EngineFixture, FixedStepsAccumulateAndFreezeAtTimeScaleZero)
{
    struct Counter : Component {
        ENGINE_COMPONENT(Counter)
    public:
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = scene().CreateGameObject("A")->AddComponent<Counter>();
    Step(30);  // one second of 1/30 s frames: 50 steps of 0.02 s
    EXPECT_EQ(c->fixed, 50);
    // Frames go on, but at scale zero they add no game time, so the count must stay at 50.
    engine.GetTime().SetTimeScale(0);
    Step(30);
    EXPECT_EQ(c->fixed, 50);
}

TEST_F(EngineFixture, SetParentKeepsWorldPlacement)
{
    GameObject* a = scene().CreateGameObject("A");
    a->GetTransform().SetPosition({10, 0, 0});
    // The quarter turn makes this more than a subtraction: B's world offset of 5 along z lies
    // along A's own x axis, so SetParent must rewrite B's local position to keep it in place.
    a->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* b = scene().CreateGameObject("B");
    b->GetTransform().SetPosition({10, 0, 5});
    b->SetParent(a);
    const Vector3 p = b->GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // The new parent also shows in lookups: B is found by its path below A and reports that same
    // path.
    EXPECT_EQ(scene().Find("A/B"), b);
    EXPECT_EQ(b->GetPath(), "A/B");
}

}  // namespace
