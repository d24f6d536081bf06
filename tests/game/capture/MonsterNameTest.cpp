/*
 * Follows a monster's name from its colour data to its place on screen. The first tests parse
 * colours and read the type table. The rest run a headless engine in which ShowName creates a text
 * element on a shared canvas; a frame then projects the label's object through the camera, moves
 * the element there, sorts it by distance and keeps close names from covering each other.
 * Positions are therefore read after a Step, while creating, hiding and showing an element take
 * effect at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/capture/MonsterName.h"
#include "game/capture/MonsterNameCanvas.h"
#include "game/capture/MonsterNameData.h"
#include "game/capture/MonsterNameLayout.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

TEST(MonsterNameDataTest, HtmlColoursParseAndAnythingElseIsWhite)
{
    struct Case {
        const char* html;
        Color color;
    };
    // Each pair of hex digits is one channel over 255: 2a is 2 * 16 + 10 = 42 and 7a is 122. Six
    // digits leave alpha at 1; eight give it last, so 80 is 128 / 255. A colour word works too,
    // and the malformed strings fall back to white without an error.
    const Case cases[] = {
        {"#ff2a7a", Color(1, 42 / 255.0f, 122 / 255.0f, 1)},
        {"#2A75FF", Color(42 / 255.0f, 117 / 255.0f, 1, 1)},
        {"#ff000080", Color(1, 0, 0, 128 / 255.0f)},
        {"red", Color(1, 0, 0, 1)},
        {"#ff2a7", Color::White()},    // a digit short
        {"ff2a7a", Color::White()},    // no '#'
        {"#ff2a7g", Color::White()},   // not hexadecimal
        {"", Color::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const MonsterNameData data("野生", c.html);
        EXPECT_EQ(data.name, "野生");
        EXPECT_EQ(data.color, c.color);
    }
    EXPECT_EQ(MonsterNameData("超神", Color(0.5f, 0.25f, 0, 1)).color, Color(0.5f, 0.25f, 0, 1));
}

TEST(MonsterNameDataTest, TheTypeTableHasAWordAndColourForEveryTypeButNone)
{
    struct Case {
        MonsterType type;
        const char* name;
        unsigned rgba;
    };
    const Case cases[] = {
        {MonsterType::wild, "野生", 0xff2a7aff},
        {MonsterType::normal, "普通", 0x2a75ffff},
        {MonsterType::rare, "稀有", 0xbb51ffff},
        {MonsterType::legendary, "超神", 0xff0000ff},
    };
    const auto& names = MonsterName::MonsterTypeNames();
    // The equal size, together with one hit for each row below, leaves no room for a type that the
    // rows do not list.
    EXPECT_EQ(names.size(), std::size(cases));
    EXPECT_EQ(names.count(MonsterType::none), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(names.count(c.type), 1u);
        EXPECT_EQ(names.at(c.type).name, c.name);
        EXPECT_EQ(names.at(c.type).color, Color::FromRgba8(c.rgba));
    }
    // Comparing addresses shows that a second call returns the same table and not an equal copy.
    EXPECT_EQ(&MonsterName::MonsterTypeNames(), &names) << "built once";
}

// A headless UI with the label canvas, seen by a camera at the origin looking along +z, and a
// "monster" 10 m in front of it with the label on a child 2 m up.
class MonsterNameTest : public ::testing::Test {
protected:
    // The UI system goes in before the canvas that is built on it, and the camera exists before
    // Build takes it. The label is added but not named, so every test begins without an element.
    MonsterNameTest()
    {
        engine::UISystem::Options options;
        options.buildDrawList = false;
        engine::UISystem::Install(engine, options);
        camera = scene().CreateGameObject("Camera")->AddComponent<engine::Camera>();
        labels = &MonsterNameCanvas::Build(engine, *camera);
        monster = scene().CreateGameObject("Monster");
        monster->GetTransform().SetPosition({0, 0, 10});
        nameObject = monster->CreateChild("Name");
        nameObject->GetTransform().SetLocalPosition({0, 2, 0});
        label = nameObject->AddComponent<MonsterName>();
    }

    engine::Scene& scene() { return engine.GetScene(); }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f, 0.0);
    }
    // The text the player reads: the element's, while it is shown.
    std::optional<std::string> Shown() const
    {
        // No element yet, and an element hidden by itself or through a parent, both read as none.
        engine::RectTransform* element = label->GetElement();
        if (!element || !element->GetGameObject()->IsActiveInHierarchy()) return std::nullopt;
        return label->t_Name->GetText();
    }
    // The bottom centre of the label on screen, where its text stands.
    Vector2 Foot() const
    {
        // Screen y grows downwards, so the bottom edge is y plus height.
        const engine::Rect r = label->GetElement()->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height};
    }
    Vector2 ProjectedName() const
    {
        const Vector3 p = camera->WorldToScreenPoint(nameObject->GetTransform().GetPosition());
        return {p.x, p.y};
    }

    engine::Engine engine{1};
    engine::Camera* camera = nullptr;
    MonsterNameCanvas* labels = nullptr;
    GameObject* monster = nullptr;
    GameObject* nameObject = nullptr;
    MonsterName* label = nullptr;
};

TEST_F(MonsterNameTest, ShowNameSetsTheTextAndTheOutlineOnTheLabelCanvas)
{
    EXPECT_EQ(label->GetElement(), nullptr) << "a label never named costs nothing";
    const Color wild = MonsterName::MonsterTypeNames().at(MonsterType::wild).color;
    label->ShowName("野生·火花鼠", wild);
    ASSERT_NE(label->GetElement(), nullptr);
    EXPECT_EQ(label->GetElement()->GetGameObject()->GetParent(), labels->GetRoot());
    EXPECT_EQ(Shown(), "野生·火花鼠");
    EXPECT_EQ(label->o_Outline->effectColor, wild);
    EXPECT_EQ(label->t_Name->color, Color::White()) << "white text, coloured outline";
    EXPECT_FALSE(label->t_Name->raycastTarget) << "presses go through the label";

    // Named before the element exists (an inactive object), then shown.
    GameObject* hidden = scene().CreateGameObject("Other");
    // Deactivated before the component is added, so ShowName runs without an element and the name
    // and colour have to be kept until SetActive(true), which makes the element without waiting
    // for a frame.
    hidden->SetActive(false);
    auto* early = hidden->AddComponent<MonsterName>();
    early->ShowName("普通·小火", Color::Red());
    EXPECT_EQ(early->GetElement(), nullptr) << "an inactive label costs nothing";
    hidden->SetActive(true);
    ASSERT_NE(early->GetElement(), nullptr);
    EXPECT_EQ(early->t_Name->GetText(), "普通·小火");
    EXPECT_EQ(early->o_Outline->effectColor, Color::Red());
}

TEST_F(MonsterNameTest, TheLabelFollowsItsObjectAndHidesWithIt)
{
    label->ShowName("稀有·烈焰鼠", Color::Red());
    // The element is moved to the projected point during a frame, so its position is read only
    // after one.
    Step();
    EXPECT_NEAR(Foot().x, ProjectedName().x, 0.01f);
    EXPECT_NEAR(Foot().y, ProjectedName().y, 0.01f);
    EXPECT_NEAR(Foot().x, 312, 0.01f) << "straight ahead: the middle of the 624 px window";

    const Vector2 before = Foot();
    monster->GetTransform().SetPosition({2, 0, 10});
    Step();
    EXPECT_NEAR(Foot().x, ProjectedName().x, 0.01f);
    EXPECT_NEAR(Foot().y, ProjectedName().y, 0.01f);
    EXPECT_GT(Foot().x, before.x + 10) << "one frame later it stands over the moved monster";

    nameObject->SetActive(false);
    EXPECT_EQ(Shown(), std::nullopt) << "hidden with its object";
    nameObject->SetActive(true);
    EXPECT_EQ(Shown(), "稀有·烈焰鼠") << "shown again, the same element";
    // Still one child: showing the label again reused its element and did not add another.
    EXPECT_EQ(labels->GetRoot()->GetChildCount(), 1u);

    // A copy makes its own element; destroying the monster removes its element.
    GameObject* copy = scene().Instantiate(*monster);
    // ShowName was never called on the copy; it carries the name over from the original and has
    // its element as soon as Instantiate returns.
    auto* copied = copy->GetComponentInChildren<MonsterName>();
    ASSERT_NE(copied->GetElement(), nullptr);
    EXPECT_NE(copied->GetElement(), label->GetElement());
    EXPECT_EQ(copied->t_Name->GetText(), "稀有·烈焰鼠");
    // Taken before the destruction as an engine::Ref, which turns false once its object is gone,
    // where a plain pointer would dangle.
    engine::Ref<engine::RectTransform> element = label->GetElement();
    scene().Destroy(monster);
    Step();
    EXPECT_FALSE(element) << "the element goes with its monster";
    // The one child left is the copy's.
    EXPECT_EQ(labels->GetRoot()->GetChildCount(), 1u);
}

// Overlapping names: the nearer monster's is drawn last (on top), whichever was made first.
TEST_F(MonsterNameTest, NearerLabelsDrawOverFartherOnes)
{
    label->ShowName("野生·火花鼠", Color::Red());
    GameObject* far = scene().Instantiate(*monster);
    far->GetTransform().SetPosition({0, 0, 20});
    const engine::GameObject* nearLabel = label->GetElement()->GetGameObject();
    const engine::GameObject* farLabel = far->GetComponentInChildren<MonsterName>()->GetElement()->GetGameObject();
    // A higher sibling index is drawn later and so on top. The farther label starts on top here,
    // which means the frame has to swap the two for the checks below to hold.
    ASSERT_EQ(farLabel->GetSiblingIndex(), 1u) << "made last";
    Step();
    EXPECT_EQ(farLabel->GetSiblingIndex(), 0u);
    EXPECT_EQ(nearLabel->GetSiblingIndex(), 1u);

    // The variable names keep the first arrangement: at 5 m this monster now stands in front of
    // the one at 10 m.
    far->GetTransform().SetPosition({0, 0, 5});
    Step();
    EXPECT_EQ(farLabel->GetSiblingIndex(), 1u) << "it came nearer than the other";
}

// Two monsters side by side: the nearer's name stays over its head, the farther's rises clear of it
// (or, with no room left, fades); apart again, each stands over its own head.
TEST_F(MonsterNameTest, LabelsOfMonstersCloseTogetherDoNotCoverEachOther)
{
    label->ShowName("野生·火苗蜥", Color::Red());
    GameObject* other = scene().Instantiate(*monster);
    // Half a metre to the side and half a metre deeper: close enough for the names to collide, yet
    // with a clear order of depth.
    other->GetTransform().SetPosition({0.5f, 0, 10.5f});
    const MonsterName* farLabel = other->GetComponentInChildren<MonsterName>();
    ASSERT_NE(farLabel->GetElement(), nullptr);
    const auto farFoot = [&] {
        const engine::Rect r = farLabel->GetElement()->GetScreenRect();
        return Vector2{r.x + r.width / 2, r.y + r.height};
    };
    const auto farProjected = [&] {
        const Vector3 p = camera->WorldToScreenPoint(farLabel->GetTransform().GetPosition());
        return Vector2{p.x, p.y};
    };
    const auto farAlpha = [&] {
        return farLabel->GetElement()->GetGameObject()->GetComponent<engine::CanvasGroup>()->alpha;
    };
    Step();
    // Pixels: the window is half the reference size.
    const float labelHeight = MonsterNameLayout::EstimateSize("野生·火苗蜥", MonsterName::FontSize).y * 0.5f;
    // Checks the premise first: if the projected feet were already a label's height apart, the
    // checks below would say nothing about the layout.
    ASSERT_LT(std::abs(farProjected().y - ProjectedName().y), labelHeight) << "the two names would cover each other";

    EXPECT_NEAR(Foot().y, ProjectedName().y, 0.01f) << "the nearer keeps its place";
    EXPECT_NEAR(farFoot().x, farProjected().x, 0.01f) << "the farther stays over its monster";
    EXPECT_EQ(farAlpha(), 1.0f);
    // Up the screen means a smaller y, so standing clear is at least one label height less than
    // the nearer's foot. The next check limits the climb to two and a half heights over its own
    // head.
    EXPECT_LE(farFoot().y, Foot().y - labelHeight) << "and stands clear above the nearer";
    EXPECT_GE(farFoot().y, farProjected().y - 2.5f * labelHeight) << "close to its own head";

    // Four metres to the side the names no longer meet, and the lift must go back to zero rather
    // than linger from the frame before.
    other->GetTransform().SetPosition({4, 0, 10.5f});
    Step();
    EXPECT_NEAR(farFoot().y, farProjected().y, 0.01f) << "apart, back over its head";
}

}  // namespace
