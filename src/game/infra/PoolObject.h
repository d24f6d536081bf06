#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// The component on each pooled template: the resource path of its pool, and an optional lifetime
// after which it releases itself. A pooled object is never destroyed by the pool: released, it is
// only switched off (Destroy), and taken again it is placed and switched on (New).
//
// Lifecycle: Init(path) once, by the pool that made the object; New each time it is taken; the
// per-frame step (Update, only while active) counts curExistTime in game time and, with
// autoDestroy, hands the object back to the pool manager on the first frame on which existTime has
// been reached. Subclasses that override the operations call the base first.
class PoolObject : public engine::Component {
    ENGINE_COMPONENT(PoolObject)
public:
    bool autoDestroy = false;  // releases itself after existTime
    float existTime = 0;       // seconds of game time, with autoDestroy
    float curExistTime = 0;    // seconds of game time since the last New
    engine::Ref<engine::GameObject> parent;  // declared only: New places the object under its argument
    engine::Event<> OnNewCallback;           // raised each time the object is taken from its pool

    const std::string& Path() const { return path; }
    bool SaveHeadPool() const { return saveHeadPool; }
    engine::Vector3 Pos() const;

    virtual void Init(const std::string& poolPath);
    // Takes the object into use: the lifetime restarts; with a parent the object moves under it
    // (keeping its world pose) and then gets `pos` and `rotate` as world values with useWorld, as
    // local values without; with no parent only useWorld places it. Then it is switched on and
    // OnNewCallback raised.
    virtual void New(bool autoDestroyFlag, float existSeconds, engine::GameObject* newParent,
                     const engine::Vector3& pos, const engine::Quaternion& rotate, bool saveHead, bool useWorld);
    // Switches the object off; it is never really destroyed.
    virtual void Destroy();

    void RemapRefs(const engine::RefRemap& remap) override { remap(parent); }

protected:
    void Update() override;

    std::string path;
    bool saveHeadPool = false;  // on release, back under the pool manager's own object
};
