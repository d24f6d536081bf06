/*
 * Assembles the egg prop from its JSON in two stages. All fields are read and checked first, and
 * an error there returns null before any object exists. Then come the shell mesh, the hidden
 * shards, the animator and the Egg component that points at them. The shards take their placement
 * and colour from the first part of the body plan, so that part has to be the shell. Species ids
 * are resolved last, and a bad one is logged without failing the build.
 */
#include "game/data/EggTemplateBuilder.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/data/BodyPlan.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentFields.h"
#include "game/data/ModelAnimations.h"
#include "game/monsters/Egg.h"
#include "game/monsters/Monster.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float ShardMass = 2.0f;      // kg: the blast throws a shard at a few metres a second
constexpr float ShardRadius = 0.09f;   // of its collider, metres
// Degrees turned from one shard to the next; at this angle successive points on the spiral do not
// line up in columns.
constexpr float GoldenAngle = 137.50776f;

// The shell's half sizes and centre, from its first part (the body plan's root sphere).
struct Shell {
    // Build replaces both defaults with the first part's values.
    Vector3 centre{0, 0.4f, 0};
    Vector3 halfSize{0.3f, 0.4f, 0.3f};
};

// `count` shards spread evenly over the ellipsoid (a golden-angle spiral), each a flattened
// sphere lying on the surface.
void BuildShards(GameObject& fractures, const Shell& shell, int count, const engine::Color& color,
                 ContentContext& context)
{
    for (int i = 0; i < count; ++i) {
        // Equal steps in height cut a sphere into bands of equal area, which keeps the spacing
        // even. Four shards get y = 0.75, 0.25, -0.25 and -0.75; the half step keeps them off the
        // poles.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // Radius of the unit sphere's circle at this height, about 0.66 for y = 0.75. The max
        // keeps a rounding error from putting a negative number under the root.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float turn = glm::radians(GoldenAngle * static_cast<float>(i));
        const Vector3 normal(ring * std::cos(turn), y, ring * std::sin(turn));
        GameObject* shard = fractures.CreateChild("Fragment" + std::to_string(i));
        // The product is per component: it stretches the unit sphere point onto the ellipsoid
        // before the centre is added.
        shard->GetTransform().SetLocalPosition(shell.centre + normal * shell.halfSize);
        shard->GetTransform().SetLocalRotation(engine::math::LookRotation(normal));
        engine::MeshBuilder builder;
        // Thinnest along Z, the axis LookRotation points along the normal, so the flat side lies
        // against the shell.
        builder.AddSphere(glm::scale(engine::Matrix4(1.0f), Vector3(0.26f, 0.24f, 0.07f)), color);
        shard->AddComponent<engine::MeshRenderer>(builder.Build(), context.material);
        shard->AddComponent<engine::SphereCollider>(ShardRadius);
        shard->AddComponent<engine::Rigidbody>()->SetMass(ShardMass);
        // Each shard has its own inactive flag, besides the one Build sets on the parent.
        shard->SetActive(false);
    }
}

}  // namespace

std::unique_ptr<GameObject> EggTemplateBuilder::Build(engine::JsonReader& content, std::string_view path,
                                                      ContentContext& context)
{
    // The slots are read before the parts because the body plan is given them while it reads.
    const BodyPlan::ColorSlots slots = ContentFields::ColorSlots(content, "colors");
    const BodyPlan plan = BodyPlan::Read(content, "parts", &slots);
    if (plan.parts.empty()) content.Fail("parts", "expected at least one part");
    engine::JsonReader egg = content.GetObject("egg");
    const int fragments = egg.GetInt("fragments");
    // Every shard costs a mesh, a collider and a rigid body, so the count is capped.
    if (fragments < 1 || fragments > 64) egg.Fail("fragments", "expected 1 to 64");
    const float openSeconds = egg.GetFloat("openSeconds");
    if (!(openSeconds > 0)) egg.Fail("openSeconds", "expected a positive number");
    const std::vector<int> pool = ContentFields::IntArray(egg, "monsterPool");
    // Past this point the plan has at least one part, which the front() call below relies on.
    if (content.HasErrors()) return nullptr;

    auto root = std::make_unique<GameObject>("Egg");
    GameObject* mesh = root->CreateChild("Mesh");
    plan.Build(*mesh, {}, context.material, &context.meshes, content.GetFile());
    Shell shell;
    const BodyPlan::Part& first = plan.parts.front();
    shell.centre = first.position;
    // The part's scale is a full size: 0.6 across gives a half size of 0.3.
    shell.halfSize = first.scale * 0.5f;
    GameObject* fractures = root->CreateChild("Fractures");
    BuildShards(*fractures, shell, fragments, first.color, context);
    fractures->SetActive(false);

    // "Mesh" has to stay the same as the name of the child created above.
    root->AddComponent<engine::Animator>(ModelAnimations::Egg("Mesh", openSeconds));
    auto* component = root->AddComponent<Egg>();
    component->mesh = mesh;
    component->fractures = fractures;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // A negative id skips the load and ends in the same log message as a species that fails to
        // load. The pool keeps the file's order and duplicates, and may end up empty.
        const Monster* species =
            pool[i] >= 0 ? context.resources.Load<Monster>("Monsters/Monster" + std::to_string(pool[i])) : nullptr;
        if (species)
            component->pfMonstersPool.emplace_back(species);
        else
            engine::log::Error("resources: {}.json: field 'egg.monsterPool[{}]': no species {}; left out", path, i,
                               pool[i]);
    }
    return root;
}
