#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/NVBehaviour.h"

namespace ulm {

// A lazily created single-instance component. Instance() returns the live instance; the first call
// takes the instance supplied from outside (_target), else an object of the scene named after the
// class, else creates one, and calls Init() on it. A component of the class that is created in the
// scene before anyone asks becomes the instance itself (its Awake calls Init). A second instance is
// left alone. The game runs on the main thread only, so no lock is taken.
//
// Unlike other NVBehaviours, a singleton's Awake does not fill the service registry.
template <class T>
class Singleton : public NVBehaviour {
public:
    static T* Instance()
    {
        if (T* live = _instance.Get()) return live;
        if (T* target = _target.Get()) {
            _instance = target;
        } else {
            GameManager* manager = GameManager::Ins.Get();
            engine::Scene* scene = manager ? manager->GetScene() : nullptr;
            if (!scene) return nullptr;
            const std::string name(T::StaticTypeName());
            engine::GameObject* holder = scene->FindByName(name);
            if (!holder) holder = scene->CreateGameObject(name);
            T* existing = holder->GetComponent<T>();
            // A fresh component on an active object has run Awake, and with it Init, already.
            _instance = existing ? existing : holder->AddComponent<T>();
        }
        T* instance = _instance.Get();
        if (instance && !instance->_initDone) instance->RunInit();
        return instance;
    }

    // An instance supplied from outside before first use (the scene's own object).
    static void SetTarget(T* target) { _target = target; }
    static bool HasInstance() { return _instance.Get() != nullptr; }

    virtual void Init() {}
    virtual void Build() {}

protected:
    void Awake() override
    {
        // Replaces the registry step of NVBehaviour.
        if (!_instance.Get()) _instance = static_cast<T*>(this);
        if (_instance.Get() == this && !_initDone) RunInit();
    }

private:
    void RunInit()
    {
        _initDone = true;
        Init();
    }

    bool _initDone = false;
    static inline engine::Ref<T> _instance;
    static inline engine::Ref<T> _target;
};

}  // namespace ulm
