/*
 * Turns a JSON list of coloured primitives into a tree of game objects with as few meshes as the
 * animation allows. Read checks the list and guarantees that a parent stands before its children,
 * an order the single-pass loops of Build and BuildAttached depend on. Build gives objects only to
 * parts that must move or be toggled, and merges every other part into the mesh of its nearest
 * ancestor with an object, or of the root. BuildAttached then hangs a second plan, whose parts may
 * name parents in the first, on a built model as one mesh.
 */
#include "game/data/BodyPlan.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"
#include "game/data/ContentFields.h"

namespace {

// Tessellation of the round primitives: low-poly, yet round enough for eyes and bellies on the
// models; coarser on the props.
struct Tessellation {
    // Sides around the axis, used by all four round shapes; the two ring counts below serve one
    // shape each.
    int segments;
    int sphereRings;
    int capsuleRings;
};
constexpr Tessellation ModelCuts{12, 8, 3};
constexpr Tessellation PropCuts{8, 5, 2};

// Frame of the part's node in its parent's frame. It leaves out the scale on purpose: children
// inherit position and rotation, but are not stretched by their parent's size.
engine::Matrix4 NodeLocal(const BodyPlan::Part& part)
{
    return glm::translate(engine::Matrix4(1.0f), part.position) *
           glm::mat4_cast(engine::math::FromEuler(part.rotation));
}

// From the unit shape to the node's frame. The scale acts first and the offset is not scaled: with
// scale 2 and offset 1 on x, a vertex at 0.5 lands at 2.
engine::Matrix4 PrimitiveLocal(const BodyPlan::Part& part)
{
    return glm::scale(glm::translate(engine::Matrix4(1.0f), part.offset), part.scale);
}

// `local` must hold rotation and translation only, as NodeLocal gives it; a scale in the matrix
// would spoil the quaternion. Column 3 is the translation.
void SetLocalFromMatrix(engine::GameObject& object, const engine::Matrix4& local)
{
    engine::Transform& t = object.GetTransform();
    t.SetLocalPosition(engine::Vector3(local[3]));
    t.SetLocalRotation(glm::normalize(glm::quat_cast(glm::mat3(local))));
}

// A primitive of a model's mesh, in the mesh's frame.
struct Primitive {
    BodyPlan::Shape shape;
    engine::Matrix4 transform;
    engine::Color color;
};

// The list is moved into the callback, so the mesh can be filled long after the plan it came from
// is gone.
std::shared_ptr<engine::Mesh> DeferredMesh(std::vector<Primitive> primitives)
{
    return engine::Mesh::CreateDeferred([primitives = std::move(primitives)](engine::Mesh& mesh) {
        engine::MeshBuilder builder;
        for (const Primitive& p : primitives) BodyPlan::AddPrimitive(builder, p.shape, p.transform, p.color);
        builder.DropEnclosedTriangles().BuildInto(mesh);
    });
}

void AddRenderer(engine::GameObject& object, const engine::MeshBuilder& builder,
                 const std::shared_ptr<engine::Material>& material)
{
    // An object without triangles gets no renderer at all.
    if (builder.GetTriangleCount() == 0) return;
    object.AddComponent<engine::MeshRenderer>(builder.Build(), material);
}

}  // namespace

