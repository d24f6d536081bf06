#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;

// Which pairs of colliders touch, from one physics step to the next. After a step the world
// reports every touching pair (a pair may come several times, from several contact points);
// EndStep compares with the previous step and lists the pairs that began and ended touching, in a
// fixed order (by the colliders' serial numbers) so that runs repeat.
class ContactTracker {
public:
    struct Event {
        bool began = true;  // false: ended
        bool trigger = false;
        Ref<Collider> a, b;
        std::uint64_t serialA = 0, serialB = 0;  // serialA < serialB
        int pointCount = 0;
        std::array<ContactPoint, Collision::MaxContacts> points{};  // normals point from b towards a
    };

    void BeginStep() { _current.clear(); }
    // `point.normal` points from `second` towards `first`.
    void Add(Collider& first, std::uint64_t firstSerial, Collider& second, std::uint64_t secondSerial, bool trigger,
             const ContactPoint& point);
    void EndStep(std::vector<Event>& events);

    // Drops the pairs of a collider that leaves the world, without events; `onOther` receives
    // the colliders it touched.
    template <class Fn>
    void Forget(std::uint64_t serial, Fn&& onOther)
    {
        std::erase_if(_touching, [&](const Touch& t) {
            if (t.serialA != serial && t.serialB != serial) return false;
            onOther(*(t.serialA == serial ? t.b : t.a));
            return true;
        });
    }
    // Calls `fn` with every collider that touched this one after the last step.
    template <class Fn>
    void ForEachPartner(std::uint64_t serial, Fn&& fn) const
    {
        for (const Touch& t : _touching)
            if (t.serialA == serial || t.serialB == serial) fn(*(t.serialA == serial ? t.b : t.a));
    }
    std::size_t GetTouchingCount() const { return _touching.size(); }

private:
    struct Touch {
        std::uint64_t serialA, serialB;
        Collider* a;
        Collider* b;
        bool trigger;
        int pointCount;
        std::array<ContactPoint, Collision::MaxContacts> points;
    };

    std::vector<Touch> _touching;  // after the last step, sorted by (serialA, serialB)
    std::vector<Touch> _current;   // gathered during the step
};

}  // namespace engine
