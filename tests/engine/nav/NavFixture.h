/*
 * Gives navigation tests an engine with a NavMesh installed, and helpers to build ground, spawn
 * agents and run frames. Tests add a surface, spawn an agent, give it a destination and then step
 * until it arrives or time runs out.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/time/Time.h"

namespace engine::test {

// A real engine with the navigation service, stepped at the headless loop's 1/30 s.
class NavFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 30.0f;

    // A flat square of ground centred on `center`.
    static NavMeshGeometry Ground(float size = 20.0f, const Vector3& center = {0, 0, 0})
    {
        NavMeshGeometry geometry;
        geometry.AddGroundRect(center, size, size);
        return geometry;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            _realtime += FrameTime;
            engine.Frame(FrameTime, _realtime);
        }
    }
    // Steps until `done` holds; the game time that took, or -1 after maxSeconds.
    float StepUntil(const std::function<bool()>& done, float maxSeconds)
    {
        // The division is cut to whole frames, so 10 s means about 300 steps.
        const int frames = static_cast<int>(maxSeconds / FrameTime);
        for (int i = 1; i <= frames; ++i) {
            Step();
            // The first check comes after one step, so success is greater than 0 and callers can
            // tell it from -1. The predicate runs once per frame, so it may also move targets or
            // collect minima.
            if (done()) return i * FrameTime;
        }
        return -1;
    }

    NavMeshAgent* Spawn(const Vector3& position, const std::string& name = "Agent")
    {
        GameObject* object = engine.GetScene().CreateGameObject(name);
        // Placed before the agent is added, so the agent starts out at this position.
        object->GetTransform().SetPosition(position);
        return object->AddComponent<NavMeshAgent>();
    }
    static Vector3 PositionOf(const NavMeshAgent* agent)
    {
        return agent->GetGameObject()->GetTransform().GetPosition();
    }
    // A running total, so tests compare it with a value taken earlier.
    static std::size_t Warnings() { return log::GetCount(log::Level::Warn); }

    Engine engine{11};
    NavMesh& nav = NavMesh::Install(engine);

private:
    double _realtime = 0;
};

}  // namespace engine::test
