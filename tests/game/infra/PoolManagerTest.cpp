#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/data/GameContent.h"
#include "game/infra/BubblePoolObject.h"
#include "game/infra/Deque.h"
#include "game/infra/PoolManager.h"

namespace {

constexpr float FrameTime = 1.0f / 30.0f;
const engine::Quaternion Identity{1, 0, 0, 0};

// A main scene's bootstrap over the shipped resources, whose "Bubble" is the pooled template, and
// a parent for the bubbles (as a building's bubble rectangle is).
class PoolManagerTest : public ::testing::Test {
protected:
    PoolManagerTest()
    {
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        auto& resources =
            engine::Resources::Install(engine, std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources");
        GameContent::RegisterBuilders(resources);
        engine.GetScene().CreateGameObject("GameManager")->AddComponent<GameManager>();
        rect = engine.GetScene().CreateGameObject("BubbleRect");
        pools = PoolManager::Instance();
    }
    ~PoolManagerTest() override { engine.Quit(); }

    void Seconds(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime + 0.5f); ++i) engine.Frame(FrameTime, 0);
    }
    PoolObject* Bubble(engine::GameObject* parent, const engine::Vector3& at = {1, 2, 0})
    {
        return pools->ActivePrefab("Bubble", true, 3, parent, at, Identity, true, false, 1);
    }
    // Every bubble the pool made, wherever it is now.
    std::size_t Made() const { return Under(*pools->GetGameObject()) + Under(*rect); }
    static std::size_t Under(const engine::GameObject& parent)
    {
        return parent.GetComponentsInChildren<PoolObject>(true).size();
    }

    engine::Engine engine{3};
    engine::GameObject* rect = nullptr;
    PoolManager* pools = nullptr;
};

// The first request makes the pool with one ready object and takes it; a second while the first
// lives makes another; both go back after their 3 s and the next two requests make nothing.
TEST_F(PoolManagerTest, BubblesAreReusedByPathAndGoBackAfterTheirLifetime)
{
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->GetGameObject()->GetName(), "PoolManager");
    PoolObject* first = Bubble(rect);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(dynamic_cast<BubblePoolObject*>(first), nullptr) << "callers cast to their template's component";
    EXPECT_EQ(first->Path(), "Bubble");
    EXPECT_EQ(first->GetGameObject()->GetParent(), rect);
    EXPECT_EQ(first->GetTransform().GetLocalPosition(), engine::Vector3(1, 2, 0)) << "placed in the parent's frame";
    EXPECT_TRUE(first->GetGameObject()->IsActiveInHierarchy());
    const PoolManager::Pool* pool = pools->FindPool("Bubble");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->stackPoolObjects.empty()) << "the object made in advance is the one in use";
    EXPECT_EQ(Made(), 1u);

    Seconds(1);
    PoolObject* second = Bubble(rect);
    EXPECT_NE(second, first);
    EXPECT_EQ(Made(), 2u);

    Seconds(1.9f);  // the first has lived 2.9 s
    EXPECT_TRUE(first->GetGameObject()->IsActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf()) << "released on the frame its 3 s are up";
    EXPECT_EQ(first->GetGameObject()->GetParent(), pools->GetGameObject()) << "kept at the head of the pool";
    Seconds(1);
    EXPECT_FALSE(second->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(pool->stackPoolObjects.size(), 2u);

    // The last released comes back first; nothing new is made.
    EXPECT_EQ(Bubble(rect), second);
    EXPECT_EQ(Bubble(rect), first);
    EXPECT_EQ(Made(), 2u);
    EXPECT_EQ(first->curExistTime, 0) << "its lifetime starts again";
}

