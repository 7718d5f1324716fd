/*
 * Moves poses between object transforms and Bullet bodies, with one record per body as the shared
 * state. Before a step, pushTransforms sends in kinematic poses and moves made by game code. After
 * it, writePoses vets what Bullet produced, shifts the record's previous and current poses along,
 * and writes the transforms of bodies that don't interpolate; interpolate later blends the two
 * poses for those that do. The record's written pose ties these together: it holds what was last
 * left in the transform, so a difference at the next push means game code moved the object.
 */
#include "platform/physics/bullet/PoseSync.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace hh {

namespace {

constexpr FieldRange kWorldCoordinates{-physicsLimits::kMaxCoordinate,
                                       physicsLimits::kMaxCoordinate};

bool samePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return distance(p, p2) < 1e-5f && angleBetween(q, q2) < 1e-3f;
}

// q and -q are the same rotation, so b is negated when the dot product is negative, to blend the
// short way round. With b = -a and t = 0.5 the unflipped sum would be zero, which cannot be
// normalised.
Quaternion nlerp(Quaternion a, Quaternion b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float s = d < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                      a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t}
        .normalized();
}

/// What is wrong with the state the simulation gave a body, or nothing.
std::string_view whatIsWrong(const btRigidBody& rb) {
    namespace L = physicsLimits;
    const btTransform& xf = rb.getWorldTransform();
    const btVector3& o = xf.getOrigin();
    const btQuaternion q = xf.getRotation();
    const btVector3 &v = rb.getLinearVelocity(), &w = rb.getAngularVelocity();
    // Finiteness is tested before size because every comparison with NaN is false: a NaN
    // coordinate could slip past the limit below. The velocity checks keep the same order.
    if (!allFinite(o.x(), o.y(), o.z(), q.x(), q.y(), q.z(), q.w())) return "a non-finite pose";
    if (std::max({std::abs(o.x()), std::abs(o.y()), std::abs(o.z())}) > L::kMaxCoordinate)
        return "a position over 1e6 m out";
    if (!allFinite(v.x(), v.y(), v.z(), w.x(), w.y(), w.z())) return "a non-finite velocity";
    if (v.length2() > L::kMaxSpeed * L::kMaxSpeed) return "a speed over 1e4 m/s";
    if (w.length2() > L::kMaxAngularSpeed * L::kMaxAngularSpeed)
        return "a turning speed over 1e4 rad/s";
    return {};
}

/// The same line while the same goes wrong, so that the log counts repeats instead of
/// writing them.
std::string stopLine(const BodyRecord& r, std::string_view wrong) {
    return "Physics stopped RigidBody on '" + r.component->object().name() +
           "': the simulation gave it " + std::string(wrong) +
           "; it goes back to its last good pose, at rest";
}

// Sets previous and current alike, so a teleport leaves no old pose in the history to blend from.
void written(BodyRecord& r, Vector3 p, Quaternion q) {
    r.writtenPosition = r.previousPosition = r.currentPosition = p;
    r.writtenRotation = r.previousRotation = r.currentRotation = q;
}

} // namespace

void PoseSync::pushTransforms() {
    for (auto& record : records_.bodies) {
        BodyRecord& r = *record;
        if (!r.simulated) continue; // beyond the limit of bodies: nothing moves it
        bodies_.applySettings(r, false);
        btRigidBody& rb = *r.body;
        const Transform& t = r.component->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        // A non-finite pose written by game code, or one out of the world, is refused: the
        // object goes back to where the simulation has it.
        const RigidBody& b = *r.component;
        if (!r.guard.take(p, bodyInput::kPosition, b, "position", kWorldCoordinates) ||
            !r.guard.take(q, bodyInput::kRotation, b, "rotation")) {
            Transform& moved = r.component->transform();
            moved.setPosition(r.writtenPosition);
            moved.setRotation(r.writtenRotation);
            // Reads the pose back instead of keeping the value just set, so that rounding inside
            // the transform isn't taken for a move at the next push.
            r.writtenPosition = moved.position();
            r.writtenRotation = moved.rotation();
            continue;
        }
        if (r.component->isKinematic) {
            rb.setWorldTransform(bodyTransform(r, p, q));
            r.lastGood = rb.getWorldTransform();
            written(r, p, q);
            continue;
        }
        if (samePose(p, q, r.writtenPosition, r.writtenRotation)) continue;
        // Moved by game code: the simulation takes the new pose, keeping its velocity.
        rb.setWorldTransform(bodyTransform(r, p, q));
        // Bullet keeps a separate interpolation transform, which would otherwise still hold the
        // place the body was moved from.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        // A sleeping body would stay where it was put, even in mid-air, and writePoses passes over
        // inactive bodies.
        rb.activate(true);
        r.lastGood = rb.getWorldTransform();
        written(r, p, q);
    }
}

void PoseSync::writePoses() {
    for (auto& record : records_.bodies) {
        BodyRecord& r = *record;
        if (r.component->isKinematic || !r.simulated) continue;
        btRigidBody& rb = *r.body;
        if (!rb.isActive()) continue;
        const std::string_view wrong = whatIsWrong(rb);
        if (!r.guard.check(wrong.empty(), bodyInput::kSimulated,
                           [&] { return stopLine(r, wrong); })) {
            // Back to the last good pose, at rest: a state gone bad would only get worse.
            rb.setWorldTransform(r.lastGood);
            // The interpolation copies of pose and velocity are reset with the real ones, and the
            // accumulated forces cleared, so that no bad value is carried into the next step.
            rb.setInterpolationWorldTransform(r.lastGood);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
            rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
            rb.clearForces();
        }
        r.lastGood = rb.getWorldTransform();
        const btTransform& xf = rb.getWorldTransform();
        Quaternion q = fromBt(xf.getRotation()).normalized();
        // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the
        // object's origin. Unrotated, a body at (5, 3, 0) with its centre of mass at (0, 1, 0)
        // puts the object at (5, 2, 0).
        Vector3 p = fromBt(xf.getOrigin()) - q * r.applied.centerOfMass;
        r.previousPosition = r.currentPosition;
        r.previousRotation = r.currentRotation;
        r.currentPosition = p;
        r.currentRotation = q;
        // The written pose stays untouched here too, as the transform still holds the last blended
        // one.
        if (r.component->interpolate) continue;
        Transform& t = r.component->transform();
        t.setPosition(p);
        t.setRotation(q);
        r.writtenPosition = t.position();
        r.writtenRotation = t.rotation();
    }
}

void PoseSync::interpolate(float alpha) {
    for (auto& record : records_.bodies) {
        BodyRecord& r = *record;
        if (!r.component->interpolate || r.component->isKinematic || !r.simulated) continue;
        Vector3 p = r.previousPosition + (r.currentPosition - r.previousPosition) * alpha;
        Quaternion q = nlerp(r.previousRotation, r.currentRotation, alpha);
        Transform& t = r.component->transform();
        t.setPosition(p);
        t.setRotation(q);
        // Records the blended pose, not the simulated one. Going from x = 1 to x = 2 with alpha
        // 0.5, the transform holds 1.5; compared with 2, the next push would see a move and drag
        // the body back.
        r.writtenPosition = t.position();
        r.writtenRotation = t.rotation();
    }
}

} // namespace hh
