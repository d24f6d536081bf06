#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

// Presses as a player's finger makes them, and what a player reads, for the tests that boot a scene
// with the UI.
namespace ui_presses {

// Whether the UI object at `path` is there and active in the hierarchy.
inline bool IsShown(const engine::UISystem& ui, std::string_view path)
{
    const engine::GameObject* object = ui.Find(path);
    return object && object->IsActiveInHierarchy();
}

// The text a player reads on the UI object at `path` (markup removed), or a line naming the path
// when it has no text, so that a failed comparison says what was missing.
inline std::string TextOf(const engine::UISystem& ui, std::string_view path)
{
    const engine::GameObject* object = ui.Find(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetVisibleText() : "<no text at " + std::string(path) + ">";
}

// Queues a press and a release of the mouse in the middle of the UI object at `path` (the next
// frame handles them). Fails when the object is missing, hidden or covered by something else.
inline ::testing::AssertionResult Press(engine::Engine& engine, std::string_view path)
{
    engine::UISystem& ui = *engine.GetContext().Get<engine::UISystem>();
    ui.UpdateLayout();
    engine::GameObject* target = ui.Find(path);
    if (!target) return ::testing::AssertionFailure() << "no UI object at " << path;
    if (!target->IsActiveInHierarchy()) return ::testing::AssertionFailure() << path << " is hidden";
    const engine::Vector2 at = engine::RectTransform::Of(*target)->GetScreenRect().Center();
    const engine::GameObject* hit = ui.Raycast(at);
    if (!hit || (hit != target && !hit->IsChildOf(*target)))
        return ::testing::AssertionFailure() << path << " is covered by " << (hit ? hit->GetPath() : std::string("nothing"));
    engine::Input& input = *engine.GetContext().Get<engine::Input>();
    input.PushPointerDown(engine::MouseFingerId, at);
    input.PushPointerUp(engine::MouseFingerId, at);
    return ::testing::AssertionSuccess();
}

// Two presses of the button at `path` delivered within one frame (its listeners run twice).
inline ::testing::AssertionResult DoublePress(engine::Engine& engine, std::string_view path)
{
    engine::GameObject* target = engine.GetContext().Get<engine::UISystem>()->Find(path);
    engine::Button* button = target ? target->GetComponent<engine::Button>() : nullptr;
    if (!button) return ::testing::AssertionFailure() << "no button at " << path;
    button->onClick.Invoke();
    button->onClick.Invoke();
    return ::testing::AssertionSuccess();
}

}  // namespace ui_presses
