/*
 * Builds the combat and capture effects in code: particle bursts, flying orbs, the capture beam,
 * the cross and two painted sprites. Most builders return a detached template that the caller
 * owns, while BuildSmokePuff creates its effect directly under a parent. AddBurst, Orb, OneShot
 * and PaintSprite hold the common settings, and the builders then override what differs. Bursts
 * that end by themselves sit on a root with an EffectLifetime; the orbs, beam, cross and evolution
 * swirl carry none.
 */
#include "game/monsters/CombatEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/monsters/CaptureLaser.h"
#include "game/monsters/Cross.h"
#include "game/monsters/EffectLifetime.h"
#include "game/monsters/LookAtConstraint.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

// A burst of `count` particles at once, not looping.
ParticleSystem& AddBurst(GameObject& object, int count, float lifetime, engine::ParticleRange speed,
                         engine::ParticleRange size, const Color& color)
{
    auto* p = object.AddComponent<ParticleSystem>();
    p->duration = lifetime;
    p->looping = false;
    p->rateOverTime = 0;
    p->bursts = {engine::ParticleBurst{0, count, 1, 0.01f}};
    // Lifetimes vary from 60 to 100 percent, so that the burst does not vanish in one frame: 0.35
    // s gives 0.21 to 0.35 s.
    p->startLifetime = {lifetime * 0.6f, lifetime};
    p->startSpeed = speed;
    p->startSize = size;
    p->startColor = color;
    p->shape = engine::ParticleShape::Sphere;
    p->shapeRadius = 0.2f;
    p->sizeOverLifetimeEnd = 0.2f;
    p->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    // In world space the particles stay where they were thrown out even if the object moves on.
    p->simulationSpace = engine::ParticleSpace::World;
    p->maxParticles = count;
    // Callers adjust gravity, shape and size through this reference, so whatever they set replaces
    // the defaults above.
    return *p;
}

// A glowing orb and its trail: particles left behind where it flies, fading out.
struct OrbTrail {
    float rate;  // particles a second
    engine::ParticleRange lifetime, speed, size;
    float radius;  // of the sphere the particles start in
    int maxParticles;
};

std::unique_ptr<GameObject> Orb(const char* name, float diameter, const Color& glow, const OrbTrail& t)
{
    auto root = std::make_unique<GameObject>(name);
    engine::MeshBuilder orb;
    orb.AddIcoSphere(engine::MeshBuilder::Trs({0, 0, 0}, {}, Vector3(diameter)), Color::White(), 1);
    root->AddComponent<engine::MeshRenderer>(orb.Build(),
                                             engine::Material::Create(glow, engine::BlendMode::Additive, true));
    auto* trail = root->AddComponent<ParticleSystem>();
    trail->looping = true;
    trail->rateOverTime = t.rate;
    trail->startLifetime = t.lifetime;
    trail->startSpeed = t.speed;
    trail->startSize = t.size;
    trail->shape = engine::ParticleShape::Sphere;
    trail->shapeRadius = t.radius;
    // World space is what makes the trail: particles stay behind while the orb flies on. In local
    // space they would travel with it.
    trail->simulationSpace = engine::ParticleSpace::World;
    trail->sizeOverLifetimeEnd = 0.1f;
    trail->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    // The cap should exceed rate times longest lifetime, or emission stalls. The capture orb needs
    // about 60 * 0.5 = 30 of its 80, the strike orb 90 * 0.35 = 32 of its 60.
    trail->maxParticles = t.maxParticles;
    return root;
}

std::unique_ptr<GameObject> OneShot(const char* name, float maxSeconds)
{
    auto root = std::make_unique<GameObject>(name);
    root->AddComponent<EffectLifetime>()->maxSeconds = maxSeconds;
    return root;
}

// Paints a white square sprite whose alpha comes from `coverage`, called once per pixel. The
// function is a plain pointer, so a lambda passed here cannot capture anything.
std::shared_ptr<engine::Sprite> PaintSprite(int size, float (*coverage)(float x, float y))
{
    auto texture = std::make_shared<engine::Texture>(size, size, engine::Texture::Format::Rgba8);
    std::vector<std::uint8_t>& pixels = texture->GetPixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Centred coordinates in [-1, 1].
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            // The half pixel samples pixel centres, which keeps the picture symmetric: at size 64
            // the coordinates run from -0.984 to 0.984.
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            // Coverage may leave the range 0 to 1, as the ring's does; without the clamp the
            // conversion to a byte below would go wrong.
            const float a = engine::math::Clamp01(coverage(u, v));
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            // Colour stays white so that the renderer's own colour decides the tint; only alpha
            // carries the shape.
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
            pixels[i + 3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    texture->MarkChanged();
    return engine::Sprite::FromTexture(texture);
}

}  // namespace

