/*
 * Gives a pooled object its reusable life: New resets the clock, places the object and switches it
 * on, and Update counts the time until the object hands itself back to the manager.
 */
#include "game/infra/PoolObject.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/infra/PoolManager.h"

engine::Vector3 PoolObject::Pos() const
{
    return GetTransform().GetPosition();
}

void PoolObject::Init(const std::string& poolPath)
{
    path = poolPath;
}

void PoolObject::New(bool autoDestroyFlag, float existSeconds, engine::GameObject* newParent,
                     const engine::Vector3& pos, const engine::Quaternion& rotate, bool saveHead, bool useWorld)
{
    existTime = existSeconds;
    curExistTime = 0;
    autoDestroy = autoDestroyFlag;
    saveHeadPool = saveHead;
    engine::Transform& transform = GetTransform();
    if (newParent) {
        GetGameObject()->SetParent(newParent, true);
        if (useWorld) {
            transform.SetPosition(pos);
            transform.SetRotation(rotate);
        } else {
            transform.SetLocalPosition(pos);
            transform.SetLocalRotation(rotate);
        }
    } else if (useWorld) {
        transform.SetPosition(pos);
        transform.SetRotation(rotate);
    }
    // Switched on only after it is placed, so it never becomes active at its previous pose;
    // listeners then see it ready.
    GetGameObject()->SetActive(true);
    OnNewCallback.Invoke();
}

void PoolObject::Destroy()
{
    GetGameObject()->SetActive(false);
}

void PoolObject::Update()
{
    if (!autoDestroy) return;
    // Tested before this frame's time is added: with existTime 1 and frames of 0.5, the object is
    // released on the third update.
    if (curExistTime >= existTime) {
        if (PoolManager* pools = PoolManager::Instance()) pools->DeactivePrefab(this);
        else Destroy();
        return;
    }
    curExistTime += GetTime().GetDeltaTime();
}
