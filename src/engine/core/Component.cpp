/*
 * Reaches the transform, scene and clock through the owning game object, and tells the scene when
 * the enabled flag really changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {

// Of this class's own fields only the enabled flag is copied; owner, lifecycle flags and list
// positions keep their defaults, so a clone starts unattached and not yet awoken.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}

Scene* Component::GetScene() const
{
    return _gameObject ? _gameObject->GetScene() : nullptr;
}

Time& Component::GetTime() const
{
    return GetScene()->GetTime();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Runs after the flag is stored, so the scene sees the new value; with no owner or scene, only
    // the flag changes.
    if (Scene* scene = GetScene()) scene->OnComponentEnabledChanged(*this);
}

}  // namespace engine