std::unique_ptr<GameObject> CombatEffects::BuildHit()
{
    auto root = OneShot("FxHit", 1.5f);
    ParticleSystem& sparks = AddBurst(*root, 14, 0.35f, {3, 6}, {0.08f, 0.16f}, Color(1.0f, 0.92f, 0.55f, 1));
    sparks.gravityModifier = 0.6f;
    GameObject* flash = root->CreateChild("Flash");
    // The flash is a second, shorter burst on a child, with its own settings: nearly still, large
    // particles from a small radius.
    AddBurst(*flash, 3, 0.15f, {0, 0.3f}, {0.6f, 0.8f}, Color(1, 1, 1, 0.8f)).shapeRadius = 0.05f;
    return root;
}

std::unique_ptr<GameObject> CombatEffects::BuildDeath()
{
    auto root = OneShot("FxDeath", 3.0f);
    ParticleSystem& dust = AddBurst(*root, 28, 1.0f, {1, 2.5f}, {0.3f, 0.6f}, Color(0.85f, 0.82f, 0.78f, 0.9f));
    // Negative gravity lets the dust drift upward, and the end size of 1.6 makes it swell where
    // the default burst shrinks to 0.2.
    dust.gravityModifier = -0.15f;
    dust.shapeRadius = 0.5f;
    dust.sizeOverLifetimeEnd = 1.6f;
    GameObject* stars = root->CreateChild("Stars");
    stars->GetTransform().SetLocalPosition({0, 0.6f, 0});
    AddBurst(*stars, 10, 0.8f, {2, 4}, {0.12f, 0.2f}, Color(1, 0.95f, 0.4f, 1)).gravityModifier = 0.8f;
    return root;
}

std::unique_ptr<GameObject> CombatEffects::BuildSpawn()
{
    auto root = OneShot("FxSpawn", 3.0f);
    ParticleSystem& ring = AddBurst(*root, 36, 0.7f, {4, 6}, {0.2f, 0.35f}, Color(0.6f, 0.95f, 1.0f, 1));
    ring.shape = engine::ParticleShape::Cone;
    // Such a wide cone throws the particles out almost flat, so they spread as a ring around the
    // release point.
    ring.shapeAngle = 80.0f;
    ring.shapeRadius = 0.3f;
    root->GetTransform().SetLocalRotation(engine::math::FromEuler({-90, 0, 0}));  // the cone points up
    GameObject* glow = root->CreateChild("Glow");
    // The glow inherits the root's rotation, which does not matter for a burst from a sphere.
    AddBurst(*glow, 4, 0.4f, {0, 0.5f}, {1.5f, 2.2f}, Color(1, 1, 1, 0.6f)).shapeRadius = 0.05f;
    return root;
}

// The parent owns the new object; the returned pointer is only for the caller's use.
GameObject* CombatEffects::BuildSmokePuff(GameObject& parent, const Color& color, float seconds)
{
    GameObject* root = parent.CreateChild("FxSmokePuff");
    root->AddComponent<EffectLifetime>()->maxSeconds = seconds;
    GameObject* body = root->CreateChild("Cloud");
    body->GetTransform().SetLocalPosition({0, 0.9f, 0});  // around the trader's body, not at his feet
    // The cloud's lifetime never exceeds `seconds`, the limit given to the root: 1 s gives
    // particles of at most 1 s, while 5 s is cut to 1.4 s.
    ParticleSystem& cloud = AddBurst(*body, 40, std::min(seconds, 1.4f), {0.8f, 2.2f}, {0.6f, 1.1f}, color);
    cloud.gravityModifier = -0.12f;  // the smoke rises
    cloud.shapeRadius = 0.7f;
    cloud.sizeOverLifetimeEnd = 2.2f;
    return root;
}

std::unique_ptr<GameObject> CombatEffects::BuildCapture()
{
    return Orb("FxCapture", 0.45f, Color(1, 1, 1, 0.85f),
               {60, {0.3f, 0.5f}, {0.2f, 0.8f}, {0.15f, 0.3f}, 0.25f, 80});
}

std::unique_ptr<GameObject> CombatEffects::BuildStrike()
{
    return Orb("FxStrike", 0.3f, Color(1, 0.95f, 0.8f, 0.9f),
               {90, {0.2f, 0.35f}, {0.1f, 0.5f}, {0.15f, 0.3f}, 0.15f, 60});
}

