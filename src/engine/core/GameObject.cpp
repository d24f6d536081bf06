/*
 * Implements the scene tree's nodes: activation, sibling order, reparenting, lookup by name and
 * deep copying. Parents own their children through unique_ptr and a scene owns its roots, so
 * moving a node means taking its pointer out of one list and putting it into another. The
 * effective active flag is derived from the node's own flag and its parent's, and is recomputed
 * whenever either changes or the node moves; the scene is told only when it flips.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)), _transform(*this) {}

GameObject::~GameObject()
{
    // Destroyed without going through the scene (scene teardown, a freed template): components
    // still get their OnDisable/OnDestroy and leave the update lists.
    if (_scene) _scene->TearDown(*this);
}

// A root has no parent to ask, so being in a scene stands in for an active parent. Outside any
// scene the own flag is stored, but the effective one stays false.
void GameObject::SetActive(bool active)
{
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : _scene != nullptr);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive)
{
    const bool now = parentActive && _activeSelf;
    // An unchanged result here means nothing below can change either, so the subtree is left
    // alone. Switching on a node under an inactive parent ends here, for example.
    if (now == _activeInHierarchy) return;
    // Flags first for the whole subtree, then one notification: components see a consistent tree.
    struct Local {
        // A child whose own flag is off stays inactive, and so does everything under it, even when
        // the parent is activated.
        static void SetFlags(GameObject& o, bool parentActive)
        {
            o._activeInHierarchy = parentActive && o._activeSelf;
            for (auto& child : o._children) SetFlags(*child, o._activeInHierarchy);
        }
    };
    Local::SetFlags(*this, parentActive);
    if (!_scene) return;
    if (now)
        _scene->OnHierarchyActivated(*this);
    else
        _scene->OnHierarchyDeactivated(*this);
}

// Passes the scene down the whole subtree without touching active flags or notifying; callers
// follow it with UpdateActiveInHierarchy.
void GameObject::SetScene(Scene* scene)
{
    _scene = scene;
    for (auto& child : _children) child->SetScene(scene);
}

void GameObject::SetLayerRecursively(int layer)
{
    _layer = layer;
    for (auto& child : _children) child->SetLayerRecursively(layer);
}

// Takes ownership. The back pointer is set and the component stored before the scene hears of it,
// so the scene can already reach its object. On a detached object nothing is announced.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    if (_scene) _scene->OnComponentAdded(*raw);
    return raw;
}

GameObject* GameObject::CreateChild(std::string name)
{
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    // The parent was linked after the child was built, so a world placement worked out without it
    // would no longer hold.
    raw->_transform.MarkDirty();
    if (_scene) {
        raw->SetScene(_scene);
        // The child starts with its effective flag false, so under an active parent this call sees
        // a change and reports the activation.
        raw->UpdateActiveInHierarchy(_activeInHierarchy);
    }
    return raw;
}

std::size_t GameObject::GetSiblingIndex() const
{
    // A detached root falls back to its own children, where it can't be found, so its index comes
    // out as 0.
    const auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// The index counts positions after this object has been taken out: in A, B, C, D, moving A to 2
// gives B, C, A, D. An object with neither parent nor scene has no siblings and is left as it is.
void GameObject::SetSiblingIndex(std::size_t index)
{
    auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    // Clamped after the erase, so any index too large means the end; SetAsLastSibling relies on
    // this.
    index = std::min(index, list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// With children A, B, C, D and `first` holding C, A, the places are C at 0 and A at 1. The pass
// puts both into their slots of `front` and B, D into `rest`, giving C, A, B, D.
void GameObject::MoveChildrenToFront(std::span<GameObject* const> first)
{
    // The objects of `first` by address, each with its place at the front: one sort, then each child
    // found by a binary search as the children are dealt out in one pass.
    std::vector<std::pair<const GameObject*, std::size_t>> places(first.size());
    for (std::size_t i = 0; i < first.size(); ++i) places[i] = {first[i], i};
    const auto byAddress = [](const auto& a, const auto& b) { return std::less<const GameObject*>()(a.first, b.first); };
    std::sort(places.begin(), places.end(), byAddress);
    std::vector<std::unique_ptr<GameObject>> front(first.size());  // a hole where `first` names no child
    std::vector<std::unique_ptr<GameObject>> rest;
    rest.reserve(_children.size());
    for (std::unique_ptr<GameObject>& child : _children) {
        // The comparison looks at the address alone, so the 0 in the key plays no part.
        const std::pair<const GameObject*, std::size_t> key{child.get(), 0};
        const auto at = std::lower_bound(places.begin(), places.end(), key, byAddress);
        if (at != places.end() && at->first == child.get())
            front[at->second] = std::move(child);
        else
            rest.push_back(std::move(child));
    }
    _children.clear();
    for (std::unique_ptr<GameObject>& child : front)
        if (child) _children.push_back(std::move(child));
    for (std::unique_ptr<GameObject>& child : rest) _children.push_back(std::move(child));
}

void GameObject::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

// Hands ownership to the caller, or returns null if `child` isn't a direct child. Only the parent
// link is cleared: the scene pointer and active flags stay until the caller settles them, as
// SetParent does.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child)
{
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& p) { return p.get() == &child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    return owned;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == _parent) return;
    // Moving a node below itself would close a loop that owns itself and is cut off from the
    // scene.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", GetName(), parent->GetName());
        return;
    }
    // Reparenting needs a list to take the owning pointer from; here some outside holder has it.
    if (!_parent && !_scene) {
        log::Error("SetParent: '{}' is owned outside any tree; use Scene::Adopt", GetName());
        return;
    }
    if (parent && parent->_scene != _scene) {
        log::Error("SetParent: '{}' and '{}' belong to different scenes", GetName(), parent->GetName());
        return;
    }
    // Read while the old parent is still linked, since world values depend on the chain of
    // ancestors.
    const Vector3 worldPos = _transform.GetPosition();
    const Quaternion worldRot = _transform.GetRotation();
    const Vector3 worldScale = _transform.GetLossyScale();

    // Holds the object alive between the two lists; without it, erasing the old entry would
    // destroy this object in the middle of its own method.
    std::unique_ptr<GameObject> self;
    if (_parent) {
        self = _parent->DetachChild(*this);
    } else {
        auto& roots = _scene->_roots;
        auto it = std::find_if(roots.begin(), roots.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        roots.erase(it);
    }
    _parent = parent;
    if (parent)
        parent->_children.push_back(std::move(self));
    else
        _scene->_roots.push_back(std::move(self));

    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
        const Vector3 parentScale = parent ? parent->_transform.GetLossyScale() : Vector3(1);
        _transform.SetLocalScale(worldScale / glm::max(parentScale, Vector3(1e-6f)));
    } else {
        _transform.MarkDirty();
    }
    // Done last, so components notified of a change find the new parent and transform in place.
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : _scene != nullptr);
}

// Empty names are skipped, so "/a//b" finds the same object as "a/b". Each step takes the first
// child of that name and doesn't go back to try a namesake if a later step fails.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* node = this;
    while (!path.empty() && node) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : node->_children)
            if (child->GetName() == name) {
                next = child.get();
                break;
            }
        node = next;
    }
    // Still standing on this object means the path held no names, such as "" or "/", which counts
    // as not found.
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

GameObject* GameObject::FindDescendant(std::string_view name) const
{
    for (auto& child : _children) {
        if (child->GetName() == name) return child.get();
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string GameObject::GetPath() const
{
    std::string path = GetName();
    for (const GameObject* o = _parent; o; o = o->_parent) path = o->GetName() + "/" + path;
    return path;
}

// Works in two passes, because a component may refer to an object copied later: CloneNode records
// every original with its copy, and only then does RemapTree redirect the references.
std::unique_ptr<GameObject> GameObject::CloneTree() const
{
    RefRemap remap;
    std::unique_ptr<GameObject> copy = CloneNode(remap);
    copy->RemapTree(remap);
    return copy;
}

std::unique_ptr<GameObject> GameObject::CloneNode(RefRemap& remap) const
{
    // The copy keeps its default null scene and inactive effective flag; only its own flag is
    // taken over below.
    auto copy = std::make_unique<GameObject>(GetName());
    remap.Add(this, copy.get());
    copy->_tag = _tag;
    copy->_layer = _layer;
    copy->_activeSelf = _activeSelf;
    copy->_transform.CopyLocalFrom(_transform);
    copy->_components.reserve(_components.size());
    for (auto& c : _components) {
        // Anything already marked for destruction is left out, so it gets no entry in the remap
        // either.
        if (c->_pendingDestroy) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->_gameObject = copy.get();
        remap.Add(c.get(), cc.get());
        copy->_components.push_back(std::move(cc));
    }
    copy->_children.reserve(_children.size());
    for (auto& child : _children) {
        if (child->_pendingDestroy) continue;
        std::unique_ptr<GameObject> cc = child->CloneNode(remap);
        cc->_parent = copy.get();
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

void GameObject::RemapTree(const RefRemap& remap)
{
    for (auto& c : _components) c->RemapRefs(remap);
    for (auto& child : _children) child->RemapTree(remap);
}

}  // namespace engine
