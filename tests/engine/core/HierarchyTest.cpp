#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class Shape : public Component {
    ENGINE_COMPONENT(Shape)
};
class Circle final : public Shape {
    ENGINE_COMPONENT(Circle)
};
class Square final : public Shape {
    ENGINE_COMPONENT(Square)
};

std::string Names(const GameObject& parent)
{
    std::string names;
    for (const auto& child : parent.GetChildren()) names += child->GetName();
    return names;
}

// root > middle > leaf, in `engine`'s scene.
struct Chain {
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
};
Chain MakeChain(Engine& engine)
{
    GameObject* root = engine.GetScene().CreateGameObject("root");
    GameObject* middle = root->CreateChild("middle");
    return {root, middle, middle->CreateChild("leaf")};
}

// The children named by `front` come first in that order; the others keep their order behind them.
TEST(HierarchyTest, MoveChildrenToFrontKeepsTheRestInOrder)
{
    const struct {
        const char* front;
        const char* expected;
    } cases[] = {
        {"", "abcde"},
        {"d", "dabce"},
        {"eb", "ebacd"},
        {"edcba", "edcba"},
        {"ca", "cabde"},
    };
    for (const auto& c : cases) {
        GameObject parent("parent");
        for (const char* name : {"a", "b", "c", "d", "e"}) parent.CreateChild(name);
        std::vector<GameObject*> front;
        for (const char* n = c.front; *n; ++n) front.push_back(parent.Find(std::string(1, *n)));
        parent.MoveChildrenToFront(front);
        EXPECT_EQ(Names(parent), c.expected) << "front: \"" << c.front << "\"";
        for (std::size_t i = 0; i < parent.GetChildCount(); ++i) EXPECT_EQ(parent.GetChild(i)->GetSiblingIndex(), i);
    }
}

