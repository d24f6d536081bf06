/*
 * Simulates particles on the CPU and submits them as camera-facing quads. Update passes frame time
 * to Simulate, which first ages and moves the live particles, then works out how many the bursts
 * and the rate owe for the elapsed interval and has Spawn create them. Playing only governs
 * emission: live particles keep moving after a stop. CollectDraws just reads the particle list, so
 * the number of views does not affect the simulation.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float Gravity = 9.81f;
constexpr int MaxCyclesPerStep = 64;  // a huge step does not replay thousands of loops

Color Multiply(const Color& a, const Color& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Settings are copied one by one, so a new public field must be added here or copies silently get
// its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Drawable(other), duration(other.duration), looping(other.looping), playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime), startSpeed(other.startSpeed), startSize(other.startSize),
      startColor(other.startColor), gravityModifier(other.gravityModifier), maxParticles(other.maxParticles),
      simulationSpace(other.simulationSpace), useUnscaledTime(other.useUnscaledTime),
      rateOverTime(other.rateOverTime), bursts(other.bursts), shape(other.shape), shapeAngle(other.shapeAngle),
      shapeRadius(other.shapeRadius), sizeOverLifetimeStart(other.sizeOverLifetimeStart),
      sizeOverLifetimeEnd(other.sizeOverLifetimeEnd), colorOverLifetimeEnd(other.colorOverLifetimeEnd),
      material(other.material), randomSeed(other.randomSeed)
{
    // A copy starts fresh: no particles, not playing, its own generator.
}

template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn)
{
    if (!withChildren || !GetGameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject()->GetComponentsInChildren<ParticleSystem>()) fn(*system);
    if (!GetGameObject()->IsActiveInHierarchy()) fn(*this);  // inactive: the search found nothing
}

void ParticleSystem::Play(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.IsEmitting()) return;
        // Particles still alive from the previous run stay; only the clock and the fractional debt
        // restart, which lets bursts fire again from time 0.
        s._playing = true;
        s._time = 0;
        s._emitDebt = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior)
{
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        s._playing = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

void ParticleSystem::Emit(int count)
{
    Spawn(count);
}

bool ParticleSystem::IsEmitting() const
{
    return _playing && (looping || _time < duration);
}

void ParticleSystem::EnsureSeeded()
{
    if (_seeded) return;
    std::uint64_t seed = randomSeed != 0 ? randomSeed : GetInstanceId() * 0x9e3779b97f4a7c15ull;
    // The generator takes 32 bits, so the upper half of the id's product is folded into the lower.
    // An explicit randomSeed has no upper half and passes through unchanged.
    _random.seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
    _seeded = true;
}

float ParticleSystem::Draw(const ParticleRange& range)
{
    // An inverted or NaN range yields min, because the distribution requires min <= max. A fixed
    // range consumes no random number.
    if (!(range.max > range.min)) return range.min;
    return std::uniform_real_distribution<float>(range.min, range.max)(_random);
}

void ParticleSystem::Spawn(int count)
{
    EnsureSeeded();
    // Requests over the limit are cut, not postponed: with 990 alive and a maximum of 1000, asking
    // for 25 spawns 10.
    count = std::min(count, maxParticles - static_cast<int>(_particles.size()));
    if (count <= 0) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform* transform = GetGameObject() ? &GetTransform() : nullptr;
    for (int i = 0; i < count; ++i) {
        Vector3 position(0), direction(0, 0, 1);
        const float azimuth = 2.0f * 3.14159265f * unit(_random);
        if (shape == ParticleShape::Cone) {
            const float angle = std::clamp(shapeAngle, 0.0f, 90.0f) * math::Deg2Rad;
            const Vector3 radial(std::cos(azimuth), std::sin(azimuth), 0);
            float tilt;
            if (shapeRadius > 0) {
                // Uniform over the disc; the further from the centre, the wider the spread.
                const float r = std::sqrt(unit(_random));
                position = radial * (r * shapeRadius);
                tilt = angle * r;
            } else {
                // Drawing the cosine evenly, rather than the angle, spreads directions evenly over
                // the spherical cap; at 60 degrees it runs from 1 down to 0.5.
                const float cosTilt = 1.0f - unit(_random) * (1.0f - std::cos(angle));
                tilt = std::acos(std::clamp(cosTilt, -1.0f, 1.0f));
            }
            // The radial vector is a unit vector perpendicular to z, so the direction has length 1
            // and startSpeed alone sets the speed.
            direction = Vector3(0, 0, std::cos(tilt)) + radial * std::sin(tilt);
        } else {
            const float z = 2.0f * unit(_random) - 1.0f;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = Vector3(ring * std::cos(azimuth), ring * std::sin(azimuth), z);
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // draw of 0.5 lands at about 0.79 of the radius.
            position = direction * (shapeRadius * std::cbrt(unit(_random)));
        }
        Particle p;
        // The lower bound keeps the division by lifetime in CollectDraws finite.
        p.lifetime = std::max(Draw(startLifetime), 1e-3f);
        p.velocity = direction * Draw(startSpeed);
        p.size = Draw(startSize);
        p.color = startColor;
        p.age = 0;
        p.position = position;
        // World particles take the emitter's transform once, at birth; local ones stay in its
        // space and are transformed when drawn.
        if (simulationSpace == ParticleSpace::World && transform) {
            p.position = transform->TransformPoint(position);
            p.velocity = transform->TransformDirection(p.velocity);
        }
        _particles.push_back(p);
    }
}

int ParticleSystem::CountBursts(double from, double to) const
{
    if (bursts.empty() || duration <= 0) return 0;
    int total = 0;
    const auto firstCycle = static_cast<long long>(std::floor(from / duration));
    auto lastCycle = static_cast<long long>(std::floor(to / duration));
    if (!looping) lastCycle = std::min(lastCycle, 0ll);
    lastCycle = std::min(lastCycle, firstCycle + MaxCyclesPerStep);
    for (long long cycle = std::max(firstCycle, 0ll); cycle <= lastCycle; ++cycle) {
        const double cycleStart = static_cast<double>(cycle) * duration;
        for (const ParticleBurst& b : bursts) {
            for (int k = 0; k < std::max(b.cycles, 1); ++k) {
                const double at = b.time + k * static_cast<double>(b.interval);
                if (at >= duration) break;
                const double t = cycleStart + at;
                // The interval is half open, so a burst on the border of two steps fires once: at
                // 0.5 it belongs to the step from 0.5 to 1, not to the one ending there.
                if (t >= from && t < to) total += b.count;
            }
        }
    }
    return total;
}

void ParticleSystem::Simulate(float deltaTime)
{
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(deltaTime > 0)) return;
    // Age, then move the living.
    Vector3 gravity(0, -Gravity * gravityModifier, 0);
    // Local velocities live in the emitter's frame, so world-down gravity is turned into it;
    // otherwise a tilted emitter would pull its particles sideways.
    if (simulationSpace == ParticleSpace::Local && GetGameObject()) gravity = GetTransform().InverseTransformDirection(gravity);
    // Expired particles go before Spawn runs, which frees their places under maxParticles in the
    // same step.
    std::erase_if(_particles, [deltaTime](Particle& p) {
        p.age += deltaTime;
        return p.age >= p.lifetime;
    });
    for (Particle& p : _particles) {
        // Velocity changes first and the new value moves the particle: from rest, with a
        // gravityModifier of 1, a 0.1 second step gives a speed of 0.981 and a drop of 0.0981.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }

    if (!_playing) return;
    const double from = _time;
    _time += deltaTime;
    const double emitEnd = looping ? _time : std::min<double>(_time, duration);
    int count = CountBursts(from, looping ? _time : std::min<double>(_time, duration));
    // Past the end of a non-looping run emitEnd is no later than from, so the rate adds nothing.
    if (emitEnd > from) {
        // The fraction carries over, so low rates survive short steps: a rate of 10 owes 0.16 per
        // 0.016 second step, and the seventh step reaches 1.12, emits one and keeps 0.12.
        _emitDebt += std::max(rateOverTime, 0.0f) * (emitEnd - from);
        const double whole = std::floor(_emitDebt);
        _emitDebt -= whole;
        count += static_cast<int>(whole);
    }
    Spawn(count);
    // Checked after Spawn, so particles born in the final step keep the system playing until they
    // die.
    if (!looping && _time >= duration && _particles.empty()) _playing = false;
}

void ParticleSystem::Update()
{
    // A stopped system still updates while particles remain, including those made by Emit without
    // Play.
    if (!_playing && _particles.empty()) return;
    Time& time = GetTime();
    Simulate(useUnscaledTime ? time.GetUnscaledDeltaTime() : time.GetDeltaTime());
}

void ParticleSystem::OnEnable()
{
    Drawable::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable()
{
    Drawable::OnDisable();
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::CollectDraws(const RenderView& view, RenderQueue& queue) const
{
    if (_particles.empty()) return;
    const Transform& transform = GetTransform();
    QuadStyle style;
    style.sortingOrder = sortingOrder;
    Color tint = Color::White();
    if (material) {
        style.texture = material->texture;
        style.blend = material->blend;
        tint = material->color;
    } else {
        style.round = true;
    }
    // One depth, taken at the object's position, is passed for the whole system rather than one
    // per particle.
    queue.BeginQuads(style, view.GetDepth(transform.GetPosition()));
    const bool local = simulationSpace == ParticleSpace::Local;
    for (const Particle& p : _particles) {
        // Stays below 1, since Simulate removes a particle once its age reaches its lifetime.
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
        const Vector3 center = local ? transform.TransformPoint(p.position) : p.position;
        // A corner lies about 1.414 times half from the centre, so 1.5 covers the whole quad.
        if (!view.IsSphereVisible(center, half * 1.5f)) continue;
        const Color c = Multiply(Multiply(p.color, Color::Lerp(Color::White(), colorOverLifetimeEnd, t)), tint);
        const Vector3 r = view.right * half, u = view.up * half;
        const Vector3 corners[4] = {center - r + u, center + r + u, center + r - u, center - r - u};
        queue.AddQuad(corners, {0, 0}, {1, 1}, DrawList2D::PackColor(c));
    }
}

}  // namespace engine
