/*
 * Keeps a list of emitters with their live particles, moves them on by the frame's time and turns
 * them into world-space views for drawing. In a step, dead emitters are dropped first, then each
 * active one has its old particles aged and moved before new ones are born. Births are spread over
 * the step by a carried fraction, and their random draws come from a state held per emitter, so
 * the order of draws is part of the result. Gathering changes nothing and can be repeated between
 * steps.
 */
#include "platform/render/frontend/ParticleSimulation.hpp"

#include "platform/render/ParticleEmitter.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

constexpr float kGravity = 9.81f; // metres per second squared
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

/// splitmix64: small, fast, and any seed (0 included) starts a good sequence.
float nextUnit(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 24 bits, as many as a float holds exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f); // 0 <= u < 1
}

/// A direction within `degrees` of +z, evenly spread over that cap of the sphere.
Vector3 inCone(std::uint64_t& random, float degrees) {
    const float cosMax = std::cos(degrees * std::numbers::pi_v<float> / 180);
    // The area of a sphere's cap grows with its height, so an even cosine gives an even spread; an
    // even angle would crowd the middle. 0 degrees gives exactly +z, and 180 degrees the whole
    // sphere.
    const float cosTheta = 1 - nextUnit(random) * (1 - cosMax);
    // Rounding could take the difference just below zero, and the root would then be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = kTwoPi * nextUnit(random);
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

/// Where a new particle starts and which way it flies, in the emitter's axes.
void birthPlace(const ParticleEmitter& e, std::uint64_t& random, Vector3& where, Vector3& way) {
    switch (e.shape) {
    case ParticleEmitter::Shape::Cone: {
        // The root evens out the disc: a draw of 0.25 gives half the radius, which encloses a
        // quarter of the area.
        const float r = e.radius * std::sqrt(nextUnit(random));
        const float phi = kTwoPi * nextUnit(random);
        where = {r * std::cos(phi), r * std::sin(phi), 0};
        way = inCone(random, e.angle);
        break;
    }
    case ParticleEmitter::Shape::Sphere:
        // The direction also places the particle, so it flies straight out from the centre. The
        // cube root fills the ball evenly: a draw of 0.125 gives half the radius, an eighth of the
        // volume.
        way = inCone(random, 180);
        where = way * (e.radius * std::cbrt(nextUnit(random)));
        break;
    case ParticleEmitter::Shape::Box:
        where = {(nextUnit(random) - 0.5f) * e.boxSize.x, (nextUnit(random) - 0.5f) * e.boxSize.y,
                 (nextUnit(random) - 0.5f) * e.boxSize.z};
        way = inCone(random, e.angle);
        break;
    }
}

/// One step of `seconds` for a particle under `pull` with speed kept by `keep`.
void move(ParticleSimulation::Particle& p, Vector3 pull, float keep, float seconds) {
    // Velocity changes first and the position then uses the new value; swapping the lines would
    // change every path.
    p.velocity = (p.velocity + pull * seconds) * keep;
    p.position += p.velocity * seconds;
}

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

} // namespace

void ParticleSimulation::add(ParticleEmitter& emitter) {
    // The address alone is not enough: a new emitter may sit where a dead one was, and must then
    // get its own entry.
    for (const Emitter& e : emitters_)
        if (e.key == &emitter && e.emitter) return;
    Emitter e;
    e.key = &emitter;
    e.emitter = Ref<ParticleEmitter>(&emitter);
    // Going through 32 bits keeps a negative seed from being sign-extended: -1 starts at
    // 4294967295.
    e.random = static_cast<std::uint64_t>(static_cast<std::uint32_t>(emitter.seed));
    // Only a starting capacity: the clamp stops a negative limit from becoming a huge size, and
    // larger limits let the vector grow later.
    e.particles.reserve(static_cast<std::size_t>(std::clamp(emitter.maxParticles, 0, 1024)));
    emitters_.push_back(std::move(e));
}

void ParticleSimulation::beforeRender() {
    step(scene_.context().time().lastFrameTime);
}

void ParticleSimulation::step(float seconds) {
    // Must come before the loop, which dereferences each emitter without a test.
    std::erase_if(emitters_, [](const Emitter& e) { return !e.emitter; });
    for (Emitter& e : emitters_) {
        const ParticleEmitter& settings = *e.emitter.get();
        if (!settings.isActiveAndEnabled()) {
            e.particles.clear();
            e.carry = 0;
            // Forgetting the position stops an emitter that is enabled again elsewhere from
            // strewing births along the gap.
            e.placed = false;
            continue;
        }
        if (seconds <= 0) continue; // frozen: nothing ages, nothing is born
        // Old particles move before births, because a newborn is already moved by its own age and
        // would otherwise move twice.
        advance(e, seconds);
        giveBirth(e, seconds);
    }
}

