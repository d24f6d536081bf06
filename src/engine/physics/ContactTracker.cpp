/*
 * Turns the contact points of each step into enter and exit events. Add gathers points by collider
 * pair; EndStep sorts and merges them, compares them with the pairs left from the previous step,
 * and appends the differences to events without clearing it.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/Collider.h"

namespace engine {

void ContactTracker::Add(Collider& first, std::uint64_t firstSerial, Collider& second, std::uint64_t secondSerial,
                         bool trigger, const ContactPoint& point)
{
    ContactPoint p = point;
    Collider* a = &first;
    Collider* b = &second;
    // The lower serial always goes first, so a pair has one key whichever way round it is
    // reported: 7 and 3 become (3, 7), with the normal negated to match.
    if (firstSerial > secondSerial) {
        std::swap(a, b);
        std::swap(firstSerial, secondSerial);
        p.normal = -p.normal;
    }
    // Points of one pair arrive together (one contact manifold): extend the last entry.
    if (_current.empty() || _current.back().serialA != firstSerial || _current.back().serialB != secondSerial)
        _current.push_back(Touch{firstSerial, secondSerial, a, b, trigger, 0, {}});
    Touch& touch = _current.back();
    touch.trigger = touch.trigger || trigger;
    if (touch.pointCount < Collision::MaxContacts) touch.points[static_cast<std::size_t>(touch.pointCount++)] = p;
}

void ContactTracker::EndStep(std::vector<Event>& events)
{
    const auto key = [](const Touch& t) { return std::tie(t.serialA, t.serialB); };
    // Sorting puts equal pairs side by side for the merge and gives both lists the order the
    // comparison below relies on.
    std::stable_sort(_current.begin(), _current.end(), [&](const Touch& x, const Touch& y) { return key(x) < key(y); });
    // Merge entries of the same pair that came from separate manifolds.
    std::size_t out = 0;
    for (std::size_t i = 0; i < _current.size(); ++i) {
        if (out > 0 && key(_current[out - 1]) == key(_current[i])) {
            Touch& merged = _current[out - 1];
            for (int p = 0; p < _current[i].pointCount && merged.pointCount < Collision::MaxContacts; ++p)
                merged.points[static_cast<std::size_t>(merged.pointCount++)] = _current[i].points[static_cast<std::size_t>(p)];
            continue;
        }
        _current[out++] = _current[i];
    }
    _current.resize(out);

    const auto emit = [&](const Touch& t, bool began) {
        Event e;
        e.began = began;
        e.trigger = t.trigger;
        e.a = Ref<Collider>(t.a);
        e.b = Ref<Collider>(t.b);
        e.serialA = t.serialA;
        e.serialB = t.serialB;
        e.pointCount = began ? t.pointCount : 0;
        e.points = t.points;
        events.push_back(e);
    };
    std::size_t i = 0, j = 0;
    // Walks both sorted lists together. With (1,2), (1,5) before and (1,5), (3,4) now, it emits an
    // exit for (1,2), nothing for (1,5) and an enter for (3,4).
    while (i < _touching.size() || j < _current.size()) {
        if (j == _current.size() || (i < _touching.size() && key(_touching[i]) < key(_current[j]))) {
            emit(_touching[i++], false);
        } else if (i == _touching.size() || key(_current[j]) < key(_touching[i])) {
            emit(_current[j++], true);
        } else {
            ++i;
            ++j;
        }
    }
    // This step's pairs become the baseline for the next one.
    _touching.swap(_current);
    _current.clear();
}

}  // namespace engine
