#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};   // world space, between the two surfaces
    Vector3 normal{0, 1, 0};  // unit; points from the other collider towards the receiving one
    float separation = 0;     // metres; negative while the shapes overlap
};

// One contact as a ContactListener receives it: seen from the receiving collider.
struct Collision {
    static constexpr int MaxContacts = 4;

    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body; null when it is static
    // Velocity of the other body relative to the receiving one (m/s), before the step that made
    // or ended the contact.
    Vector3 relativeVelocity{0, 0, 0};
    int contactCount = 0;  // 0 for exits
    std::array<ContactPoint, MaxContacts> contacts{};

    GameObject* GetGameObject() const;  // the other collider's object
};

}  // namespace engine
