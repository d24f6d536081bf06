/*
 * Owns a tree of game objects and drives the life of their components. Trees enter through Adopt,
 * which links them and updates their active state; components that may run are woken, and Activate
 * puts them on the phase lists and, if not yet started, on the start queue. Destroy only marks and
 * queues, and FlushDestroyed carries it out at the end of the frame. TearDown runs the closing
 * hooks before memory is released. Hooks may change the tree while a loop runs, so the loops
 * calling them walk collected Refs or a fixed index range and test each entry again.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

Scene::Scene(Context& context) : _context(context), _time(context.Get<Time>())
{
    if (!_time) _time = &context.Emplace<Time>();
}

Scene::~Scene()
{
    // Quit has to run while the lists still exist, because tearing components down writes to them.
    // After an earlier Quit the roots are normally empty and nothing is sent twice.
    if (!_roots.empty()) Quit();
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent)
{
    if (parent) return parent->CreateChild(std::move(name));
    return Adopt(std::make_unique<GameObject>(std::move(name)));
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent)
{
    GameObject* raw = tree.get();
    // The scene link comes first, since MarkDirty takes its version stamp from the scene. The
    // active state comes last: it can run Awake and OnEnable, which then find the tree linked.
    raw->SetScene(this);
    raw->_parent = parent;
    if (parent)
        parent->_children.push_back(std::move(tree));
    else
        _roots.push_back(std::move(tree));
    raw->_transform.MarkDirty();
    raw->UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    return raw;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent)
{
    std::unique_ptr<GameObject> copy = original.CloneTree();
    // Renamed before Adopt, so that Awake sees the final name.
    copy->SetName(original.GetName() + "(Clone)");
    return Adopt(std::move(copy), parent);
}

GameObject* Scene::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               GameObject* parent)
{
    std::unique_ptr<GameObject> copy = original.CloneTree();
    copy->SetName(original.GetName() + "(Clone)");
    // Placed before it is adopted, so that Awake already sees its final placement.
    Transform& t = copy->_transform;
    if (parent) {
        // The parent is set just for the conversion of world values into local ones. It is cleared
        // again because the parent does not list the copy as a child yet; Adopt makes both links
        // together.
        copy->_parent = parent;
        t.SetPosition(position);
        t.SetRotation(rotation);
        copy->_parent = nullptr;
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    }
    return Adopt(std::move(copy), parent);
}

void Scene::Destroy(GameObject* object, float delaySeconds)
{
    if (!object || object->_pendingDestroy || object->_scene != this) return;
    // An immediate request is flagged now, which blocks repeats. A delayed one is flagged when its
    // time is up, so the same object can be queued twice; FlushDestroyed copes with that.
    if (delaySeconds <= 0) object->_pendingDestroy = true;
    _destroyObjects.push_back({Ref<GameObject>(object), delaySeconds});
}

void Scene::Destroy(Component* component)
{
    if (!component || component->_pendingDestroy) return;
    // The flag also keeps the component from being activated while it waits.
    component->_pendingDestroy = true;
    _destroyComponents.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object)
{
    if (!object || object->_scene != this) return;
    TearDown(*object);
    FreeObject(*object);
}

void Scene::DestroyImmediate(Component* component)
{
    if (!component) return;
    GameObject* owner = component->GetGameObject();
    TearDown(*component);
    auto& list = owner->_components;
    // Erasing the entry frees the component, so it has to follow the hooks.
    std::erase_if(list, [component](auto& c) { return c.get() == component; });
}

GameObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->GetName() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a failed lookup moves on to the next one. For
        // "Level/Door/Lock" the root is "Level" and "Door/Lock" is searched below it.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name) const
{
    for (auto& root : _roots) {
        if (root->GetName() == name) return root.get();
        if (GameObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- activation

void Scene::OnComponentAdded(Component& c)
{
    GameObject& owner = *c._gameObject;
    // Under an inactive object nothing runs yet; OnHierarchyActivated wakes the component later.
    if (!owner._activeInHierarchy) return;
    // Awake may destroy the component or get it activated. Liveness is therefore tested before its
    // fields are read, and _isActive prevents a second activation.
    Ref<Component> alive(&c);
    c._awoken = true;
    c.Awake();
    if (alive && c._enabled && !c._isActive && owner._activeInHierarchy && !c._pendingDestroy) Activate(c);
}

void Scene::OnComponentEnabledChanged(Component& c)
{
    const bool shouldRun = c._enabled && c._gameObject->_activeInHierarchy && !c._pendingDestroy;
    if (shouldRun && !c._isActive) {
        // Awake has to come before OnEnable, and the flag set ahead of the call keeps it from
        // running twice.
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        if (c._enabled && !c._isActive) Activate(c);
    } else if (!shouldRun && c._isActive) {
        Deactivate(c);
    }
}

void Scene::OnHierarchyActivated(GameObject& root)
{
    // Collect first: Awake may change the tree. Stable by execution order, then tree order.
    std::vector<Ref<Component>> found;
    struct Local {
        static void Collect(GameObject& o, std::vector<Ref<Component>>& out)
        {
            if (!o._activeInHierarchy) return;
            for (auto& c : o._components)
                if (!c->_isActive || !c->_awoken) out.emplace_back(c.get());
            for (auto& child : o._children) Collect(*child, out);
        }
    };
    Local::Collect(root, found);
    std::stable_sort(found.begin(), found.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->GetExecutionOrder() < b->GetExecutionOrder();
    });
    // Each component gets Awake and then OnEnable before the next has its turn; a disabled one
    // gets Awake only. Earlier hooks may have destroyed or switched off a later entry, so its
    // state is read afresh.
    for (auto& ref : found) {
        Component* c = ref.Get();
        if (!c || !c->_gameObject->_activeInHierarchy || c->_pendingDestroy) continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        if (ref && c->_enabled && !c->_isActive && c->_gameObject->_activeInHierarchy) Activate(*c);
    }
}

void Scene::OnHierarchyDeactivated(GameObject& root)
{
    // Collected first because OnDisable may change the tree. A hook may also switch an object back
    // on, so the flags are tested again before each call.
    std::vector<Ref<Component>> found;
    struct Local {
        static void Collect(GameObject& o, std::vector<Ref<Component>>& out)
        {
            for (auto& c : o._components)
                if (c->_isActive) out.emplace_back(c.get());
            for (auto& child : o._children) Collect(*child, out);
        }
    };
    Local::Collect(root, found);
    for (auto& ref : found)
        if (Component* c = ref.Get(); c && c->_isActive && !c->_gameObject->_activeInHierarchy) Deactivate(*c);
}

void Scene::Activate(Component& c)
{
    // All bookkeeping is done before OnEnable, so a hook that disables the component again reaches
    // Deactivate with matching counts and indices.
    c._isActive = true;
    ++_activeCount;
    for (int p = 0; p < 3; ++p) {
        if (c._idlePhases & Component::PhaseBit(p)) continue;
        std::vector<Component*>& list = _phases[p].components;
        c._phaseIndex[p] = static_cast<int>(list.size());
        list.push_back(&c);
    }
    if (c.GetExecutionOrder() != 0) _activeNeedsSort = true;
    // If the component is deactivated before its start, RunPendingStarts drops the entry, and the
    // next activation queues it again.
    if (!c._started) _pendingStart.emplace_back(&c);
    c.OnEnable();
}

void Scene::Deactivate(Component& c)
{
    c._isActive = false;
    --_activeCount;
    for (int p = 0; p < 3; ++p) LeavePhase(c, p);
    c.OnDisable();
}

void Scene::LeavePhase(Component& c, int phase)
{
    int& index = c._phaseIndex[phase];
    if (index < 0) return;
    // Leaving a hole keeps the other indices valid, also for a RunPhase loop walking this list.
    // Removing B from [A, B, C] leaves [A, null, C], with C still at 2.
    _phases[phase].components[static_cast<std::size_t>(index)] = nullptr;
    ++_phases[phase].holes;
    index = -1;
}

// ---------------------------------------------------------------- frame

void Scene::RunPendingStarts()
{
    if (_pendingStart.empty()) return;
    std::vector<Ref<Component>> starting;
    // Swapped out so that components activated by a Start hook queue into the emptied list and
    // wait for the next call.
    starting.swap(_pendingStart);
    for (auto& ref : starting) {
        Component* c = ref.Get();
        if (!c || c->_started || !c->_isActive) continue;
        c->_started = true;
        c->Start();
    }
}

void Scene::CompactActive()
{
    // Holes go first because the sort reads through each pointer. Then the indices are rewritten:
    // [A, null, C] becomes [A, C] and C moves from 2 to 1. Since places shift, this must not run
    // while RunPhase walks a list.
    for (int p = 0; p < 3; ++p) {
        PhaseList& phase = _phases[p];
        if (phase.holes > 0) {
            std::erase(phase.components, nullptr);
            phase.holes = 0;
        }
        if (_activeNeedsSort) {
            std::stable_sort(phase.components.begin(), phase.components.end(), [](const Component* a, const Component* b) {
                return a->GetExecutionOrder() < b->GetExecutionOrder();
            });
        }
        for (std::size_t i = 0; i < phase.components.size(); ++i) phase.components[i]->_phaseIndex[p] = static_cast<int>(i);
    }
    _activeNeedsSort = false;
}

bool Scene::HasPhaseHoles() const
{
    return std::any_of(std::begin(_phases), std::end(_phases), [](const PhaseList& p) { return p.holes > 0; });
}

void Scene::RunPhase(Phase phase)
{
    const int p = static_cast<int>(phase);
    std::vector<Component*>& list = _phases[p].components;
    // A few holes are cheaper to skip than to remove: for a list of 100 the limit is 100 / 4 + 16
    // = 41, so it is compacted from 42 holes on.
    if (_activeNeedsSort || _phases[p].holes > list.size() / 4 + 16) CompactActive();
    // Components activated during the phase are appended and wait for the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Besides holes, this skips components that were activated after the pending starts ran;
        // they get no update before their Start.
        if (!c || !c->_started) continue;
        // The hook may free c, but Deactivate then leaves a hole at i. The comparison after the
        // switch must therefore stay ahead of the read of _idlePhases.
        switch (phase) {
        case Phase::Fixed: c->FixedUpdate(); break;
        case Phase::Update: c->Update(); break;
        case Phase::Late: c->LateUpdate(); break;
        }
        // Still in its place (not deactivated or destroyed by the hook) and found to have nothing to do.
        if (list[i] == c && (c->_idlePhases & Component::PhaseBit(p))) LeavePhase(*c, p);
    }
}

void Scene::FixedUpdate()
{
    RunPhase(Phase::Fixed);
}

void Scene::Update()
{
    RunPhase(Phase::Update);
}

void Scene::LateUpdate()
{
    RunPhase(Phase::Late);
}

void Scene::FlushDestroyed()
{
    // Delayed destroys count game time; they come due here.
    const float dt = _time->GetDeltaTime();
    for (auto& pending : _destroyObjects) {
        // Requests without a delay are flagged already. With a delay of 0.5 and frames of 0.2,
        // remaining goes 0.3, 0.1, -0.1, so the object goes in the third flush.
        if (pending.remaining > 0) {
            pending.remaining -= dt;
            if (pending.remaining <= 0 && pending.object) pending.object->_pendingDestroy = true;
        }
    }
    // Destruction may queue further destruction (OnDestroy destroying what it spawned): loop.
    while (!_destroyComponents.empty() || std::any_of(_destroyObjects.begin(), _destroyObjects.end(), [](auto& p) {
               return !p.object || p.object->_pendingDestroy;
           })) {
        // Both queues are swapped out before their hooks run, so new requests land in the member
        // lists and are seen by the next check of the loop.
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyImmediate(c);

        std::vector<PendingDestroy> later;
        std::vector<Ref<GameObject>> now;
        for (auto& pending : _destroyObjects) {
            if (!pending.object) continue;
            if (pending.object->_pendingDestroy)
                now.push_back(pending.object);
            else
                later.push_back(pending);
        }
        _destroyObjects.swap(later);
        // An object queued twice, or freed along with its parent, reads as null by its turn.
        for (auto& ref : now)
            if (GameObject* o = ref.Get()) DestroyImmediate(o);
    }
    if (HasPhaseHoles()) CompactActive();
}

void Scene::TearDown(Component& c)
{
    if (c._isActive) Deactivate(c);
    // A component that never woke gets no OnDestroy. Clearing the flag before the call keeps the
    // hook from running twice, and the pending flag stops a later enable from activating the
    // component.
    if (c._awoken) {
        c._awoken = false;
        c._pendingDestroy = true;
        c.OnDestroy();
    }
}

void Scene::TearDown(GameObject& object)
{
    object._pendingDestroy = true;
    // OnDisable everywhere first, then OnDestroy: a component's OnDestroy may look at siblings.
    std::vector<Ref<Component>> all;
    struct Local {
        static void Collect(GameObject& o, std::vector<Ref<Component>>& out)
        {
            // Marking the children too makes Destroy ignore them while the hooks run.
            o._pendingDestroy = true;
            for (auto& c : o._components) out.emplace_back(c.get());
            for (auto& child : o._children) Collect(*child, out);
        }
    };
    Local::Collect(object, all);
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->_isActive) Deactivate(*c);
    for (auto& ref : all)
        if (Component* c = ref.Get()) TearDown(*c);
}

void Scene::FreeObject(GameObject& object)
{
    if (GameObject* parent = object._parent) {
        std::unique_ptr<GameObject> owned = parent->DetachChild(object);
        owned->SetScene(nullptr);
        return;  // freed here, after the scene link is cut
    }
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == &object; });
    if (it == _roots.end()) return;
    // Taken out of the list before it is freed, so no destructor runs while _roots is being
    // changed.
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    owned->SetScene(nullptr);
}

void Scene::Quit()
{
    // Set ahead of the hooks so that they can ask IsQuitting.
    _quitting = true;
    // The quit message reaches the awoken components before the first object is destroyed. Roots
    // then go from last to first, and the loop also takes roots that OnDestroy hooks add.
    std::vector<Ref<Component>> all;
    struct Local {
        static void Collect(GameObject& o, std::vector<Ref<Component>>& out)
        {
            for (auto& c : o._components)
                if (c->_awoken) out.emplace_back(c.get());
            for (auto& child : o._children) Collect(*child, out);
        }
    };
    for (auto& root : _roots) Local::Collect(*root, all);
    for (auto& ref : all)
        if (Component* c = ref.Get()) c->OnApplicationQuit();
    while (!_roots.empty()) DestroyImmediate(_roots.back().get());
    // Hooks may have queued more work during the teardown; with the tree gone it has nothing left
    // to act on.
    _destroyObjects.clear();
    _destroyComponents.clear();
    _pendingStart.clear();
}

}  // namespace engine
