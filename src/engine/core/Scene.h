#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Context;
class Component;
class Time;

// The live object tree and the lists of components that think. Only active and enabled
// components are in the update lists, so idle objects cost nothing per frame.
//
// Destroy is deferred: the object stays usable (and its Refs true) until FlushDestroyed at the end
// of the frame. DestroyImmediate tears it down at once.
class Scene {
public:
    explicit Scene(Context& context);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Context& GetContext() const { return _context; }
    Time& GetTime() const { return *_time; }

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of an object tree (typically a detached template) under parent, or at the scene
    // root. The copy keeps the original's active flag; Awake and OnEnable run if it is active.
    // The copy's root is named after the original with "(Clone)" appended, as the game's data
    // lookups expect; children keep their names.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            GameObject* parent = nullptr);
    // Takes ownership of a detached tree (built in code) and puts it under parent or the root.
    GameObject* Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);

    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    const std::vector<std::unique_ptr<GameObject>>& GetRoots() const { return _roots; }
    // "Root/child/grandchild": a root object by name, then direct children by name.
    GameObject* Find(std::string_view path) const;
    // The first object anywhere with this name (depth first, roots in order).
    GameObject* FindByName(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const
    {
        for (auto& root : _roots)
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }

    // --- frame phases, called by Engine in this order ---
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroyed();
    // Sends OnApplicationQuit to every live component, then destroys everything.
    void Quit();
    bool IsQuitting() const { return _quitting; }

    std::size_t GetActiveComponentCount() const { return _activeCount; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // A number above every one handed out before: the versions of the scene's transforms.
    std::uint64_t NextTransformStamp() { return ++_transformStamp; }

    enum class Phase { Fixed, Update, Late };
    void RunPhase(Phase phase);

    // Called by GameObject when its active-in-hierarchy flag changes (a whole subtree at once).
    void OnHierarchyActivated(GameObject& root);
    void OnHierarchyDeactivated(GameObject& root);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);

    void Activate(Component& component);
    void Deactivate(Component& component);
    void TearDown(GameObject& object);  // OnDisable, OnDestroy for the subtree, no freeing
    void TearDown(Component& component);
    void FreeObject(GameObject& object);
    void LeavePhase(Component& component, int phase);  // off that update list, if on it
    void CompactActive();
    bool HasPhaseHoles() const;

    struct PendingDestroy {
        Ref<GameObject> object;
        float remaining;
    };

    Context& _context;
    Time* _time;
    std::vector<std::unique_ptr<GameObject>> _roots;
    // The active components whose hook of each phase (fixed step, update, late update) does
    // something, in execution order; null holes are compacted per frame.
    struct PhaseList {
        std::vector<Component*> components;
        std::size_t holes = 0;
    };
    PhaseList _phases[3];
    std::size_t _activeCount = 0;
    bool _activeNeedsSort = false;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<PendingDestroy> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    bool _quitting = false;
    std::uint64_t _transformStamp = 0;  // the last of NextTransformStamp
};

}  // namespace engine
