#include "platform/physics/bullet/PoseSync.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

namespace {

constexpr FieldRange kWorldCoordinates{-physicsLimits::kMaxCoordinate,
                                       physicsLimits::kMaxCoordinate};

bool samePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return distance(p, p2) < 1e-5f && angleBetween(q, q2) < 1e-3f;
}

Quaternion nlerp(Quaternion a, Quaternion b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float s = d < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                      a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t}
        .normalized();
}

void written(BodyRecord& r, Vector3 p, Quaternion q) {
    r.writtenPosition = r.previousPosition = r.currentPosition = p;
    r.writtenRotation = r.previousRotation = r.currentRotation = q;
}

} // namespace

void PoseSync::pushTransforms() {
    for (auto& record : records_.bodies) {
        BodyRecord& r = *record;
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
            r.writtenPosition = moved.position();
            r.writtenRotation = moved.rotation();
            continue;
        }
        if (r.component->isKinematic) {
            rb.setWorldTransform(bodyTransform(r, p, q));
            written(r, p, q);
            continue;
        }
        if (samePose(p, q, r.writtenPosition, r.writtenRotation)) continue;
        // Moved by game code: the simulation takes the new pose, keeping its velocity.
        rb.setWorldTransform(bodyTransform(r, p, q));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.activate(true);
        written(r, p, q);
    }
}

void PoseSync::writePoses() {
    for (auto& record : records_.bodies) {
        BodyRecord& r = *record;
        if (r.component->isKinematic) continue;
        const btRigidBody& rb = *r.body;
        if (!rb.isActive()) continue;
        const btTransform& xf = rb.getWorldTransform();
        Quaternion q = fromBt(xf.getRotation()).normalized();
        Vector3 p = fromBt(xf.getOrigin()) - q * r.applied.centerOfMass;
        r.previousPosition = r.currentPosition;
        r.previousRotation = r.currentRotation;
        r.currentPosition = p;
        r.currentRotation = q;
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
        if (!r.component->interpolate || r.component->isKinematic) continue;
        Vector3 p = r.previousPosition + (r.currentPosition - r.previousPosition) * alpha;
        Quaternion q = nlerp(r.previousRotation, r.currentRotation, alpha);
        Transform& t = r.component->transform();
        t.setPosition(p);
        t.setRotation(q);
        r.writtenPosition = t.position();
        r.writtenRotation = t.rotation();
    }
}

} // namespace hh