// A grandchild's world position and version follow every change up its chain, whether or not its
// matrix was read in between (a matrix left stale is not walked again), and nothing else changes
// its version.
TEST(HierarchyTest, ADescendantFollowsEveryChangeOfItsChain)
{
    enum class Step { MoveRoot, MoveMiddle, MoveLeaf, MoveSibling, ReadLeaf, ReparentLeafToRoot, ReadSibling };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Vector3 leafPosition;  // world, read at the end
        bool versionChanged;   // the leaf's, from before the steps
    };
    // Root at (1,0,0), middle at +(0,1,0), leaf at +(0,0,1), the middle's other child at +(5,0,0);
    // each move adds 10 along x to the local position.
    const std::vector<Case> cases = {
        {"nothing", {}, {1, 1, 1}, false},
        {"reading alone", {Step::ReadLeaf, Step::ReadSibling}, {1, 1, 1}, false},
        {"the root, read in between", {Step::MoveRoot, Step::ReadLeaf, Step::MoveRoot}, {21, 1, 1}, true},
        {"the root twice, never read", {Step::MoveRoot, Step::MoveRoot}, {21, 1, 1}, true},
        {"the leaf, then the root", {Step::MoveLeaf, Step::MoveRoot}, {21, 1, 1}, true},
        {"the middle after a read of a sibling", {Step::ReadSibling, Step::MoveMiddle}, {11, 1, 1}, true},
        {"only a sibling", {Step::MoveSibling, Step::ReadSibling}, {1, 1, 1}, false},
        {"put under the root, keeping its place, then the root moved",
         {Step::ReparentLeafToRoot, Step::MoveRoot}, {11, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine{1};
        const auto [root, middle, leaf] = MakeChain(engine);
        GameObject* sibling = middle->CreateChild("sibling");
        root->GetTransform().SetLocalPosition({1, 0, 0});
        middle->GetTransform().SetLocalPosition({0, 1, 0});
        leaf->GetTransform().SetLocalPosition({0, 0, 1});
        sibling->GetTransform().SetLocalPosition({5, 0, 0});
        ASSERT_EQ(leaf->GetTransform().GetPosition(), Vector3(1, 1, 1));
        const std::uint64_t before = leaf->GetTransform().GetVersion();
        const auto move = [](GameObject* o) {
            o->GetTransform().SetLocalPosition(o->GetTransform().GetLocalPosition() + Vector3(10, 0, 0));
        };
        for (const Step step : c.steps) {
            switch (step) {
            case Step::MoveRoot: move(root); break;
            case Step::MoveMiddle: move(middle); break;
            case Step::MoveLeaf: move(leaf); break;
            case Step::MoveSibling: move(sibling); break;
            case Step::ReadLeaf: leaf->GetTransform().GetPosition(); break;
            case Step::ReadSibling: sibling->GetTransform().GetPosition(); break;
            case Step::ReparentLeafToRoot: leaf->SetParent(root); break;
            }
        }
        const Vector3 position = leaf->GetTransform().GetPosition();
        EXPECT_NEAR(position.x, c.leafPosition.x, 1e-5f);
        EXPECT_NEAR(position.y, c.leafPosition.y, 1e-5f);
        EXPECT_NEAR(position.z, c.leafPosition.z, 1e-5f);
        EXPECT_EQ(leaf->GetTransform().GetVersion() != before, c.versionChanged);
        EXPECT_GE(leaf->GetTransform().GetVersion(), before) << "versions only grow";
    }
}

// The world rotation is kept between reads: whichever of a descendant's position and rotation was
// read last, turning an ancestor reaches both.
TEST(HierarchyTest, ADescendantsRotationFollowsItsAncestors)
{
    enum class Step { TurnRoot, TurnMiddle, ReadRotation, ReadPosition, ReparentToRoot };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float leafYaw;  // degrees about y, world, read at the end
    };
    // Each turn is 30 degrees about y; the leaf keeps its own 10.
    const std::vector<Case> cases = {
        {"nothing", {}, 10},
        {"the root, after the rotation was read", {Step::ReadRotation, Step::TurnRoot}, 40},
        {"the root, after only the position was read", {Step::ReadPosition, Step::TurnRoot}, 40},
        {"both read, the root and the middle turned in between",
         {Step::ReadRotation, Step::ReadPosition, Step::TurnRoot, Step::ReadRotation, Step::TurnMiddle}, 70},
        {"the middle, then the leaf put under the root keeping its rotation, then the root",
         {Step::TurnMiddle, Step::ReadRotation, Step::ReparentToRoot, Step::TurnRoot}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine{1};
        const auto [root, middle, leaf] = MakeChain(engine);
        leaf->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(10.0f), Vector3(0, 1, 0)));
        const auto turn = [](GameObject* o) {
            Transform& t = o->GetTransform();
            t.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), Vector3(0, 1, 0)) * t.GetLocalRotation());
        };
        for (const Step step : c.steps) {
            switch (step) {
            case Step::TurnRoot: turn(root); break;
            case Step::TurnMiddle: turn(middle); break;
            case Step::ReadRotation: leaf->GetTransform().GetRotation(); break;
            case Step::ReadPosition: leaf->GetTransform().GetPosition(); break;
            case Step::ReparentToRoot: leaf->SetParent(root); break;
            }
        }
        const Quaternion expected = glm::angleAxis(glm::radians(c.leafYaw), Vector3(0, 1, 0));
        EXPECT_NEAR(std::abs(glm::dot(leaf->GetTransform().GetRotation(), expected)), 1.0f, 1e-5f);
    }
}

// A final type is found by its own type alone, a base type through any of its subclasses.
TEST(HierarchyTest, GetComponentFindsFinalTypesAndBases)
{
    GameObject object("object");
    Square* square = object.AddComponent<Square>();
    EXPECT_EQ(object.GetComponent<Circle>(), nullptr);
    EXPECT_EQ(object.GetComponent<Square>(), square);
    EXPECT_EQ(object.GetComponent<const Square>(), square);
    EXPECT_EQ(object.GetComponent<Shape>(), square);
    Circle* circle = object.AddComponent<Circle>();
    EXPECT_EQ(object.GetComponent<Circle>(), circle);
    EXPECT_EQ(object.GetComponents<Shape>().size(), 2u);
    EXPECT_EQ(object.GetComponents<Circle>(), std::vector<Circle*>{circle});
}

}  // namespace
