#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/infra/PoolObject.h"

namespace engine {
class GameObject;
}

// Recycles short-lived scene objects loaded from a resource path (the home land's production
// bubbles, "Bubble"): objects are grouped by path, taken from their pool when asked for and switched
// off, not destroyed, when released. Each pooled template carries a PoolObject.
//
// A pool is made on the first request for its path and lives as long as the manager (the whole
// run); nothing removes a pool. Its free objects are a stack: the last released is the first taken
// again. A free object that was destroyed meanwhile (it stayed under a parent that went, such as a
// map) is dropped when its turn comes, so a request always gets a live object.
//
// Lifecycle: a singleton made on first use on a scene object named "PoolManager". Templates come
// from engine::Resources; a path that does not load gives no object (logged).
class PoolManager final : public ulm::Singleton<PoolManager> {
    ENGINE_COMPONENT(PoolManager)
public:
    // The objects of one resource path.
    class Pool {
    public:
        // Makes `defaultCounts` objects at once, switched off and free, so the first requests reuse them.
        Pool(PoolManager& owner, std::string poolPath, int defaultCounts);

        std::string path;
        engine::Ref<engine::GameObject> node;  // the container under which its objects were last placed
        std::vector<engine::Ref<PoolObject>> stackPoolObjects;     // the free objects; the top is last
        std::vector<engine::Ref<PoolObject>> stackOutPoolObjects;  // made empty and never filled

        // The top free object, or a new one when none is free (null when the template does not load).
        PoolObject* GetPoolObject();
        // A new object of the template, Init with the path, not put anywhere.
        PoolObject* CreateNewObject();
        void ReleasePoolObject(PoolObject& poolObject);
        // Every active object under `node` is switched off and made free (unless it already is): at
        // once, or with subFrame one a frame, from the list taken at the call.
        void ReleasePoolObjects(bool subFrame);

    private:
        bool IsFree(const PoolObject& poolObject) const;
        PoolManager& _owner;
    };

    PoolManager() = default;
    // A copy starts with no pools: a pool belongs to the manager that made its objects.
    PoolManager(const PoolManager& other) : ulm::Singleton<PoolManager>(other) {}

    std::map<std::string, std::unique_ptr<Pool>> dicPoolObject;

    // An object of `path` from its pool (the pool made with `defaultCounts` objects when it is new),
    // placed by PoolObject::New under `parent` (none: the container "Pool_<path>" under the manager's
    // own object) and switched on. Callers cast it to their template's component.
    PoolObject* ActivePrefab(const std::string& path, bool autoDestroy, float existTime, engine::GameObject* parent,
                             const engine::Vector3& pos, const engine::Quaternion& rotate, bool saveHeadPool,
                             bool useWorld, int defaultCounts);
    // Releases one object: switched off and pushed on its pool's free stack (twice when released
    // twice), then, with SaveHeadPool, moved under the manager's object. An object whose path has no
    // pool is only switched off.
    void DeactivePrefab(PoolObject* poolObject);
    void DeactiveAllPrefab(const std::string& path, bool subFrame);

    Pool* FindPool(const std::string& path) const;

private:
    engine::GameObject* Container(const std::string& path);
    engine::Routine ReleaseOnePerFrame(Pool* pool, std::vector<engine::Ref<PoolObject>> objects);
};
