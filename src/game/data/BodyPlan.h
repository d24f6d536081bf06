#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class JsonReader;
class Material;
class Mesh;
class MeshBuilder;
}  // namespace engine

// A procedural model as the content files describe it: a tree of primitive parts, each a node
// (position and rotation in its parent node's frame, no scale) showing one unit primitive scaled by
// its `scale` and shifted by its `offset` in the node's frame.
//
// Building it makes one child object per part that must move on its own (the parts named by the
// animation rig, the anchors' parents, and the roots of the ultimate decorations) and every
// ancestor of such a part, so that the rig's paths ("Body/Head") are object paths from the model
// root. Every other part is merged into the mesh of its nearest such ancestor, or into the model
// root's own mesh: one MeshRenderer per moving group.
class BodyPlan {
public:
    enum class Shape { Box, Sphere, Capsule, Cylinder, Cone };

    struct Part {
        std::string name;
        int parent = -1;             // index of the parent part; -1: a child of the model root (or of externalParent)
        std::string externalParent;  // a part of another plan (extra decorations read with `parents`)
        std::string path;            // names from the model root, "Body/ArmR"
        Shape shape = Shape::Box;
        engine::Vector3 position{0, 0, 0};
        engine::Vector3 rotation{0, 0, 0};  // Euler degrees
        engine::Vector3 scale{1, 1, 1};     // of the primitive only
        engine::Vector3 offset{0, 0, 0};    // of the primitive, in the node's frame
        engine::Color color = engine::Color::White();
        bool ultimate = false;  // an ultimate decoration, shown only while its slot is ultimate
    };

    using ColorSlots = std::map<std::string, engine::Color, std::less<>>;
    // Meshes already built, by model and part group, shared by every model built from the same
    // file with the same moving parts (a species' template, its exhibition model, its display rig).
    using MeshCache = std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>>;

    // What Build made.
    struct Model {
        std::map<std::string, engine::GameObject*, std::less<>> objects;  // by part name, moving parts only
        std::vector<engine::GameObject*> ultimateEquip;                   // roots of the ultimate decorations
    };

    std::vector<Part> parts;

    // Reads the array `key` of parts. With `slots`, a part's `color` names one of them; without,
    // it is a literal colour. `parents` resolves parents outside this array (a model's parts, for
    // extra decorations): their names are accepted and the part hangs under that model part.
    static BodyPlan Read(engine::JsonReader& content, std::string_view key, const ColorSlots* slots,
                         const BodyPlan* parents = nullptr);

    int Find(std::string_view name) const;
    bool HasPath(std::string_view path) const;
    // Height of the highest point of any primitive above the model root (model units), roughly:
    // each primitive counted by the top of its bounding box.
    float TopHeight() const;

    // Builds the model under `root` (which keeps its own transform). `moving` holds the paths of
    // the parts that must be objects of their own; `material` is shared by every renderer. With a
    // cache, the meshes are looked up under `cacheKey` (the content file) and stored there.
    Model Build(engine::GameObject& root, const std::set<std::string, std::less<>>& moving,
                const std::shared_ptr<engine::Material>& material, MeshCache* cache = nullptr,
                std::string_view cacheKey = {}) const;
    // Builds these parts (read with `parents`) onto the model built from `parents`: one new child
    // `name` of the object that the first part's model parent lives in, holding every part merged
    // into one mesh.
    engine::GameObject* BuildAttached(const BodyPlan& parents, const Model& model, const std::string& name,
                                      const std::shared_ptr<engine::Material>& material) const;

    // How finely round primitives are cut: models up close, scenery props coarser (a map holds
    // hundreds of them, and they are seen from afar).
    enum class Detail { Model, Prop };

    static void AddPrimitive(engine::MeshBuilder& builder, Shape shape, const engine::Matrix4& transform,
                             const engine::Color& color, Detail detail = Detail::Model);
    // The part's node frame in the model root's frame.
    engine::Matrix4 NodeMatrix(int index) const;
};
