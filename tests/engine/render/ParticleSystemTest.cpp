/*
 * Drives particle systems through engine frames of 1/30 s, or through direct Emit calls, and reads
 * back the particle count, the particles or the quads they put into a RenderQueue. The fixture
 * owns the engine, and its Add returns a stopped system with no rate and a fixed seed, so a test
 * sets the fields it cares about and then calls Play or Emit. Where drawing matters, CollectDraws
 * is called by hand with a view whose frustum lets everything through.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Headless, as in the game's tests: particles simulate with no renderer at all.
class ParticleSystemTest : public ::testing::Test {
protected:
    // With the rate at zero, particles come only from the bursts, rate or Emit calls that a test
    // adds itself.
    ParticleSystem* Add(const char* name = "Fx")
    {
        GameObject* go = engine.GetScene().CreateGameObject(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->randomSeed = 7;
        ps->Stop();  // it played on awake when added
        return ps;
    }
    // Thirty frames make one second of game time.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 30.0f, 0);
    }
    Engine engine{1};
};

TEST_F(ParticleSystemTest, EmitsBurstsAndRateInGameTime)
{
    ParticleSystem* ps = Add();
    // The second burst gives 5 particles in each of 2 rounds from 0.5 s on, both done within the
    // first second.
    ps->bursts = {{0.0f, 30, 1, 0.01f}, {0.5f, 5, 2, 0.1f}};
    ps->rateOverTime = 20;
    // The test runs for less than two seconds in all, so with a ten-second lifetime no particle
    // dies and the counts only grow.
    ps->startLifetime = {10, 10};
    ps->duration = 10;
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->GetParticleCount(), 30) << "the burst at 0 s, and less than one particle from the rate";
    Frames(29);  // one second
    EXPECT_NEAR(ps->GetParticleCount(), 30 + 5 * 2 + 20, 1);

    engine.GetTime().SetTimeScale(0);
    const int frozen = ps->GetParticleCount();
    Frames(10);
    EXPECT_EQ(ps->GetParticleCount(), frozen) << "time scale 0 freezes the effect";
    ps->useUnscaledTime = true;
    Frames(15);
    // 15 frames are half a second, so 20 per second adds 10, although the time scale is still
    // zero.
    EXPECT_NEAR(ps->GetParticleCount(), frozen + 10, 1);
}

TEST_F(ParticleSystemTest, NonLoopingSystemPlaysUntilItsLastParticleDies)
{
    ParticleSystem* ps = Add();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->bursts = {{0.0f, 10, 1, 0.01f}};
    ps->startLifetime = {1.0f, 1.0f};
    ps->Play();
    Frames(20);  // 0.67 s: past the duration, the particles still live
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->GetParticleCount(), 10);
    // 20 + 12 frames come to 1.07 s, past the 1 s that the particles of the burst at 0 s live.
    Frames(12);  // past their lifetime
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->GetParticleCount(), 10) << "played again from the start";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesFinishOrClears)
{
    ParticleSystem* ps = Add();
    ps->rateOverTime = 30;
    ps->startLifetime = {0.5f, 0.5f};
    ps->Play();
    Frames(10);
    ASSERT_GT(ps->GetParticleCount(), 0);
    ps->Stop();
    // After Stop the system no longer counts as playing even while particles remain; IsAlive is
    // what still reports them. A non-looping system that runs out by itself keeps IsPlaying true
    // until its last particle dies.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    const int left = ps->GetParticleCount();
    Frames(3);
    EXPECT_LE(ps->GetParticleCount(), left) << "no new particles";
    // With the 3 frames before, 0.6 s have passed since Stop, more than the 0.5 s that even the
    // youngest particle lives.
    Frames(15);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Frames(5);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems)
{
    ParticleSystem* parent = Add("Parent");
    GameObject* child = parent->GetGameObject()->CreateChild("Child");
    auto* sub = child->AddComponent<ParticleSystem>();
    sub->playOnAwake = false;
    parent->Play();
    EXPECT_TRUE(sub->IsPlaying());
    // Passing false keeps the stop to the parent alone; without an argument it reaches the
    // children too.
    parent->Stop(false);
    EXPECT_TRUE(sub->IsPlaying());
    parent->Stop();
    EXPECT_FALSE(sub->IsPlaying());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationReplays)
{
    // Built without Add, because this test needs the system that starts by itself.
    GameObject* go = engine.GetScene().CreateGameObject("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->bursts = {{0.0f, 4, 1, 0.01f}};
    EXPECT_TRUE(ps->IsPlaying()) << "play on awake";
    Frames(2);
    ASSERT_GT(ps->GetParticleCount(), 0);
    go->SetActive(false);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ConeSpreadsWithinItsAngleAndSphereEverywhere)
{
    ParticleSystem* cone = Add("Cone");
    cone->shapeAngle = 20;
    cone->shapeRadius = 0;
    cone->startSpeed = {2, 2};
    cone->Emit(500);
    ParticleSystem* sphere = Add("Sphere");
    sphere->shape = ParticleShape::Sphere;
    sphere->shapeRadius = 3;
    sphere->Emit(500);

    // The z of a unit velocity is the cosine of its angle to the cone's axis, so within 20 degrees
    // it is at least about 0.940.
    const float cosLimit = std::cos(20.0f * math::Deg2Rad) - 1e-5f;
    for (const Particle& p : cone->GetParticles()) {
        ASSERT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        ASSERT_GE(glm::normalize(p.velocity).z, cosLimit);
    }
    int backwards = 0;
    for (const Particle& p : sphere->GetParticles()) {
        ASSERT_LE(glm::length(p.position), 3.0f + 1e-4f);
        backwards += p.velocity.z < 0;
    }
    // An even spread sends about 250 of the 500 towards negative z; the bounds leave wide room for
    // chance.
    EXPECT_GT(backwards, 150);
    EXPECT_LT(backwards, 350);
}

TEST_F(ParticleSystemTest, GravityAndLifetimeCurves)
{
    ParticleSystem* ps = Add();
    ps->startSpeed = {0, 0};
    ps->gravityModifier = 1;
    ps->startLifetime = {2, 2};
    ps->startSize = {1, 1};
    ps->sizeOverLifetimeEnd = 0;
    ps->colorOverLifetimeEnd = {1, 1, 1, 0};
    ps->shapeRadius = 0;
    ps->Emit(1);
    Frames(30);
    ASSERT_EQ(ps->GetParticleCount(), 1);
    const Particle& p = ps->GetParticles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Stepping the fall in frames can miss the exact path by about 9.81 / 30 / 2 = 0.16, which the
    // tolerance of 0.2 allows.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.2f);

    // Halfway through its life the particle is drawn at half its size and half its alpha.
    RenderView view;
    for (Vector4& plane : view.frustum) plane = {0, 0, 0, 1};  // every plane passes
    RenderQueue queue;
    ps->CollectDraws(view, queue);
    ASSERT_EQ(queue.GetQuadCount(), 1u);
    const auto& q = queue.GetQuadVertices();
    // Vertices 0 and 1 span the quad's width, and the top byte of the packed colour is its alpha,
    // so half of 255 is expected there.
    EXPECT_NEAR(q[1].position.x - q[0].position.x, 0.5f, 1e-3f);
    EXPECT_NEAR(static_cast<float>(q[0].color >> 24), 127.5f, 1.0f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles)
{
    ParticleSystem* a = Add("A");
    ParticleSystem* b = Add("B");
    for (ParticleSystem* ps : {a, b}) {
        ps->startSpeed = {1, 5};
        ps->startSize = {0.1f, 0.4f};
        ps->Emit(50);
    }
    ASSERT_EQ(a->GetParticleCount(), b->GetParticleCount());
    for (int i = 0; i < a->GetParticleCount(); ++i) {
        EXPECT_EQ(a->GetParticles()[i].velocity, b->GetParticles()[i].velocity);
        EXPECT_EQ(a->GetParticles()[i].size, b->GetParticles()[i].size);
    }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStay)
{
    ParticleSystem* local = Add("Local");
    ParticleSystem* world = Add("World");
    world->simulationSpace = ParticleSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->startSpeed = {0, 0};
        ps->shapeRadius = 0;
        ps->Emit(1);
        // The move must come after Emit: a particle emitted at the new place would be drawn at x =
        // 10 in either space.
        ps->GetTransform().SetPosition({10, 0, 0});
    }
    RenderView view;
    for (Vector4& plane : view.frustum) plane = {0, 0, 0, 1};  // every plane passes
    RenderQueue queue;
    local->CollectDraws(view, queue);
    world->CollectDraws(view, queue);
    ASSERT_EQ(queue.GetQuadCount(), 2u);
    const auto& q = queue.GetQuadVertices();
    // Two opposite corners average to the quad's centre. At four vertices a quad, 0 and 2 belong
    // to the local particle, 4 and 6 to the world one.
    EXPECT_NEAR((q[0].position.x + q[2].position.x) * 0.5f, 10.0f, 1e-4f);
    EXPECT_NEAR((q[4].position.x + q[6].position.x) * 0.5f, 0.0f, 1e-4f);
}

}  // namespace
