#include "platform/physics/RigidBody.hpp"

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <btBulletDynamicsCommon.h>

namespace hh {

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    if (world_) world_->removeBody(*this);
}

void RigidBody::describeFields(Fields& f) {
    f.field<&RigidBody::mass>(*this)
        .field<&RigidBody::drag>(*this)
        .field<&RigidBody::angularDrag>(*this)
        .field<&RigidBody::useGravity>(*this)
        .field<&RigidBody::isKinematic>(*this)
        .field<&RigidBody::interpolate>(*this)
        .field<&RigidBody::centerOfMass>(*this);
}

void RigidBody::onEnabled() {
    scene().system<PhysicsWorld>().addBody(*this);
}

void RigidBody::onDisabled() {
    if (world_) world_->removeBody(*this);
}

Vector3 RigidBody::velocity() const {
    return body_ ? fromBt(body_->getLinearVelocity()) : Vector3{};
}

void RigidBody::setVelocity(Vector3 v) {
    if (!body_ || isKinematic) return;
    body_->setLinearVelocity(toBt(v));
    body_->activate(true);
}

Vector3 RigidBody::angularVelocity() const {
    return body_ ? fromBt(body_->getAngularVelocity()) : Vector3{};
}

void RigidBody::setAngularVelocity(Vector3 w) {
    if (!body_ || isKinematic) return;
    body_->setAngularVelocity(toBt(w));
    body_->activate(true);
}

Vector3 RigidBody::pointVelocity(Vector3 worldPoint) const {
    if (!body_) return {};
    return fromBt(
        body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vector3 RigidBody::worldCenterOfMass() const {
    return body_ ? fromBt(body_->getCenterOfMassPosition())
                 : transform().transformPoint(centerOfMass);
}

Vector3 RigidBody::position() const {
    return body_ ? currentPosition_ : transform().position();
}

Quaternion RigidBody::rotation() const {
    return body_ ? currentRotation_ : transform().rotation();
}

void RigidBody::addForceAtPosition(Vector3 force, Vector3 worldPoint) {
    if (!body_ || isKinematic) return;
    // Bullet takes the point relative to the centre of mass.
    body_->applyForce(toBt(force), toBt(worldPoint) - body_->getCenterOfMassPosition());
    body_->activate(true);
}

void RigidBody::addForce(Vector3 force) {
    if (!body_ || isKinematic) return;
    body_->applyCentralForce(toBt(force));
    body_->activate(true);
}

void RigidBody::addTorque(Vector3 torque) {
    if (!body_ || isKinematic) return;
    body_->applyTorque(toBt(torque));
    body_->activate(true);
}

void RigidBody::wakeUp() {
    if (body_) body_->activate(true);
}

} // namespace hh
