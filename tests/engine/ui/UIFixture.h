#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// A real engine with input, the UI and its event system, stepped headless at 1/30 s, and one
// canvas at the 1248 x 2688 reference in a 624 x 1344 window (half scale).
class UIFixture : public ::testing::Test {
protected:
    explicit UIFixture(engine::UISystem::Options options = {}) : ui(engine::UISystem::Install(engine, std::move(options)))
    {
        canvas = engine.GetScene().CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f, 0.0);
    }

    // A child of `parent` with a RectTransform of one anchor point (or the given anchors).
    engine::RectTransform* Element(const char* name, engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size,
                                   engine::Vector2 anchor = {0.5f, 0.5f}, engine::Vector2 pivot = {0.5f, 0.5f})
    {
        engine::GameObject* go = parent->CreateChild(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    // The same with an Image that takes presses.
    engine::RectTransform* Panel(const char* name, engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size)
    {
        engine::RectTransform* rt = Element(name, parent, position, size);
        rt->GetGameObject()->AddComponent<engine::Image>();
        return rt;
    }

    void Tap(engine::Vector2 at, engine::FingerId finger = engine::MouseFingerId)
    {
        input.PushPointerDown(finger, at);
        input.PushPointerUp(finger, at);
        Step();
    }

    engine::Engine engine{1};
    engine::Input& input = engine::Input::Install(engine);
    engine::UISystem& ui;
    engine::EventSystem& events = engine::EventSystem::Install(engine);
    engine::GameObject* canvas = nullptr;
};
