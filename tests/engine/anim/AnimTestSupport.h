#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace anim_test {

// Journals the animation events its object receives as "name:parameter" and optionally reacts.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
    ENGINE_COMPONENT(EventLog)
public:
    explicit EventLog(std::vector<std::string>* journal = nullptr) : journal(journal) {}

    void OnAnimationEvent(std::string_view name, int parameter) override
    {
        if (journal) journal->push_back(std::string(name) + ":" + std::to_string(parameter));
        if (onEvent) onEvent(name);
    }

    std::vector<std::string>* journal;
    std::function<void(std::string_view)> onEvent;
};

// A real engine with the animation system, stepped frame by frame.
class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() { engine::AnimationSystem::Install(engine); }

    void Step(int frames = 1, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < frames; ++i) engine.Frame(dt, 0.0);
    }
    engine::Scene& scene() { return engine.GetScene(); }
    engine::AnimationSystem& system() { return *engine.GetContext().Get<engine::AnimationSystem>(); }

    // "Model" with "Body" at (0, 1, 0) holding "ArmL" at (0.5, 0, 0).
    engine::GameObject* MakeModel(const std::string& name = "Model")
    {
        engine::GameObject* model = scene().CreateGameObject(name);
        engine::GameObject* body = model->CreateChild("Body");
        body->GetTransform().SetLocalPosition({0, 1, 0});
        body->CreateChild("ArmL")->GetTransform().SetLocalPosition({0.5f, 0, 0});
        return model;
    }

    std::vector<std::string> journal;  // outlives the engine, whose teardown may still write to it
    engine::Engine engine{11};
};

// A clip that animates nothing, `length` seconds long.
inline std::shared_ptr<engine::AnimationClip> EmptyClip(const char* name, float length, bool loop)
{
    return std::make_shared<engine::AnimationClip>(name, length, loop);
}

}  // namespace anim_test
