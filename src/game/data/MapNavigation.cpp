#include "game/data/MapNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshGeometry.h"

void MapNavigation::Awake()
{
    engine::NavMesh* navMesh = GetScene()->GetContext().Get<engine::NavMesh>();
    if (!navMesh) {
        engine::log::Error("{}: no navigation service; the map's surface is not baked", GetGameObject()->GetName());
        return;
    }
    const engine::Transform& transform = GetTransform();
    const engine::Quaternion turn = transform.GetRotation();
    engine::NavMeshGeometry geometry;
    for (const Box& box : boxes) {
        geometry.AddBox(transform.TransformPoint(box.center), box.size, turn * box.rotation,
                        box.walkable ? engine::NavMeshGeometry::Kind::Walkable
                                     : engine::NavMeshGeometry::Kind::Obstacle);
    }
    _surface = navMesh->AddSurface(settings, geometry, GetGameObject()->GetName());
}

void MapNavigation::OnDestroy()
{
    if (!_surface) return;
    if (engine::NavMesh* navMesh = GetScene()->GetContext().Get<engine::NavMesh>()) navMesh->RemoveSurface(_surface);
    _surface = {};
}
