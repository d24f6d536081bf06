#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

namespace engine {

// A value drawn uniformly from [min, max] for each new particle.
struct ParticleRange {
    float min = 1;
    float max = 1;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShape : std::uint8_t {
    Cone,    // from a disc of `shapeRadius` in the local xy plane, along local +z, spread by `shapeAngle`
    Sphere,  // from inside a ball of `shapeRadius`, outwards in every direction
};

enum class ParticleSpace : std::uint8_t {
    Local,  // particles move with the emitter (and stretch with its scale)
    World,  // particles stay where they were emitted
};

enum class ParticleStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second, in the simulation space
    Color color;
    float size;        // world units at birth
    float age;
    float lifetime;
};

// CPU particles, simulated in game time (also headless: only drawing needs a renderer) and drawn
// as camera-facing quads.
//
// States: a playing system emits, continuously (`rateOverTime` per second) and in bursts, for
// `duration` seconds, again and again when `looping`. Stop() ends the emission at once; the live
// particles finish their lives, and IsAlive() tells when none is left. A non-looping system stays
// playing after its duration until its last particle dies. Deactivating the object stops and clears
// the system; activating it again plays it if `playOnAwake`.
class ParticleSystem : public Drawable {
    ENGINE_COMPONENT(ParticleSystem)
public:
    // --- main ---
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5, 5};
    ParticleRange startSpeed{5, 5};
    ParticleRange startSize{1, 1};
    Color startColor = Color::White();
    float gravityModifier = 0;  // x 9.81 units per second squared, downwards in world space
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;
    // --- emission ---
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // --- shape ---
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees
    float shapeRadius = 1.0f;
    // --- over the lifetime: multipliers at birth and at death, interpolated linearly ---
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;
    Color colorOverLifetimeEnd = Color::White();
    // --- drawing: null draws soft round dots blended by alpha ---
    std::shared_ptr<Material> material;
    // 0: a seed derived from the object's id. The generator is the system's own, so effects never
    // change the game's random draws.
    std::uint32_t randomSeed = 0;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    // With `withChildren`, the same for every active particle system in the object's subtree. Play
    // restarts a system that no longer emits and leaves an emitting one alone.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const;
    bool IsAlive() const { return IsEmitting() || !_particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& GetParticles() const { return _particles; }
    float GetPlaybackTime() const { return _time; }

    // Advances the system by `deltaTime` seconds; Update does this every frame.
    void Simulate(float deltaTime);

    void CollectDraws(const RenderView& view, RenderQueue& queue) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Fn>
    void ForEachSystem(bool withChildren, Fn&& fn);
    void Spawn(int count);
    float Draw(const ParticleRange& range);
    void EnsureSeeded();
    int CountBursts(double from, double to) const;

    std::mt19937 _random;
    bool _seeded = false;
    bool _playing = false;
    double _time = 0;        // seconds since Play
    double _emitDebt = 0;    // fractional particles owed by the rate
    std::vector<Particle> _particles;
};

}  // namespace engine
