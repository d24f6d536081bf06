#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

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