std::unique_ptr<GameObject> CombatEffects::BuildLaser()
{
    auto root = std::make_unique<GameObject>("FxLaserCapture");
    // The line and the sparkles both start from this component's default colour, so the component
    // has to exist before them.
    auto* laser = root->AddComponent<CaptureLaser>();
    GameObject* line = root->CreateChild("Line");
    engine::MeshBuilder beam;
    // A unit cylinder laid along +z from 0 to 1; CaptureLaser scales it to the beam's length.
    beam.AddCylinder(engine::MeshBuilder::Trs({0, 0, 0.5f}, {90, 0, 0}, {1, 1, 1}), Color::White(), 8);
    // The mesh begins at the beam's origin, so scaling z moves only the far end.
    line->AddComponent<engine::MeshRenderer>(
        beam.Build(), engine::Material::Create(laser->laserColor, engine::BlendMode::Additive, true));
    laser->line = line;
    auto* sparkles = root->AddComponent<ParticleSystem>();
    sparkles->rateOverTime = 40;
    sparkles->startLifetime = {0.4f, 0.6f};
    sparkles->startSpeed = {8, 12};
    sparkles->startSize = {0.08f, 0.14f};
    // CaptureLaser::SetColor reaches only the renderers under the line; the sparkles keep this
    // colour unless it is set on them separately.
    sparkles->startColor = laser->laserColor;
    sparkles->shape = engine::ParticleShape::Cone;
    sparkles->shapeAngle = 1.0f;
    sparkles->shapeRadius = 0.05f;
    sparkles->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    sparkles->maxParticles = 60;
    return root;
}

std::unique_ptr<GameObject> CombatEffects::BuildCross()
{
    auto root = std::make_unique<GameObject>("Cross");
    root->AddComponent<LookAtConstraint>();
    root->AddComponent<Cross>();
    auto* sprite = root->AddComponent<engine::BillboardRenderer>();
    // The sprite takes its orientation from the object, which is why the object carries a
    // LookAtConstraint.
    sprite->alignment = engine::BillboardAlignment::Transform;
    sprite->sprite = CrossSprite();
    sprite->size = {1.2f, 1.2f};
    sprite->color = Color(1, 0.15f, 0.15f, 1);
    // Without the depth test the cross stays visible where the monster's body would cover it.
    sprite->depthTest = false;
    return root;
}

std::unique_ptr<GameObject> CombatEffects::BuildEvolution()
{
    auto root = std::make_unique<GameObject>("FxEvolution");
    auto* swirl = root->AddComponent<ParticleSystem>();
    swirl->rateOverTime = 50;
    swirl->startLifetime = {0.8f, 1.2f};
    swirl->startSpeed = {0.5f, 1.5f};
    swirl->startSize = {0.15f, 0.3f};
    swirl->shape = engine::ParticleShape::Sphere;
    swirl->shapeRadius = 1.2f;
    // The swirl rises slowly. At 50 particles a second living up to 1.2 s, about 60 exist at once,
    // half the cap.
    swirl->gravityModifier = -0.2f;
    swirl->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    swirl->maxParticles = 120;
    return root;
}

std::shared_ptr<engine::Sprite> CombatEffects::RingSprite()
{
    return PaintSprite(64, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        // A band from 0.72 to 0.95 of the radius with soft edges, and a faint inside.
        const float band = 1.0f - std::abs(r - 0.835f) / 0.115f;
        // The factor 1.5 flattens the middle of the band: r = 0.835 gives 1.5, clamped to opaque,
        // r = 0.9 gives about 0.65, and r = 0.95 gives 0. Inside 0.72 the band term is negative,
        // so the faint 0.18 wins.
        return r > 1.0f ? 0.0f : std::max(band * 1.5f, 0.18f * (r < 0.72f ? 1.0f : 0.0f));
    });
}

std::shared_ptr<engine::Sprite> CombatEffects::CrossSprite()
{
    return PaintSprite(64, [](float x, float y) {
        // Two bars along the diagonals, 0.26 wide, inside the unit square.
        const float d1 = std::abs(x - y) / 1.41421356f, d2 = std::abs(x + y) / 1.41421356f;
        const float bar = 0.13f;
        // Taking the nearer diagonal joins the two bars without making their crossing any denser.
        const float edge = std::min(d1, d2);
        const float inside = std::max(std::abs(x), std::abs(y)) < 0.85f ? 1.0f : 0.0f;
        // The bar is opaque up to 0.10 from its centre line, half covered at 0.115 and gone at
        // 0.13. `inside` cuts the ends off straight at 0.85.
        return inside * engine::math::Clamp01((bar - edge) / 0.03f);
    });
}
