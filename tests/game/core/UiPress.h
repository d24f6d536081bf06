#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// Presses and releases the mouse in the middle of the UI object at `path`, as a finger would; the
// caller runs the frame that handles it. Fails, saying why, when the object is missing, hidden or
// covered by something else.
inline ::testing::AssertionResult PressUi(engine::Engine& engine, std::string_view path)
{
    engine::UISystem& ui = *engine.GetContext().Get<engine::UISystem>();
    ui.UpdateLayout();
    engine::GameObject* target = ui.Find(path);
    if (!target) return ::testing::AssertionFailure() << path << " is missing";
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