// Errors are recorded on the reader and reading goes on, so one pass reports them all; the caller
// must check the reader before using the plan. With `slots`, "color" names an entry of that table,
// otherwise it is a colour itself. `parents` is the model's plan when the parts are to be attached
// to a model.
BodyPlan BodyPlan::Read(engine::JsonReader& content, std::string_view key, const ColorSlots* slots,
                        const BodyPlan* parents)
{
    BodyPlan plan;
    std::vector<engine::JsonReader> items = content.GetArray(key);
    plan.parts.reserve(items.size());
    for (engine::JsonReader& item : items) {
        Part part;
        part.name = item.GetString("name");
        const std::string parent = ContentFields::NullableString(item, "parent");
        // Null and a missing key both read as an empty name, so the missing key has to be reported
        // separately.
        if (!item.Has("parent")) item.Fail("parent", "missing (null for a child of the model root)");
        part.shape = item.GetEnum<Shape>("shape", {{"box", Shape::Box},
                                                   {"sphere", Shape::Sphere},
                                                   {"capsule", Shape::Capsule},
                                                   {"cylinder", Shape::Cylinder},
                                                   {"cone", Shape::Cone}});
        part.position = item.GetVector3("position");
        part.rotation = item.GetVector3("rotation");
        part.scale = item.GetVector3("scale");
        part.offset = item.GetVector3("offset", {0, 0, 0});
        part.ultimate = item.GetBool("ultimate", false);
        if (slots) {
            const std::string slot = item.GetString("color");
            if (auto it = slots->find(slot); it != slots->end())
                part.color = it->second;
            else
                item.Fail("color", "names no colour slot of 'colors': '" + slot + "'");
        } else {
            part.color = item.GetColor("color");
        }
        // Names must be unique because Find returns the first match and Build keys its objects by
        // name. The part is not in the plan yet, so it cannot match itself, nor become its own
        // parent below.
        if (plan.Find(part.name) >= 0) item.Fail("name", "'" + part.name + "' is used by an earlier part");
        if (!parent.empty()) {
            part.parent = plan.Find(parent);
            if (part.parent < 0) {
                // An earlier part of this plan wins over a part of `parents` with the same name.
                if (parents && parents->Find(parent) >= 0)
                    part.externalParent = parent;
                else
                    item.Fail("parent", "'" + parent + "' is not an earlier part");
            }
        }
        // The parent's path is already complete, since it was read earlier: "hand" under
        // "body/arm" becomes "body/arm/hand". An attached part continues the path of its parent in
        // the other plan.
        if (part.parent >= 0)
            part.path = plan.parts[static_cast<std::size_t>(part.parent)].path + "/" + part.name;
        else if (!part.externalParent.empty())
            part.path =
                parents->parts[static_cast<std::size_t>(parents->Find(part.externalParent))].path + "/" + part.name;
        else
            part.path = part.name;
        plan.parts.push_back(std::move(part));
    }
    return plan;
}

// Index of the first part with this name, or -1, which callers also use as "no parent".
int BodyPlan::Find(std::string_view name) const
{
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

bool BodyPlan::HasPath(std::string_view path) const
{
    return std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.path == path; });
}

// Frame of the node in the model root's frame. The chain is collected from the part upwards and
// multiplied from the root downwards: for a hand on an arm on a body it is body * arm * hand.
// Index -1 gives the identity.
engine::Matrix4 BodyPlan::NodeMatrix(int index) const
{
    engine::Matrix4 m(1.0f);
    std::vector<int> chain;
    for (int i = index; i >= 0; i = parts[static_cast<std::size_t>(i)].parent) chain.push_back(i);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m *= NodeLocal(parts[static_cast<std::size_t>(*it)]);
    return m;
}

// Greatest height above the root's origin, never below 0, measured at the corners of each part's
// unit cube. An unrotated root part at y 1 with scale 0.6 and no offset reaches 1 + 0.5 * 0.6 =
// 1.3.
float BodyPlan::TopHeight() const
{
    float top = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const engine::Matrix4 m = NodeMatrix(static_cast<int>(i)) * PrimitiveLocal(parts[i]);
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of `corner` choose the signs of x, y and z: 5 (binary 101) is +x,
            // -y, +z.
            const engine::Vector4 p(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f, 1);
            top = std::max(top, (m * p).y);
        }
    }
    return top;
}

