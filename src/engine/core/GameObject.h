#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A node of the scene tree: a name, an active flag, a transform, components and children, all
// owned by it. Objects outside any scene (templates) are never updated.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    Scene* GetScene() const { return _scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // --- activation ---
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    // --- hierarchy ---
    GameObject* GetParent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& GetChildren() const { return _children; }
    std::size_t GetChildCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const { return _children.at(index).get(); }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Puts `first` (children of this object, each at most once) at the front in that order; the
    // other children follow in their order. One pass, where a SetSiblingIndex per child would cost
    // the square of their number.
    void MoveChildrenToFront(std::span<GameObject* const> first);
    // Reparents within the same scene (or to the scene root with null). With worldPositionStays the
    // world placement is kept; otherwise the local values are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;

    // "a/b/c": a child named a, its child b, its child c (names of direct children at each step).
    GameObject* Find(std::string_view path) const;
    // The first descendant with this name, depth first in sibling order.
    GameObject* FindDescendant(std::string_view name) const;
    // A slash-separated path of names from the scene root.
    std::string GetPath() const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    // A new child at the end of the children, in this object's scene (or detached with it).
    GameObject* CreateChild(std::string name);

    template <class T>
    T* GetComponent() const
    {
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return _components; }

    // A detached deep copy (components cloned, references inside the tree remapped). Used by
    // Instantiate; the copy belongs to no scene until it is attached.
    std::unique_ptr<GameObject> CloneTree() const;

private:
    // `component` as a T, or null. A final class has no subclasses, so its own type decides, which is
    // far cheaper than dynamic_cast's walk of the class tree when the cast fails.
    template <class T, class C>
    static T* As(C* component)
    {
        if constexpr (std::is_final_v<T>)
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    friend class Scene;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t) out.push_back(t);
        for (auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> CloneNode(class RefRemap& remap) const;
    void RemapTree(const class RefRemap& remap);

    void UpdateActiveInHierarchy(bool parentActive);
    void SetScene(Scene* scene);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    Transform _transform;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // true only inside a scene, with every ancestor active
    bool _pendingDestroy = false;
};

}  // namespace engine
