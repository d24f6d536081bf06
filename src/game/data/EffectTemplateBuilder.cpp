/*
 * Turns a JSON effect description into a tree of game objects with one particle system per
 * emitter. Build creates a root and passes it to BuildInto, which can equally fill an object made
 * elsewhere; ReadEmitter then fills each child. Bad values are recorded on the JsonReader and do
 * not stop the work, so Build returns a root even then, and errors have to be looked up on the
 * reader.
 */
#include "game/data/EffectTemplateBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/JsonReader.h"
#include "game/data/ContentFields.h"
#include "game/monsters/EffectLifetime.h"

namespace {

using engine::JsonReader;

// A [min, max] pair of non-negative numbers with min <= max.
engine::ParticleRange ReadRange(JsonReader& emitter, std::string_view key)
{
    // FloatArray may record an error of its own; comparing the counts keeps one bad field from
    // being reported twice.
    const std::size_t errorsBefore = emitter.GetErrors().size();
    const std::vector<float> values = ContentFields::FloatArray(emitter, key);
    // [1, 1] passes and gives a constant; [2, 1] and a single number fail and yield a default
    // range.
    if (values.size() != 2 || values[0] < 0 || values[0] > values[1]) {
        if (emitter.GetErrors().size() == errorsBefore) emitter.Fail(key, "expected [min, max] with 0 <= min <= max");
        return {};
    }
    return {values[0], values[1]};
}

void ReadEmitter(JsonReader& emitter, engine::GameObject& object)
{
    ContentFields::ReadPose(emitter).ApplyLocal(object.GetTransform());
    auto* p = object.AddComponent<engine::ParticleSystem>();
    p->duration = emitter.GetFloat("duration");
    // Written as a negated comparison so that NaN is rejected as well as zero and negative values.
    if (!(p->duration > 0)) emitter.Fail("duration", "expected a positive number of seconds");
    p->looping = emitter.GetBool("looping");
    p->rateOverTime = emitter.GetFloat("rate");
    for (JsonReader& burst : emitter.GetOptionalArray("bursts"))
        p->bursts.push_back({burst.GetFloat("time"), burst.GetInt("count"), 1, 0.01f});
    p->startLifetime = ReadRange(emitter, "lifetime");
    p->startSpeed = ReadRange(emitter, "speed");
    p->startSize = ReadRange(emitter, "size");
    p->startColor = emitter.GetColor("color");
    p->gravityModifier = emitter.GetFloat("gravity");
    p->shape = emitter.GetEnum<engine::ParticleShape>(
        "shape", {{"cone", engine::ParticleShape::Cone}, {"sphere", engine::ParticleShape::Sphere}});
    p->shapeRadius = emitter.GetFloat("radius");
    // The component's current angle is the fallback, so a file without "angle" keeps the particle
    // system's default.
    p->shapeAngle = emitter.GetFloat("angle", p->shapeAngle);
    p->sizeOverLifetimeEnd = emitter.GetFloat("sizeEnd");
    // Fading out is the end colour's alpha; the start colour carries the tint.
    p->colorOverLifetimeEnd = engine::Color(1, 1, 1, emitter.GetBool("fadeOut") ? 0.0f : 1.0f);
    p->simulationSpace = emitter.GetEnum<engine::ParticleSpace>(
        "space", {{"local", engine::ParticleSpace::Local}, {"world", engine::ParticleSpace::World}});
    p->maxParticles = emitter.GetInt("maxParticles");
    if (p->maxParticles <= 0) emitter.Fail("maxParticles", "expected a positive count");
}

}  // namespace

std::unique_ptr<engine::GameObject> EffectTemplateBuilder::Build(JsonReader& content, std::string_view /*path*/,
                                                                 ContentContext& /*context*/)
{
    auto root = std::make_unique<engine::GameObject>("Effect");
    BuildInto(content, *root);
    return root;
}

void EffectTemplateBuilder::BuildInto(JsonReader& effect, engine::GameObject& root)
{
    // EffectLifetime is added only when this section is present; an effect without it gets no
    // component that limits its life.
    if (effect.Has("oneShot")) {
        JsonReader oneShot = effect.GetObject("oneShot");
        auto* lifetime = root.AddComponent<EffectLifetime>();
        lifetime->maxSeconds = oneShot.GetFloat("maxSeconds");
        if (!(lifetime->maxSeconds > 0)) oneShot.Fail("maxSeconds", "expected a positive number of seconds");
    }
    std::vector<JsonReader> emitters = effect.GetArray("emitters");
    if (emitters.empty()) effect.Fail("emitters", "expected at least one emitter");
    // Each emitter's pose is applied to the local transform of its own child, so it is relative to
    // the root. With an empty list the error above is recorded and no child is made.
    for (JsonReader& emitter : emitters) ReadEmitter(emitter, *root.CreateChild(emitter.GetString("name")));
}