void BodyPlan::AddPrimitive(engine::MeshBuilder& builder, Shape shape, const engine::Matrix4& transform,
                            const engine::Color& color, Detail detail)
{
    const Tessellation& cuts = detail == Detail::Model ? ModelCuts : PropCuts;
    // There is no default case: a new shape needs a case here as well as a name in Read.
    switch (shape) {
    case Shape::Box:
        builder.AddBox(transform, color);
        break;
    case Shape::Sphere:
        builder.AddSphere(transform, color, cuts.segments, cuts.sphereRings);
        break;
    case Shape::Capsule:
        builder.AddCapsule(transform, color, 0.5f, 2.0f, cuts.segments, cuts.capsuleRings);
        break;
    case Shape::Cylinder:
        builder.AddCylinder(transform, color, cuts.segments);
        break;
    case Shape::Cone:
        builder.AddCone(transform, color, cuts.segments);
        break;
    }
}

// `moving` holds the paths of the parts that need their own object. Only parts with an object
// appear in Model::objects, so a part that is looked up or animated later must be listed, be an
// ancestor of a listed one, or lie on an ultimate boundary. `cache` may be null; otherwise
// `cacheKey` must differ between plans that differ in shape, placement or colour, as the rest of
// the key holds only paths.
BodyPlan::Model BodyPlan::Build(engine::GameObject& root, const std::set<std::string, std::less<>>& moving,
                                const std::shared_ptr<engine::Material>& material, MeshCache* cache,
                                std::string_view cacheKey) const
{
    const std::size_t count = parts.size();
    // Which parts are objects: the moving ones, the first part of each ultimate decoration, and
    // every ancestor of those (so that paths of names are paths of objects).
    std::vector<bool> own(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const Part& part = parts[i];
        const bool parentUltimate = part.parent >= 0 && parts[static_cast<std::size_t>(part.parent)].ultimate;
        // A change of `ultimate` in either direction splits the mesh, so decoration and ordinary
        // parts never share one.
        if (moving.count(part.path) || part.ultimate != parentUltimate) own[i] = true;
    }
    // Going backwards, one pass reaches the root: if only part 2 of the chain 0-1-2 is marked, it
    // marks 1, and then 1 marks 0.
    for (std::size_t i = count; i-- > 0;)
        if (own[i] && parts[i].parent >= 0) own[static_cast<std::size_t>(parts[i].parent)] = true;

    // The objects, and where each primitive goes: slot i for the group of part i, slot `count`
    // for the model root's own mesh.
    Model model;
    std::vector<int> owner(count, -1);
    std::vector<engine::Matrix4> frame(count);  // node frames in the model root's frame
    std::vector<engine::GameObject*> objects(count + 1, nullptr);
    objects[count] = &root;
    for (std::size_t i = 0; i < count; ++i) {
        const Part& part = parts[i];
        const engine::Matrix4 local = NodeLocal(part);
        frame[i] = part.parent >= 0 ? frame[static_cast<std::size_t>(part.parent)] * local : local;
        if (own[i]) {
            // The parent's object exists already: the pass above marked it, and it comes earlier
            // in the list.
            engine::GameObject* parentObject =
                part.parent >= 0 ? objects[static_cast<std::size_t>(part.parent)] : &root;
            objects[i] = parentObject->CreateChild(part.name);
            SetLocalFromMatrix(*objects[i], local);
            owner[i] = static_cast<int>(i);
            model.objects[part.name] = objects[i];
            const bool parentUltimate = part.parent >= 0 && parts[static_cast<std::size_t>(part.parent)].ultimate;
            if (part.ultimate && !parentUltimate) model.ultimateEquip.push_back(objects[i]);
        } else {
            // Parents come first, so the parent's owner is final and already names the nearest
            // ancestor with an object, or -1 for the root.
            owner[i] = part.parent >= 0 ? owner[static_cast<std::size_t>(part.parent)] : -1;
        }
    }
    const auto slotOf = [&](std::size_t i) { return owner[i] >= 0 ? static_cast<std::size_t>(owner[i]) : count; };

    // The meshes: from the cache where the same groups were built before, else merged anew.
    std::string groupsKey;
    if (cache) {
        groupsKey = std::string(cacheKey);
        // Another moving set groups the parts differently, so it belongs in the key; the set is
        // sorted, which keeps the key stable.
        for (const std::string& path : moving) groupsKey += "|" + path;
    }
    std::vector<std::shared_ptr<engine::Mesh>> meshes(count + 1);
    std::vector<bool> cached(count + 1, false);
    const auto keyOf = [&](std::size_t slot) { return groupsKey + "#" + (slot < count ? parts[slot].path : ""); };
    if (cache) {
        for (std::size_t slot = 0; slot <= count; ++slot) {
            if (!objects[slot]) continue;
            if (auto it = cache->find(keyOf(slot)); it != cache->end()) {
                meshes[slot] = it->second;
                cached[slot] = true;
            }
        }
    }
    // Each group's primitives, made into triangles when the mesh is first drawn (or read): most
    // species' models are never drawn in a run, and none is headless.
    std::vector<std::vector<Primitive>> primitives(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t slot = slotOf(i);
        if (cached[slot]) continue;
        // Re-expresses the part in its owner's frame, as the mesh hangs on that object. With the
        // owner at y 1 and the part at y 1.5, both from the root, the result is y 0.5.
        const engine::Matrix4 inOwner = slot < count ? glm::inverse(frame[slot]) * frame[i] : frame[i];
        primitives[slot].push_back({parts[i].shape, inOwner * PrimitiveLocal(parts[i]), parts[i].color});
    }
    for (std::size_t slot = 0; slot <= count; ++slot) {
        if (!objects[slot]) continue;  // merged into an ancestor
        if (!cached[slot] && !primitives[slot].empty()) {
            meshes[slot] = DeferredMesh(std::move(primitives[slot]));
            if (cache) (*cache)[keyOf(slot)] = meshes[slot];
        }
        // The root has no mesh when every part went to an object of its own or of an ancestor.
        if (!meshes[slot]) continue;
        objects[slot]->AddComponent<engine::MeshRenderer>(meshes[slot], material);
    }
    return model;
}