void ParticleSimulation::advance(Emitter& e, float seconds) {
    const ParticleEmitter& settings = *e.emitter.get();
    for (Particle& p : e.particles)
        p.age += seconds;
    std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.lifetime; });
    Vector3 pull{0, -kGravity * settings.gravity, 0};
    if (settings.simulationSpace == ParticleEmitter::Space::Local)
        pull = settings.transform().inverseTransformDirection(pull);
    // Exponential decay makes the drag of two short steps multiply to that of one long step; zero
    // drag keeps the full speed.
    const float keep = std::exp(-settings.drag * seconds);
    for (Particle& p : e.particles)
        move(p, pull, keep, seconds);
}

void ParticleSimulation::giveBirth(Emitter& e, float seconds) {
    const ParticleEmitter& settings = *e.emitter.get();
    const Transform& transform = settings.transform();
    const Vector3 origin = transform.position();
    const Vector3 lastOrigin = e.placed ? e.lastOrigin : origin;
    // Stored before the early return, so an emitter that moves while not emitting resumes from its
    // latest place.
    e.lastOrigin = origin;
    e.placed = true;
    // Also guards the division by the rate below. Clearing the carry means no births are saved up
    // while emission is off.
    if (!settings.emitting || settings.rate <= 0 || settings.lifetime <= 0) {
        e.carry = 0;
        return;
    }
    // With a carry of 0.4, a rate of 10 and a step of 0.25 s, 2.9 births are owed: two happen, at
    // 0.06 s and 0.16 s, and 0.9 is carried on.
    const double owed = e.carry + static_cast<double>(settings.rate) * seconds;
    const auto births = static_cast<long long>(std::floor(owed));
    const bool world = settings.simulationSpace == ParticleEmitter::Space::World;
    Vector3 pull{0, -kGravity * settings.gravity, 0};
    if (!world) pull = transform.inverseTransformDirection(pull);
    // Signed, since a limit lowered below the live count makes this negative, and the loop then
    // does not run.
    const auto room = static_cast<long long>(std::max(settings.maxParticles, 0)) -
                      static_cast<long long>(e.particles.size());
    for (long long k = 1; k <= std::min(births, room); ++k) {
        // The k-th birth of this frame falls where the owed count crossed k.
        const float bornAt = std::clamp(
            static_cast<float>((static_cast<double>(k) - e.carry) / settings.rate), 0.0f, seconds);
        Particle p;
        p.lifetime = settings.lifetime;
        p.age = seconds - bornAt;
        Vector3 where, way;
        birthPlace(settings, e.random, where, way);
        if (world) {
            // Between where the emitter was and where it is, by the moment of birth.
            const float along = bornAt / seconds;
            // The point is placed by the emitter's present transform, then shifted back: after a
            // move from x = 0 to x = 4, a birth halfway through the step is shifted by -2.
            p.position = transform.transformPoint(where) + (lastOrigin - origin) * (1 - along);
            p.velocity = transform.transformDirection(way) * settings.startSpeed;
        } else {
            p.position = where;
            p.velocity = way * settings.startSpeed;
        }
        // A lifetime shorter than the rest of the step is already over. Its random draws are spent
        // all the same.
        if (p.age >= p.lifetime) continue;
        move(p, pull, std::exp(-settings.drag * p.age), p.age);
        e.particles.push_back(p);
    }
    // Takes off all births due, including those there was no room for, so a full emitter does not
    // burst once space frees up.
    e.carry = owed - static_cast<double>(births);
}

std::span<const ParticleSimulation::Particle>
ParticleSimulation::particles(const ParticleEmitter& emitter) const {
    // The span points into the entry's own vector, so do not hold it across a step or an add.
    for (const Emitter& e : emitters_)
        if (e.key == &emitter && e.emitter) return e.particles;
    return {};
}

void ParticleSimulation::gather(std::vector<ParticleView>& out) const {
    for (const Emitter& e : emitters_) {
        const ParticleEmitter* settings = e.emitter.get();
        if (!settings || e.particles.empty() || !settings->isActiveAndEnabled()) continue;
        const Transform& transform = settings->transform();
        const bool local = settings->simulationSpace == ParticleEmitter::Space::Local;
        ParticleView view;
        view.origin = transform.position();
        view.additive = settings->blend == ParticleEmitter::Blend::Additive;
        view.layer = settings->object().layer();
        view.particles.reserve(e.particles.size());
        for (const Particle& p : e.particles) {
            // Particles are born only with a lifetime above zero, so the division is defined.
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            ParticleView::Particle drawn;
            drawn.position = local ? transform.transformPoint(p.position) : p.position;
            // The end size is a factor on the start size: 0.2 with an end size of 3 is 0.4 at half
            // life.
            drawn.size = settings->startSize * (1 + (settings->endSize - 1) * t);
            drawn.color = mix(settings->startColor, settings->endColor, t);
            view.particles.push_back(drawn);
        }
        out.push_back(std::move(view));
    }
}

std::vector<ParticleView> gatherParticles(const Scene& scene) {
    std::vector<ParticleView> out;
    if (const auto* simulation = scene.findSystem<ParticleSimulation>()) simulation->gather(out);
    return out;
}

} // namespace hh
