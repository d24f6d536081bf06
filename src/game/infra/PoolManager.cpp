/*
 * Hands out reusable scene objects grouped by resource path and takes them back switched off
 * instead of destroying them. A request finds or makes the pool for its path, pops a live free
 * object or instantiates the template, then lets the object place itself and switch itself on.
 * Release pushes the object back on its pool's free stack, singly or for a whole container. The
 * stacks hold references that turn null when an object is destroyed elsewhere, so each one is
 * checked when popped.
 */
#include "game/infra/PoolManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Waits.h"

PoolManager::Pool::Pool(PoolManager& owner, std::string poolPath, int defaultCounts)
    : path(std::move(poolPath)), _owner(owner)
{
    for (int i = 0; i < defaultCounts; ++i) {
        PoolObject* object = CreateNewObject();
        // Stops at the first failure, so a bad path logs one error here rather than defaultCounts
        // of them.
        if (!object) break;
        object->Destroy();
        stackPoolObjects.emplace_back(object);
    }
}

PoolObject* PoolManager::Pool::GetPoolObject()
{
    // With A below a destroyed B on the stack, B is popped and dropped, then A is popped and
    // returned; only an emptied stack leads to a new instance.
    while (!stackPoolObjects.empty()) {
        engine::Ref<PoolObject> top = stackPoolObjects.back();
        stackPoolObjects.pop_back();
        if (top) return top.Get();
    }
    return CreateNewObject();
}

PoolObject* PoolManager::Pool::CreateNewObject()
{
    engine::Scene* scene = _owner.GetScene();
    auto* resources = scene ? scene->GetContext().Get<engine::Resources>() : nullptr;
    const engine::GameObject* prefab = resources ? resources->Load(path) : nullptr;
    if (!prefab) {
        engine::log::Error("PoolManager: no template at '{}'", path);
        return nullptr;
    }
    engine::GameObject* instance = scene->Instantiate(*prefab, _owner.GetGameObject());
    PoolObject* poolObject = instance->GetComponent<PoolObject>();
    if (!poolObject) {
        engine::log::Error("PoolManager: the template '{}' carries no PoolObject", path);
        scene->DestroyImmediate(instance);
        return nullptr;
    }
    // DeactivePrefab finds the pool again through this path, so it must be set before the object
    // is handed out.
    poolObject->Init(path);
    return poolObject;
}

bool PoolManager::Pool::IsFree(const PoolObject& poolObject) const
{
    return std::any_of(stackPoolObjects.begin(), stackPoolObjects.end(),
                       [&](const engine::Ref<PoolObject>& free) { return free.Get() == &poolObject; });
}

void PoolManager::Pool::ReleasePoolObject(PoolObject& poolObject)
{
    poolObject.Destroy();
    // An object listed twice could be handed to two users at once, so one that is already free is
    // not pushed again.
    if (!IsFree(poolObject)) stackPoolObjects.emplace_back(&poolObject);
}

void PoolManager::Pool::ReleasePoolObjects(bool subFrame)
{
    engine::GameObject* container = node.Get();
    if (!container) return;
    std::vector<engine::Ref<PoolObject>> active;
    for (PoolObject* object : container->GetComponentsInChildren<PoolObject>(false)) active.emplace_back(object);
    if (subFrame) {
        if (engine::RoutineScheduler* routines = _owner.GetRoutines())
            routines->Start(_owner, _owner.ReleaseOnePerFrame(this, std::move(active)));
        return;
    }
    for (const engine::Ref<PoolObject>& object : active)
        if (object) ReleasePoolObject(*object);
}

engine::Routine PoolManager::ReleaseOnePerFrame(Pool* pool, std::vector<engine::Ref<PoolObject>> objects)
{
    // Pools live as long as the manager, which owns this routine: `pool` outlives it.
    for (const engine::Ref<PoolObject>& object : objects) {
        if (object) pool->ReleasePoolObject(*object);
        // Each entry uses up a frame, even one whose object is gone.
        co_await engine::NextFrame{};
    }
}

PoolManager::Pool* PoolManager::FindPool(const std::string& path) const
{
    auto it = dicPoolObject.find(path);
    return it == dicPoolObject.end() ? nullptr : it->second.get();
}

engine::GameObject* PoolManager::Container(const std::string& path)
{
    const std::string name = "Pool_" + path;
    engine::GameObject* self = GetGameObject();
    for (const auto& child : self->GetChildren())
        if (child->GetName() == name) return child.get();
    return self->CreateChild(name);
}

PoolObject* PoolManager::ActivePrefab(const std::string& path, bool autoDestroy, float existTime,
                                      engine::GameObject* parent, const engine::Vector3& pos,
                                      const engine::Quaternion& rotate, bool saveHeadPool, bool useWorld,
                                      int defaultCounts)
{
    Pool* pool = FindPool(path);
    // The pool is kept even when its template does not load, so a later request tries the load
    // again; defaultCounts matters only on this first request.
    if (!pool) {
        auto created = std::make_unique<Pool>(*this, path, defaultCounts);
        pool = dicPoolObject.emplace(path, std::move(created)).first->second.get();
    }
    PoolObject* object = pool->GetPoolObject();
    if (!object) return nullptr;
    if (!parent) parent = Container(path);
    object->New(autoDestroy, existTime, parent, pos, rotate, saveHeadPool, useWorld);
    pool->node = parent;
    return object;
}

void PoolManager::DeactivePrefab(PoolObject* poolObject)
{
    if (!poolObject) return;
    poolObject->Destroy();
    Pool* pool = FindPool(poolObject->Path());
    if (!pool) return;
    pool->stackPoolObjects.emplace_back(poolObject);
    // Without this move the free object stays under its last parent and is lost if that parent is
    // destroyed.
    if (poolObject->SaveHeadPool()) poolObject->GetGameObject()->SetParent(GetGameObject(), true);
}

void PoolManager::DeactiveAllPrefab(const std::string& path, bool subFrame)
{
    if (Pool* pool = FindPool(path)) pool->ReleasePoolObjects(subFrame);
}