// `parents` must be the plan `model` was built from. Returns null, creating nothing, when this
// plan is empty or when neither the first part's external parent nor an ancestor of it has an
// object. The whole attachment follows that one object, even if later parts name other parents.
// The triangles are made at once, without a cache.
engine::GameObject* BodyPlan::BuildAttached(const BodyPlan& parents, const Model& model, const std::string& name,
                                            const std::shared_ptr<engine::Material>& material) const
{
    if (parts.empty()) return nullptr;
    // The object of the first part's model parent: its own object, or that of its nearest ancestor
    // that has one.
    int anchor = parents.Find(parts.front().externalParent);
    while (anchor >= 0 && !model.objects.count(parents.parts[static_cast<std::size_t>(anchor)].name))
        anchor = parents.parts[static_cast<std::size_t>(anchor)].parent;
    if (anchor < 0) return nullptr;
    engine::GameObject* holder = model.objects.find(parents.parts[static_cast<std::size_t>(anchor)].name)->second;
    const engine::Matrix4 toHolder = glm::inverse(parents.NodeMatrix(anchor));

    engine::GameObject* object = holder->CreateChild(name);
    engine::MeshBuilder builder;
    std::vector<engine::Matrix4> frame(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        // Base frame in the model root's frame, whichever plan the parent is from; a part without
        // a parent starts at the root.
        const engine::Matrix4 base = part.parent >= 0 ? frame[static_cast<std::size_t>(part.parent)]
                                     : part.externalParent.empty()
                                         ? engine::Matrix4(1.0f)
                                         : parents.NodeMatrix(parents.Find(part.externalParent));
        frame[i] = base * NodeLocal(part);
        // The new child sits at its holder's origin, so the vertices are brought from the root's
        // frame into the holder's: a part at y 1.3 on a holder at y 1 is built at y 0.3.
        AddPrimitive(builder, part.shape, toHolder * frame[i] * PrimitiveLocal(part), part.color);
    }
    builder.DropEnclosedTriangles();
    AddRenderer(*object, builder, material);
    return object;
}
