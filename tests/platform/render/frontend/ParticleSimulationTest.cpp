/*
 * Runs small scenes with one particle emitter for a stretch of simulated time and checks how many
 * particles are alive, where they are and how they look. A fixture loads the emitter's settings
 * from JSON, the test advances the world by seconds or by frames, and the particles are then read
 * back from the simulation. Two tests read them through the gathered views instead, which is what
 * a renderer would receive. Particles change only as the world advances, so a changed setting
 * needs a further step before its effect can be read.
 */
#include "platform/render/frontend/ParticleSimulation.hpp"

#include "platform/render/ParticleEmitter.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace hh {
namespace {

using test::TestWorld;

// One emitter named "Fx" at the origin with `fields` (JSON members) over its defaults.
std::string emitterScene(const std::string& fields) {
    // The fields are pasted in as they are, so they must be comma-separated JSON members without a
    // trailing comma.
    return R"({"objects": [{"id": "fx", "name": "Fx",
      "components": [{"type": "ParticleEmitter", "fields": {)" +
           fields + "}}]}]}";
}

// Looks up the emitter and its particles afresh on each call, so a reading taken after a step
// shows the new state. The span is a view and not a copy: a test that compares across a step must
// copy the particles first.
struct Fixture {
    explicit Fixture(const std::string& fields) { world.load(emitterScene(fields)); }
    ParticleEmitter& emitter() { return *world.scene().find("Fx")->component<ParticleEmitter>(); }
    std::span<const ParticleSimulation::Particle> particles() {
        return world.scene().system<ParticleSimulation>().particles(emitter());
    }
    std::size_t count() { return particles().size(); }
    TestWorld world;
};

TEST(ParticleSimulation, BirthsFollowTheRateAndEachParticleLivesItsLifetime) {
    struct Case {
        float rate, lifetime, seconds;
        int expected; ///< live particles then, give or take one
    };
    // Before the first deaths: rate × time. After: rate × lifetime, steady.
    for (const Case& c : {Case{30, 2, 1, 30}, Case{30, 1, 3, 30}, Case{8, 0.5f, 2, 4},
                          Case{0, 2, 1, 0}, Case{50, 0, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " a second, living " + std::to_string(c.lifetime));
        // The settings pass through text: 0.5 becomes "0.500000", which is still a valid JSON
        // number.
        Fixture f("\"rate\": " + std::to_string(c.rate) +
                  ", \"lifetime\": " + std::to_string(c.lifetime));
        f.world.simulate(c.seconds);
        // A birth or a death may fall on either side of the last frame, hence the tolerance of
        // one. The cast keeps the comparison out of unsigned arithmetic.
        EXPECT_NEAR(static_cast<int>(f.count()), c.expected, 1);
        // A particle must be gone by the time its age reaches its lifetime. With a lifetime of 0
        // this fails for a particle of age 0 or more.
        for (const auto& p : f.particles())
            EXPECT_LT(p.age, c.lifetime);
    }
}

TEST(ParticleSimulation, AFrozenTimeScaleFreezesEveryParticle) {
    Fixture f(R"("rate": 40, "lifetime": 3, "startSpeed": 2, "gravity": 1)");
    f.world.simulate(1);
    std::vector<ParticleSimulation::Particle> before(f.particles().begin(), f.particles().end());
    // Frames still run at a time scale of 0, so the 30 steps below would show births, ageing or
    // movement that ignored the scale.
    f.world.engine().setTimeScale(0);
    f.world.step(30);
    // Stops here on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(f.count(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(f.particles()[i].position, before[i].position);
        EXPECT_EQ(f.particles()[i].age, before[i].age);
    }
    f.world.engine().setTimeScale(1);
    f.world.step(1);
    // One frame at normal speed must move the particle again, which shows that the freeze leaves
    // nothing stuck.
    EXPECT_NE(f.particles()[0].position, before[0].position);
}

TEST(ParticleSimulation, SwitchingEmissionOffStopsBirthsWhileTheLiveOnesFinish) {
    Fixture f(R"("rate": 40, "lifetime": 1)");
    f.world.simulate(2);
    const std::size_t live = f.count();
    ASSERT_GT(live, 30u);
    // The switch is a handle onto the emitter: turning it off shows up in the emitter's own field,
    // and the same handle turns it on again later.
    EmissionSwitch emission = f.emitter().emission();
    emission.setEnabled(false);
    EXPECT_FALSE(f.emitter().emitting);
    f.world.simulate(0.5f);
    EXPECT_GT(f.count(), 0u);
    // Of about 40 particles, those born in the last half second remain, some 20, well under the
    // limit of 40 * 3 / 4 = 30.
    EXPECT_LT(f.count(), live * 3 / 4);
    // Now 1.1 seconds have passed since the last birth, longer than the lifetime of 1.
    f.world.simulate(0.6f);
    EXPECT_EQ(f.count(), 0u);
    emission.setEnabled(true);
    f.world.simulate(0.5f);
    // Half a second at 40 a second gives 20. Births missed during the 1.1 seconds off are not made
    // up, or there would be many more.
    EXPECT_NEAR(static_cast<int>(f.count()), 20, 1);
}

TEST(ParticleSimulation, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    // Ends in an open "seed" member, so that the three fixtures differ in the appended number
    // alone.
    const std::string fields = R"("rate": 60, "lifetime": 2, "startSpeed": 3, "angle": 40,
        "radius": 0.5, "gravity": 0.3, "drag": 0.5, "seed": )";
    Fixture a(fields + "7"), b(fields + "7"), c(fields + "8");
    for (Fixture* f : {&a, &b, &c})
        f->world.simulate(1.5f);
    ASSERT_EQ(a.count(), b.count());
    // The seed must not affect how many particles are born, only where they go; the index loop
    // below relies on equal counts.
    ASSERT_EQ(a.count(), c.count());
    int differ = 0;
    for (std::size_t i = 0; i < a.count(); ++i) {
        // Exact equality is intended: the same seed must repeat the same arithmetic to the last
        // bit.
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        differ += a.particles()[i].position != c.particles()[i].position;
    }
    EXPECT_EQ(differ, static_cast<int>(a.count()));
}

TEST(ParticleSimulation, ParticlesFlyOutWithinTheConeAndFallUnderGravity) {
    // Straight up the emitter's +z, which this emitter turns to the world's +y.
    Fixture f(R"("rate": 50, "lifetime": 5, "startSpeed": 4, "angle": 0, "gravity": 1)");
    f.world.scene().find("Fx")->transform().setEulerAngles({-90, 0, 0});
    f.world.simulate(0.3f);
    ASSERT_FALSE(f.particles().empty());
    for (const auto& p : f.particles()) {
        const float t = p.age;
        EXPECT_NEAR(p.position.x, 0, 1e-3f);
        EXPECT_NEAR(p.position.z, 0, 1e-3f);
        // v t - g t² / 2, within the step method's error.
        EXPECT_NEAR(p.position.y, 4 * t - 0.5f * 9.81f * t * t, 0.02f + 0.2f * t * t);
    }
    // A spread cone stays within its angle.
    Fixture cone(R"("rate": 200, "lifetime": 5, "startSpeed": 1, "angle": 30)");
    cone.world.simulate(0.5f);
    // This emitter is not turned, so its axis is the world's +z and the z share of the velocity is
    // the cosine of the angle to that axis. The extra half degree absorbs rounding.
    for (const auto& p : cone.particles())
        EXPECT_GE(p.velocity.z, p.velocity.length() * std::cos(30.5f * 3.14159f / 180));
}

TEST(ParticleSimulation, WorldParticlesStayBehindAMovingEmitterAndLocalOnesRideAlong) {
    for (const char* space : {"World", "Local"}) {
        SCOPED_TRACE(space);
        Fixture f(
            std::string(R"("rate": 30, "lifetime": 2, "startSpeed": 0, "simulationSpace": ")") +
            space + "\"");
        Transform& t = f.world.scene().find("Fx")->transform();
        for (int frame = 1; frame <= 60; ++frame) {
            // Moves before the step, so that particles born in this frame see the new position.
            // The last frame puts the emitter at x = 10.
            t.setPosition({frame * 10.0f / 60, 0, 0}); // 10 m/s along x
            f.world.step(1);
        }
        std::vector<ParticleView> views = gatherParticles(f.world.scene());
        ASSERT_EQ(views.size(), 1u);
        // With no particles these start values would stay and fail the checks in both branches, so
        // an empty view cannot pass.
        float least = 1e9f, most = -1e9f;
        for (const auto& p : views[0].particles) {
            least = std::min(least, p.position.x);
            most = std::max(most, p.position.x);
        }
        if (std::string(space) == "World") {
            EXPECT_LT(least, 1.0f); // the first were born near the start
            EXPECT_GT(most, 9.0f);
        } else {
            // The views hold world positions: with no speed of their own, local particles all
            // appear where the emitter is now.
            EXPECT_NEAR(least, 10, 1e-3f);
            EXPECT_NEAR(most, 10, 1e-3f);
        }
    }
}

TEST(ParticleSimulation, SizeAndColourFollowTheirAgeAndTheViewLeavesOutInactiveEmitters) {
    Fixture f(R"("rate": 20, "lifetime": 1, "startSize": 2, "endSize": 3,
        "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0], "maxParticles": 12)");
    f.world.simulate(2);
    EXPECT_EQ(f.count(), 12u); // capped; without the cap about 20
    std::vector<ParticleView> views = gatherParticles(f.world.scene());
    ASSERT_EQ(views.size(), 1u);
    ASSERT_EQ(views[0].particles.size(), f.count());
    for (std::size_t i = 0; i < f.count(); ++i) {
        const float t = f.particles()[i].age / f.particles()[i].lifetime;
        const ParticleView::Particle& p = views[0].particles[i];
        // The end size is a factor on the start size, not a size itself: halfway through its life
        // a particle measures 2 × 2 = 4, and it nears 6 at the end.
        EXPECT_NEAR(p.size, 2 + 4 * t, 1e-4f) << i; // 2 × (1 + (3 − 1) t)
        EXPECT_NEAR(p.color.r, 1 - t, 1e-5f);
        EXPECT_NEAR(p.color.b, t, 1e-5f);
        EXPECT_NEAR(p.color.a, 1 - t, 1e-5f);
    }
    f.world.scene().find("Fx")->setActive(false);
    f.world.step(1);
    // The inactive emitter has no view at all, rather than a view with no particles.
    EXPECT_TRUE(gatherParticles(f.world.scene()).empty());
}

} // namespace
} // namespace hh
