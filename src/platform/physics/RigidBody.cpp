/*
 * Carries game code's calls to the Bullet body held in the record, which PhysicsWorld sets on
 * registration and clears on removal. Without a record, reads fall back on zero or the transform,
 * and writes do nothing. Velocities, forces and torques must pass the record's guard first; an
 * accepted one also wakes the body.
 */
#include "platform/physics/RigidBody.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // Null once the body was disabled or its world destroyed, so it is not removed twice.
    if (world_) world_->removeBody(*this);
}

void RigidBody::describeFields(Fields& f) {
    // The ranges differ in kind: a mass of 0 is refused, being under 0.01, while a drag of -1 is
    // clamped to 0.
    f.field<&RigidBody::mass>(*this, physicsLimits::kBodyMass)
        .field<&RigidBody::drag>(*this, physicsLimits::kDrag)
        .field<&RigidBody::angularDrag>(*this, physicsLimits::kDrag)
        .field<&RigidBody::useGravity>(*this)
        .field<&RigidBody::isKinematic>(*this)
        .field<&RigidBody::interpolate>(*this)
        .field<&RigidBody::centerOfMass>(*this, physicsLimits::kLength);
}

void RigidBody::onEnabled() {
    scene().system<PhysicsWorld>().addBody(*this);
}

void RigidBody::onDisabled() {
    if (world_) world_->removeBody(*this);
}

Vector3 RigidBody::velocity() const {
    return record_ ? fromBt(record_->body->getLinearVelocity()) : Vector3{};
}

void RigidBody::setVelocity(Vector3 v) {
    if (!record_ || isKinematic) return;
    // The limit is on the vector's length, not on each axis: (8000, 8000, 0) is about 11314 m/s,
    // over the 10000 allowed. When the guard says no, the body keeps its velocity.
    if (!record_->guard.takeLength(v, bodyInput::kVelocity, *this, "velocity",
                                   physicsLimits::kMaxSpeed))
        return;
    record_->body->setLinearVelocity(toBt(v));
    // A sleeping body is not moved by Bullet, so the new velocity would have no effect without
    // this.
    record_->body->activate(true);
}

Vector3 RigidBody::angularVelocity() const {
    return record_ ? fromBt(record_->body->getAngularVelocity()) : Vector3{};
}

void RigidBody::setAngularVelocity(Vector3 w) {
    if (!record_ || isKinematic) return;
    if (!record_->guard.takeLength(w, bodyInput::kAngularVelocity, *this, "angular velocity",
                                   physicsLimits::kMaxAngularSpeed))
        return;
    record_->body->setAngularVelocity(toBt(w));
    record_->body->activate(true);
}

Vector3 RigidBody::pointVelocity(Vector3 worldPoint) const {
    if (!record_) return {};
    const btRigidBody& b = *record_->body;
    // Linear velocity plus spin × offset, the offset being in world axes despite the Bullet name.
    // A spin of 2 rad/s about y adds 6 m/s along -z at a point 3 m out along x.
    return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vector3 RigidBody::worldCenterOfMass() const {
    // While registered this is Bullet's centre, so a newly set centerOfMass shows only once a step
    // has taken it over.
    return record_ ? fromBt(record_->body->getCenterOfMassPosition())
                   : transform().transformPoint(centerOfMass);
}

Vector3 RigidBody::position() const {
    // A body left out by the limit has a record but no simulated pose, hence the second test.
    return record_ && record_->simulated ? record_->currentPosition : transform().position();
}

Quaternion RigidBody::rotation() const {
    return record_ && record_->simulated ? record_->currentRotation : transform().rotation();
}

void RigidBody::addForceAtPosition(Vector3 force, Vector3 worldPoint) {
    if (!record_ || isKinematic) return;
    InputGuard& guard = record_->guard;
    if (!guard.takeLength(force, bodyInput::kForce, *this, "force", physicsLimits::kMaxForce))
        return;
    // Here each coordinate is checked by itself. A refused point drops the force too, rather than
    // applying it somewhere else.
    if (!guard.take(worldPoint, bodyInput::kForcePoint, *this, "force position",
                    {-physicsLimits::kMaxCoordinate, physicsLimits::kMaxCoordinate}))
        return;
    // Off-centre forces also turn the body: 100 N along y, 2 m out along x, gives 200 N·m about z.
    btRigidBody& b = *record_->body;
    // Bullet takes the point relative to the centre of mass.
    b.applyForce(toBt(force), toBt(worldPoint) - b.getCenterOfMassPosition());
    b.activate(true);
}

void RigidBody::addForce(Vector3 force) {
    if (!record_ || isKinematic) return;
    // Uses the same guard entry as addForceAtPosition.
    if (!record_->guard.takeLength(force, bodyInput::kForce, *this, "force",
                                   physicsLimits::kMaxForce))
        return;
    record_->body->applyCentralForce(toBt(force));
    record_->body->activate(true);
}

void RigidBody::addTorque(Vector3 torque) {
    if (!record_ || isKinematic) return;
    if (!record_->guard.takeLength(torque, bodyInput::kTorque, *this, "torque",
                                   physicsLimits::kMaxTorque))
        return;
    // The torque is in world axes, not the body's own.
    record_->body->applyTorque(toBt(torque));
    record_->body->activate(true);
}

void RigidBody::wakeUp() {
    if (record_) record_->body->activate(true);
}

} // namespace hh
