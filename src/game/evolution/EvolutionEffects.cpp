#include "game/evolution/EvolutionEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

std::shared_ptr<engine::Material> Glow()
{
    return engine::Material::Create(Color::White(), engine::BlendMode::Additive, true);
}

// A looping emitter of soft round motes that waits to be played.
ParticleSystem& AddStream(GameObject& object, float rate, engine::ParticleRange lifetime, engine::ParticleRange speed,
                          engine::ParticleRange size, const Color& color, int maxParticles)
{
    auto* p = object.AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->looping = true;
    p->duration = 1;
    p->rateOverTime = rate;
    p->startLifetime = lifetime;
    p->startSpeed = speed;
    p->startSize = size;
    p->startColor = color;
    p->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    p->maxParticles = maxParticles;
    return *p;
}

}  // namespace

std::unique_ptr<GameObject> EvolutionEffects::BuildGlow()
{
    auto root = std::make_unique<GameObject>("fxEvolution");
    root->GetTransform().SetLocalPosition({0, 0.6f, 0});
    ParticleSystem& motes = AddStream(*root, 70, {0.8f, 1.4f}, {0.2f, 0.8f}, {0.08f, 0.22f}, Color(0.75f, 0.95f, 1, 1), 140);
    motes.shape = engine::ParticleShape::Sphere;
    motes.shapeRadius = 0.9f;
    motes.gravityModifier = -0.06f;
    motes.sizeOverLifetimeEnd = 0.3f;
    return root;
}

std::unique_ptr<GameObject> EvolutionEffects::BuildBackdrop()
{
    auto root = std::make_unique<GameObject>("fxEvolution2");
    root->SetActive(false);  // shown for the evolutions only
    // Upwards from a wide ring on the floor (the cone's disc lies in the local xy plane).
    root->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    ParticleSystem& sparks = AddStream(*root, 40, {2.2f, 3.2f}, {0.5f, 1.3f}, {0.06f, 0.16f}, Color(0.78f, 0.5f, 1, 1), 150);
    sparks.playOnAwake = true;
    sparks.shape = engine::ParticleShape::Cone;
    sparks.shapeRadius = 2.6f;
    sparks.shapeAngle = 8;
    sparks.sizeOverLifetimeEnd = 0.4f;
    sparks.colorOverLifetimeEnd = Color(1, 0.85f, 0.4f, 0);

    // The glowing ring itself, flat on the floor.
    GameObject* ring = root->CreateChild("Ring");
    engine::MeshBuilder mesh;
    const int segments = 40;
    for (int i = 0; i < segments; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / segments;
        mesh.AddBox(engine::MeshBuilder::Trs({0, 0, 0}, {0, 0, angle}, {1, 1, 1}) *
                        engine::MeshBuilder::Trs({2.6f, 0, 0}, {}, {0.09f, 0.42f, 0.02f}),
                    Color(0.62f, 0.36f, 1, 0.8f));
    }
    ring->AddComponent<engine::MeshRenderer>(mesh.Build(), Glow());
    return root;
}

std::unique_ptr<GameObject> EvolutionEffects::BuildUpgradeGlow()
{
    auto root = std::make_unique<GameObject>("fxUpgrade1");
    root->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    ParticleSystem& sparkles =
        AddStream(*root, 55, {0.9f, 1.4f}, {1.4f, 2.6f}, {0.08f, 0.2f}, Color(0.55f, 1, 0.5f, 1), 120);
    sparkles.shape = engine::ParticleShape::Cone;
    sparkles.shapeRadius = 1.1f;
    sparkles.shapeAngle = 5;
    sparkles.sizeOverLifetimeEnd = 0.2f;
    sparkles.colorOverLifetimeEnd = Color(1, 1, 0.5f, 0);
    return root;
}

std::unique_ptr<GameObject> EvolutionEffects::BuildUpgradeBurst()
{
    auto root = std::make_unique<GameObject>("fxUpgrade2");
    root->GetTransform().SetLocalPosition({0, 0.8f, 0});
    auto* burst = root->AddComponent<ParticleSystem>();
    burst->playOnAwake = false;
    burst->looping = false;
    burst->duration = 1.0f;
    burst->rateOverTime = 0;
    burst->bursts = {engine::ParticleBurst{0, 70, 1, 0.01f}};
    burst->startLifetime = {0.5f, 0.9f};
    burst->startSpeed = {3, 6};
    burst->startSize = {0.12f, 0.3f};
    burst->startColor = Color(1, 0.85f, 0.3f, 1);
    burst->shape = engine::ParticleShape::Sphere;
    burst->shapeRadius = 0.3f;
    burst->sizeOverLifetimeEnd = 0.2f;
    burst->colorOverLifetimeEnd = Color(1, 0.5f, 0.2f, 0);
    burst->maxParticles = 70;
    return root;
}
