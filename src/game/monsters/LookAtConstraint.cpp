/*
 * Picks one source per frame and turns the object's forward away from it, fully or in part. The
 * rest rotation is stored in local space, so a partial turn follows the parent as it moves.
 */
#include "game/monsters/LookAtConstraint.h"

#include "engine/core/Transform.h"

LookAtConstraint::Source LookAtConstraint::GetSource(int index) const
{
    if (index < 0 || index >= GetSourceCount()) return {};
    return sources[static_cast<std::size_t>(index)];
}

void LookAtConstraint::SetSource(int index, const Source& source)
{
    if (index < 0) return;
    // Slots added to fill a gap have no transform, so LateUpdate passes over them.
    if (index >= GetSourceCount()) sources.resize(static_cast<std::size_t>(index) + 1);
    sources[static_cast<std::size_t>(index)] = source;
}

void LookAtConstraint::RemapRefs(const engine::RefRemap& remap)
{
    for (Source& source : sources) remap(source.sourceTransform);
}

void LookAtConstraint::Start()
{
    _restRotation = GetTransform().GetLocalRotation();
}

void LookAtConstraint::LateUpdate()
{
    const Source* active = nullptr;
    for (const Source& source : sources)
        if (source.weight > 0 && source.sourceTransform) {
            active = &source;
            break;
        }
    engine::Transform& t = GetTransform();
    if (!active) return;
    engine::Vector3 away = t.GetPosition() - active->sourceTransform->GetTransform().GetPosition();
    if (keepUpright) away.y = 0;
    // With no usable direction, such as a source straight overhead while keepUpright is set, the
    // rotation stays as it is.
    if (glm::dot(away, away) < 1e-8f) return;
    const engine::Quaternion facing = engine::math::LookRotation(away);
    if (active->weight >= 1) {
        t.SetRotation(facing);
        return;
    }
    const engine::Transform* parent = t.GetParent();
    const engine::Quaternion rest = parent ? parent->GetRotation() * _restRotation : _restRotation;
    t.SetRotation(glm::slerp(rest, facing, active->weight));
}