// Released twice by hand, an object is on the free stack twice; releasing all of a path checks
// the stack first, at once or one object a frame.
TEST_F(PoolManagerTest, ReleasingByHandAndReleasingAll)
{
    PoolObject* a = Bubble(rect);
    pools->DeactivePrefab(a);
    pools->DeactivePrefab(a);
    EXPECT_EQ(pools->FindPool("Bubble")->stackPoolObjects.size(), 2u);
    EXPECT_FALSE(a->GetGameObject()->IsActiveSelf());

    std::vector<PoolObject*> live;
    for (int i = 0; i < 3; ++i) live.push_back(Bubble(rect));
    EXPECT_EQ(live[0], a);
    EXPECT_EQ(live[1], a) << "taken twice: the stack held it twice";
    pools->DeactiveAllPrefab("Bubble", false);
    for (PoolObject* object : live) EXPECT_FALSE(object->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(pools->FindPool("Bubble")->stackPoolObjects.size(), 2u) << "each released object once";

    for (int i = 0; i < 2; ++i) Bubble(rect);
    pools->DeactiveAllPrefab("Bubble", true);
    EXPECT_TRUE(pools->FindPool("Bubble")->stackPoolObjects.empty()) << "the routine starts at the next frame";
    engine.Frame(FrameTime, 0);
    EXPECT_EQ(pools->FindPool("Bubble")->stackPoolObjects.size(), 1u);
    engine.Frame(FrameTime, 0);
    EXPECT_EQ(pools->FindPool("Bubble")->stackPoolObjects.size(), 2u);
    pools->DeactivePrefab(nullptr);  // nothing
}

// A free object that its last parent took with it is never handed out again; without a parent an
// object goes into its path's container under the manager.
TEST_F(PoolManagerTest, AFreeObjectDestroyedWithItsParentIsReplaced)
{
    engine::GameObject* building = engine.GetScene().CreateGameObject("Building");
    PoolObject* a = Bubble(building);
    a->GetGameObject()->SetParent(building);
    a->Destroy();
    pools->FindPool("Bubble")->ReleasePoolObject(*a);
    engine.GetScene().Destroy(building);
    engine.Frame(FrameTime, 0);
    PoolObject* b = Bubble(nullptr, {0, 0, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(b->GetGameObject()->GetParent()->GetName(), "Pool_Bubble");
    EXPECT_EQ(b->GetGameObject()->GetParent()->GetParent(), pools->GetGameObject());
}

TEST_F(PoolManagerTest, ABubbleShowsItsPictureAndPopsInOnce)
{
    auto* bubble = dynamic_cast<BubblePoolObject*>(Bubble(rect));
    ASSERT_NE(bubble, nullptr);
    auto picture = std::make_shared<engine::Sprite>();
    bubble->SetImage(picture);
    EXPECT_EQ(bubble->image->sprite, picture);
    bubble->GetTransform().SetLocalScale(engine::Vector3(1));  // as its placer sets it
    engine.Frame(FrameTime, 0);
    EXPECT_LT(bubble->GetTransform().GetLocalScale().x, 0.2f) << "it grows from nothing";
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(bubble->GetTransform().GetLocalScale().x, 1);
    Seconds(1);
    ASSERT_EQ(Bubble(rect), bubble);
    bubble->GetTransform().SetLocalScale(engine::Vector3(1));
    engine.Frame(FrameTime, 0);
    EXPECT_FLOAT_EQ(bubble->GetTransform().GetLocalScale().x, 1) << "taken again, it does not pop again";
}

TEST(DequeTest, BothEndsAndTheEmptyQueue)
{
    Deque<std::shared_ptr<int>> deque;
    EXPECT_EQ(deque.PopFront(), nullptr);
    EXPECT_EQ(deque.PopBack(), nullptr);
    EXPECT_EQ(deque.PeekFront(), nullptr);
    EXPECT_EQ(deque.Lenght, 0);
    deque.PushBack(std::make_shared<int>(2));
    deque.PushFront(std::make_shared<int>(1));
    deque.PushBack(std::make_shared<int>(3));
    EXPECT_EQ(deque.Lenght, 3);
    EXPECT_EQ(*deque.PeekFront(), 1);
    EXPECT_EQ(*deque.PeekBack(), 3);
    EXPECT_EQ(*deque.PopBack(), 3);
    EXPECT_EQ(*deque.PopFront(), 1);
    EXPECT_EQ(*deque.PopFront(), 2);
    EXPECT_EQ(deque.PopFront(), nullptr);
    EXPECT_EQ(deque.Lenght, 0);
    deque.PushBack(std::make_shared<int>(4));
    deque.Clear();
    EXPECT_EQ(deque.Lenght, 0);
    EXPECT_EQ(deque.Front.next, &deque.Back);
    EXPECT_EQ(deque.Back.pre, &deque.Front);
}

}  // namespace
