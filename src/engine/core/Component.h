#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Time;

// Declares the copy (for Instantiate) and the type name of a component class. Put it first in the
// class body: ENGINE_COMPONENT(Rigidbody).
#define ENGINE_COMPONENT(Type)                                                                  \
public:                                                                                         \
    std::unique_ptr<::engine::Component> Clone() const override                                 \
    {                                                                                           \
        return std::make_unique<Type>(*this);                                                   \
    }                                                                                           \
    std::string_view GetTypeName() const override { return #Type; }                             \
    static constexpr std::string_view StaticTypeName() { return #Type; }                        \
                                                                                                \
private:

// A behaviour attached to a game object. The scene calls the hooks below; a component never calls
// them itself.
//
// Lifecycle, per component:
// - Awake: once, when the component exists on an object that is active in the hierarchy (at
//   AddComponent, or at the object's first activation). Other components of the object exist.
// - OnEnable / OnDisable: each time the component becomes / stops being active and enabled.
// - Start: once, before the component's first Update, at the start of the next frame. Every object
//   created in the same frame has had its Awake by then.
// - FixedUpdate: every fixed step (0.02 s of game time), Update and LateUpdate every frame; only
//   active and enabled components are called. A hook a class leaves as it is takes its component
//   off that phase's list at its first call, so that the phase costs it nothing; an override
//   therefore never calls Component's own (empty) hook.
// - OnDestroy: once, when the object or component is really destroyed (end of frame for Destroy,
//   at once for DestroyImmediate), only if Awake ran.
// - OnApplicationQuit: to every live component when the application quits, before any OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::string_view GetTypeName() const = 0;
    // After Instantiate: point Ref fields that aim into the copied template at the copies.
    virtual void RemapRefs(const RefRemap&) {}

    GameObject* GetGameObject() const { return _gameObject; }
    Transform& GetTransform() const;
    Scene* GetScene() const;
    Time& GetTime() const;  // only for components in a scene

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _isActive; }

    // Lower runs first, in Awake of one activation and in every update list. Fixed per class.
    virtual int GetExecutionOrder() const { return 0; }

    template <class T>
    T* GetComponent() const;

protected:
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { _idlePhases |= PhaseBit(0); }
    virtual void Update() { _idlePhases |= PhaseBit(1); }
    virtual void LateUpdate() { _idlePhases |= PhaseBit(2); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;  // owner; set by GameObject::AddComponent
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _isActive = false;     // OnEnable ran and OnDisable did not yet
    bool _pendingDestroy = false;
    // The scene's update phases, in the order of its lists: fixed step, update, late update.
    static constexpr unsigned char PhaseBit(int phase) { return static_cast<unsigned char>(1u << phase); }
    unsigned char _idlePhases = 0;       // the phases whose hook this class leaves empty (found at their first call)
    int _phaseIndex[3] = {-1, -1, -1};   // position in each of the scene's update lists, -1 when absent
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const
{
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
